# The browser game (included by the top CMakeLists.txt under emcmake; tools/web/build.sh drives
# it). It links to game.js, game.wasm and game.data (the assets, preloaded into the browser's
# memory file system at /assets), and copies our own page, manifest, service worker and icons
# beside them into site/.
set(SHINDO7_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB SHINDO7_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backends/web/*.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/backends/gles/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/backends/openal/*.cpp)
add_executable(shindo7_web ${CMAKE_SOURCE_DIR}/src/main/web_main.cpp ${SHINDO7_WEB_SOURCES})
target_link_libraries(shindo7_web PRIVATE shindo7_lib)
set_target_properties(shindo7_web PROPERTIES OUTPUT_NAME game SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SHINDO7_SITE})
file(GLOB_RECURSE SHINDO7_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET shindo7_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js ${SHINDO7_ASSET_FILES})
target_link_options(shindo7_web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -lopenal -sFETCH=1 -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file *README.txt")
foreach(f index.html manifest.webmanifest sw.js)
  configure_file(${CMAKE_SOURCE_DIR}/web/${f} ${SHINDO7_SITE}/${f} COPYONLY)
endforeach()
file(GLOB SHINDO7_WEB_ICONS ${CMAKE_SOURCE_DIR}/web/icons/*.png)
file(COPY ${SHINDO7_WEB_ICONS} DESTINATION ${SHINDO7_SITE}/icons)
