#include "platform/backends/web/WebApp.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioBackend.h"
#include "platform/backends/gles/GlRenderer.h"
#include "platform/backends/openal/OpenAlAudioBackend.h"
#include "platform/backends/web/FetchHttpClient.h"
#include "platform/backends/web/WebSystemServices.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "platform/save/SaveStore.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

// clang-format off
// The safe-area insets in CSS pixels (top, right, bottom, left), read from a probe element whose
// padding is env(safe-area-inset-*): the only way a page learns where a notch or a rounded corner is.
EM_JS(void, shindo7_safe_area, (float* out), {
    var probe = document.getElementById("safe-area-probe");
    var s = probe ? getComputedStyle(probe) : null;
    var v = s ? [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft] : [0, 0, 0, 0];
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = parseFloat(v[i]) || 0;
});

// Copies the save folder into IndexedDB. One copy at a time: a save made while one is on its way
// goes out with the next. IndexedDB writes all files of a copy in one transaction, so a tab closed
// halfway keeps the copy before, whole.
EM_JS(void, shindo7_sync_saves, (), {
    if (Module.shindo7SyncBusy) { Module.shindo7SyncAgain = true; return; }
    Module.shindo7SyncBusy = true;
    FS.syncfs(false, function(err) {
        Module.shindo7SyncBusy = false;
        if (err) {
            console.warn("shindo7: the saves could not be written to the browser's storage: " + err);
            if (typeof Module.shindo7OnStorageRefused === "function") Module.shindo7OnStorageRefused();
        } else {
            Module.shindo7SavesSynced = (Module.shindo7SavesSynced || 0) + 1;
        }
        if (Module.shindo7SyncAgain) { Module.shindo7SyncAgain = false; _shindo7_resync(); }
    });
});

// The page's own text field (web/index.html) over the game's text field while one is on screen,
// so a phone's keyboard and its Japanese input method work as in any web form. Placed in CSS
// pixels; hidden with a width of 0.
EM_JS(void, shindo7_text_field_place, (float x, float y, float w, float h, float fontPx, int maxLength), {
    var f = document.getElementById("text-field");
    if (!f) return;
    if (w <= 0) {
        if (f.style.display !== "none") { f.blur(); f.style.display = "none"; }
        return;
    }
    f.style.display = "block";
    f.style.left = x + "px"; f.style.top = y + "px";
    f.style.width = w + "px"; f.style.height = h + "px";
    f.style.fontSize = fontPx + "px";
    if (maxLength > 0) f.maxLength = maxLength; else f.removeAttribute("maxlength");
});
// The field's state for the game: 1 when it holds text the game has not taken (written to out),
// 0 otherwise. Text being composed by the input method is not taken until it is committed.
EM_JS(int, shindo7_text_field_take, (char* out, int size), {
    var f = document.getElementById("text-field");
    if (!f || !f.shindo7Changed || f.shindo7Composing) return 0;
    f.shindo7Changed = false;
    stringToUTF8(f.value, out, size);
    return 1;
});
EM_JS(void, shindo7_text_field_show_text, (const char* text), {
    var f = document.getElementById("text-field");
    if (f && !f.shindo7Composing && document.activeElement !== f) f.value = UTF8ToString(text);
});
// The page's field now stands for another of the game's fields (the player moved from one to the
// next with the keyboard still open): it takes that field's text, whatever it held before.
EM_JS(void, shindo7_text_field_bind, (const char* text), {
    var f = document.getElementById("text-field");
    if (!f) return;
    f.value = UTF8ToString(text);
    f.shindo7Changed = false;
});
EM_JS(int, shindo7_text_field_focused, (), {
    var f = document.getElementById("text-field");
    return f && document.activeElement === f ? 1 : 0;
});

// Fetches a music track into the memory file system, where the audio backend finds it; written
// under another name first, so the backend never opens half a file.
EM_JS(void, shindo7_fetch_music, (const char* url, const char* path), {
    var u = UTF8ToString(url), p = UTF8ToString(path);
    fetch(u).then(function(r) {
        if (!r.ok) throw new Error("status " + r.status);
        return r.arrayBuffer();
    }).then(function(b) {
        FS.writeFile(p + ".part", new Uint8Array(b));
        FS.rename(p + ".part", p);
        Module.shindo7MusicFetched = (Module.shindo7MusicFetched || []).concat([u]);
    }).catch(function(e) {
        console.warn("shindo7: the music " + u + " could not be fetched (" + e + "); it stays silent");
    });
});
EM_JS(void, shindo7_first_frame, (), {
    if (typeof Module.shindo7OnFirstFrame === "function") Module.shindo7OnFirstFrame();
});
// The page says on screen that the game cannot be shown, instead of a loading bar that never ends.
EM_JS(void, shindo7_no_webgl2, (), {
    if (typeof Module.shindo7OnNoWebGl2 === "function") Module.shindo7OnNoWebGl2();
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void shindo7_resync() {
    shindo7_sync_saves();
}

namespace {
struct WebApp {
    World* world = nullptr;
    WebOptions options;
    std::unique_ptr<FrameLoop> loop;
    GlRenderer renderer;
    WebSystemServices* system = nullptr;
    OpenAlAudioBackend* audio = nullptr;  // the installed backend, fed from the frame loop
    int fbW = 0, fbH = 0;
    double cssW = 0, cssH = 0;
    bool mouseDown = false;
    // The game's field the page's field was last placed over; only compared, never followed (it
    // may be gone with its scene).
    const TextInput* textFieldFor = nullptr;
    int64_t textSentAtFrame = -1;  // the game's frame when the page's text was last handed over
    bool firstFrameSeen = false;

    Vec2 ToPixels(double cssX, double cssY) const {
        const double sx = cssW > 0 ? fbW / cssW : 1, sy = cssH > 0 ? fbH / cssH : 1;
        return {static_cast<float>(cssX * sx), static_cast<float>(cssY * sy)};
    }
};

void Resize(WebApp& app) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int fbW = std::max(1, static_cast<int>(std::lround(w * ratio)));
    const int fbH = std::max(1, static_cast<int>(std::lround(h * ratio)));
    app.cssW = w;
    app.cssH = h;
    float insets[4] = {0, 0, 0, 0};
    shindo7_safe_area(insets);
    Screen& screen = app.world->GetScreen();
    if (fbW != app.fbW || fbH != app.fbH) {
        emscripten_set_canvas_element_size("#canvas", fbW, fbH);
        app.fbW = fbW;
        app.fbH = fbH;
        screen.SetSize(static_cast<float>(fbW), static_cast<float>(fbH));
    }
    const float r = static_cast<float>(ratio);
    const Rect safe{insets[3] * r, insets[0] * r,
                    static_cast<float>(fbW) - (insets[1] + insets[3]) * r,
                    static_cast<float>(fbH) - (insets[0] + insets[2]) * r};
    if (!(screen.GetSafeArea() == safe)) screen.SetSafeArea(safe);
}

Input::Phase TouchPhase(int type) {
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return Input::Phase::Began;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return Input::Phase::Moved;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return Input::Phase::Ended;
        default:
            return Input::Phase::Canceled;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    const Input::Phase phase = TouchPhase(type);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        // The mouse is touch 0; fingers count from 1.
        const int32_t id = static_cast<int32_t>(t.identifier) + 1;
        app.world->GetInput().QueueTouch(id, phase, app.ToPixels(t.targetX, t.targetY));
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events on top
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    Input& in = app.world->GetInput();
    const Vec2 p = app.ToPixels(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        app.mouseDown = true;
        in.QueueTouch(0, Input::Phase::Began, p);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && app.mouseDown) {
        app.mouseDown = false;
        in.QueueTouch(0, Input::Phase::Ended, p);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && app.mouseDown) {
        in.QueueTouch(0, Input::Phase::Moved, p);
    }
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    // Keys typed into the page's text field are the field's; the game takes its text from there.
    if (shindo7_text_field_focused()) return EM_FALSE;
    Input& in = app.world->GetInput();
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    using K = Input::Key;
    const std::string key = e->key;
    struct Binding {
        const char* name;
        K key;
    };
    static constexpr Binding kBindings[] = {
        {"Enter", K::Advance},  {" ", K::Advance}, {"Control", K::Skip},     {"Escape", K::Menu},
        {"ArrowUp", K::Up},     {"w", K::Up},      {"ArrowDown", K::Down},   {"s", K::Down},
        {"ArrowLeft", K::Left}, {"a", K::Left},    {"ArrowRight", K::Right}, {"d", K::Right},
    };
    bool handled = false;
    if (!e->repeat) {
        for (const Binding& b : kBindings) {
            if (key == b.name) {
                in.QueueKey(b.key, down);
                handled = true;
            }
        }
    }
    if (down && key == "Backspace") {
        in.QueueBackspace();
        handled = true;
    }
    // A printable key types its character, as the desktop's character callback does.
    if (down && !e->ctrlKey && !e->metaKey && !e->altKey && !key.empty() &&
        static_cast<unsigned char>(key[0]) >= 0x20) {
        size_t i = 0, count = 0;
        while (i < key.size()) {
            const unsigned char c = static_cast<unsigned char>(key[i]);
            i += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
            ++count;
        }
        if (count == 1) {
            in.QueueCommittedText(key);
            handled = true;
        }
    }
    return handled ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& app = *static_cast<WebApp*>(user);
    // A hidden page neither plays nor catches up afterwards: the game waits where it was.
    if (e->hidden) {
        app.loop->Pause();
    } else {
        app.loop->Resume(emscripten_get_now() / 1000.0);
    }
    return EM_FALSE;
}

// The first text field on screen, in tree order: the focused one if any.
TextInput* FindTextInput(Object* o, TextInput*& firstVisible) {
    if (!o->IsActiveInHierarchy()) return nullptr;
    if (auto* t = o->GetComponent<TextInput>(); t && t->IsInteractable()) {
        if (t->IsFocused()) return t;
        if (firstVisible == nullptr) firstVisible = t;
    }
    for (size_t i = 0; i < o->GetChildCount(); ++i) {
        if (TextInput* t = FindTextInput(o->GetChild(i), firstVisible)) return t;
    }
    return nullptr;
}

// Keeps the page's text field over the game's and hands its committed text to the game as the
// input method's: back to where the two texts part, then what the player's text has from there.
void SyncTextField(WebApp& app) {
    World& world = *app.world;
    TextInput* visible = nullptr;
    TextInput* field = nullptr;
    for (size_t i = 0; i < world.GetRootCount() && field == nullptr; ++i) {
        field = FindTextInput(world.GetRoot(i), visible);
    }
    if (field == nullptr) field = visible;
    if (field == nullptr) {
        app.textFieldFor = nullptr;
        shindo7_text_field_place(0, 0, 0, 0, 0, 0);
        return;
    }
    if (field != app.textFieldFor) {
        app.textFieldFor = field;
        shindo7_text_field_bind(field->GetText().c_str());
    }
    const Rect r = world.GetUi().GetWorldRect(field->GetObject());
    const Screen& screen = world.GetScreen();
    const Vec2 a = screen.LayoutToScreen({r.x, r.y}),
               b = screen.LayoutToScreen({r.x + r.w, r.y + r.h});
    const float ratio = WebPixelRatio();
    float fontPx = 32 * screen.GetLayoutScale() / ratio;
    if (const Object* label = field->GetObject().FindChild("Text")) {
        if (const auto* t = label->GetComponent<Text>())
            fontPx = t->m_fontSize * screen.GetLayoutScale() / ratio;
    }
    shindo7_text_field_place(a.x / ratio, a.y / ratio, (b.x - a.x) / ratio, (b.y - a.y) / ratio,
                             fontPx, field->m_maxLength);
    if (shindo7_text_field_focused()) field->SetFocused(true);
    // Edits handed over are applied at the game's next tick, and a page may draw more often than
    // the game ticks (a 120 Hz display): until that tick the game's text is not yet what was sent,
    // so the page's text waits, or its edits would be counted against the old text and typed
    // twice.
    const int64_t frame = static_cast<int64_t>(world.GetTime().GetFrameCount());
    const bool editsPending = app.textSentAtFrame == frame;
    char buffer[1024];
    if (!editsPending && shindo7_text_field_take(buffer, sizeof buffer)) {
        app.textSentAtFrame = frame;
        field->SetFocused(true);
        const std::string want(buffer);
        const std::string& have = field->GetText();
        size_t common = 0;
        while (common < have.size() && common < want.size() && have[common] == want[common])
            ++common;
        // Whole characters only: back to the start of the character the texts part in.
        while (common > 0 && common < have.size() &&
               (static_cast<unsigned char>(have[common]) & 0xC0) == 0x80) {
            --common;
        }
        Input& in = world.GetInput();
        for (size_t i = common; i < have.size(); ++i) {
            if ((static_cast<unsigned char>(have[i]) & 0xC0) != 0x80) in.QueueBackspace();
        }
        if (common < want.size()) in.QueueCommittedText(want.substr(common));
    } else if (!editsPending) {
        // What the game made of it (cut to its length, or set by the game itself).
        shindo7_text_field_show_text(field->GetText().c_str());
    }
}

void Frame(void* user) {
    auto& app = *static_cast<WebApp*>(user);
    Resize(app);
    SyncTextField(app);
    app.loop->Advance(emscripten_get_now() / 1000.0);
    if (app.audio != nullptr) app.audio->Pump();
    // A frame like the last is not drawn again, except for a capture, which reads it back.
    const std::string shot = app.system->TakePendingCapture();
    app.renderer.Render(*app.world, app.fbW, app.fbH, !shot.empty());
    if (!shot.empty()) {
        const auto px = app.renderer.ReadPixels(app.fbW, app.fbH);
        if (stbi_write_png(shot.c_str(), app.fbW, app.fbH, 4, px.data(), app.fbW * 4) == 0) {
            std::cerr << "shindo7: cannot write " << shot << "\n";
        }
    }
    if (!app.firstFrameSeen) {
        app.firstFrameSeen = true;
        if (app.options.onFirstFrame) app.options.onFirstFrame();
        shindo7_first_frame();
    }
}
// The music is not in the start-up download: each track is fetched when a scene first asks for
// it. Its length, which the game's waits depend on, comes with the start-up download in a table
// the build made from the tracks' headers, so a track late off the network is timed the same.
void InstallLateMusic(OpenAlAudioBackend& audio, World& world) {
    const std::string assetsDir = world.GetResources().GetAssetsDir();
    std::ifstream in(assetsDir + "/audio/music_lengths.json");
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_object()) {
        std::cerr << "shindo7: audio/music_lengths.json is missing or broken; the music stays "
                     "silent\n";
        return;
    }
    std::map<std::string, double> lengths;
    for (const auto& [resource, row] : table.items()) {
        const auto samples = row.value("samples", uint64_t{0});
        const auto rate = row.value("rate", 0.0);
        if (rate > 0) lengths[resource] = static_cast<double>(samples) / rate;
    }
    const std::string prefix = assetsDir + "/";
    audio.SetLateTracks(
        std::move(lengths),
        [prefix](const std::string&, const std::string& file) {
            // The page serves the track at the path it has under the assets folder.
            const std::string url = "assets/" + file.substr(prefix.size());
            shindo7_fetch_music(url.c_str(), file.c_str());
        },
        // The game's own clock: a track on its way keeps time with the game's frames, and a
        // hidden page, which stops them, stops it too.
        [&world] { return world.GetTime().GetTime(); });
}
}  // namespace

float WebPixelRatio() {
    return static_cast<float>(emscripten_get_device_pixel_ratio());
}

void RunWeb(World& world, const WebOptions& options) {
    // It lives as long as the page: the animation frames keep calling into it after this call has
    // left, and its stack is not kept.
    WebApp& app = *new WebApp();
    app.world = &world;
    app.options = options;
    app.loop = std::make_unique<FrameLoop>(world);

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.depth = EM_TRUE;
    attrs.antialias = EM_FALSE;
    attrs.alpha = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context("#canvas", &attrs);
    if (gl <= 0 || emscripten_webgl_make_context_current(gl) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::cerr << "shindo7: this browser cannot give the game a WebGL 2 context\n";
        shindo7_no_webgl2();
        return;
    }

    if (auto audio = OpenAlAudioBackend::Create(world.GetResources().GetAssetsDir())) {
        app.audio = audio.get();
        InstallLateMusic(*audio, world);
        AudioBackend::Install(std::move(audio));
    }
    HttpClient::Install(std::make_unique<FetchHttpClient>());
    auto services = std::make_unique<WebSystemServices>();
    app.system = services.get();
    SystemServices::Install(std::move(services));
    // Every save reaches IndexedDB once the frame that made it has flushed it.
    if (auto* store = dynamic_cast<JsonFileSaveStore*>(&SaveStore::Get())) {
        store->SetAfterFlush([] { shindo7_sync_saves(); });
    } else {
        std::cerr << "shindo7: the saves are not kept in files; nothing will survive a reload\n";
    }

    std::string error;
    if (!app.renderer.Init(
            world.GetResources().GetAssetsDir() + "/" + DrawListBuilder::kFontResource, error)) {
        std::cerr << "shindo7: renderer: " << error << "\n";
        return;
    }

    emscripten_set_touchstart_callback("#canvas", &app, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback("#canvas", &app, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback("#canvas", &app, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback("#canvas", &app, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback("#canvas", &app, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &app, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback("#canvas", &app, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &app, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &app, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(&app, EM_TRUE, OnVisibility);

    Resize(app);
    app.loop->Start(emscripten_get_now() / 1000.0);
    // The animation frame paces the drawing; the frame loop paces the game at 60 ticks a second
    // whatever the display's rate.
    emscripten_set_main_loop_arg(Frame, &app, 0, 0);
}
