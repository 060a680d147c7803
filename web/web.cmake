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
# The music is served beside the page and fetched by a scene that plays it; the start-up download
# carries only the tracks' lengths, read from their headers.
file(GLOB SHINDO7_MUSIC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/audio/bgm/*.ogg)
set(SHINDO7_MUSIC_TABLE ${CMAKE_BINARY_DIR}/music_lengths.json)
execute_process(COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/music_table.py ${CMAKE_SOURCE_DIR}/assets
                OUTPUT_FILE ${SHINDO7_MUSIC_TABLE} RESULT_VARIABLE SHINDO7_MUSIC_TABLE_RESULT)
if(NOT SHINDO7_MUSIC_TABLE_RESULT EQUAL 0)
  message(FATAL_ERROR "tools/web/music_table.py could not read the music's lengths")
endif()
file(REMOVE_RECURSE ${SHINDO7_SITE}/assets)
file(COPY ${SHINDO7_MUSIC} DESTINATION ${SHINDO7_SITE}/assets/audio/bgm)
set_property(TARGET shindo7_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js ${SHINDO7_ASSET_FILES} ${SHINDO7_MUSIC_TABLE})
target_link_options(shindo7_web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -lopenal -sFETCH=1 -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${SHINDO7_MUSIC_TABLE}@/assets/audio/music_lengths.json"
  "SHELL:--exclude-file *README.txt"
  "SHELL:--exclude-file */audio/bgm/*.ogg")
foreach(f index.html manifest.webmanifest sw.js)
  configure_file(${CMAKE_SOURCE_DIR}/web/${f} ${SHINDO7_SITE}/${f} COPYONLY)
endforeach()
file(GLOB SHINDO7_WEB_ICONS ${CMAKE_SOURCE_DIR}/web/icons/*.png)
file(COPY ${SHINDO7_WEB_ICONS} DESTINATION ${SHINDO7_SITE}/icons)
