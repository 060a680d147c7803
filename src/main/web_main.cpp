// The browser game's entry point. The page (web/index.html) has mounted the save folder from
// IndexedDB before this runs. The address's query may name the first scene (?scene=NAME) and the
// seed (?seed=N); with ?test=1 the page also answers the end-to-end test's questions through the
// headless runner's commands, and ?test=1&scene= starts no scene.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/backends/web/WebApp.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "runner/ScriptRunner.h"
#include "scenes/SceneRegistry.h"
#include "util/WebLinks.h"

// clang-format off
// The value of the page address's query parameter into the buffer; -1 when it is absent.
EM_JS(int, shindo7_query_param, (const char* name, char* out, int size), {
    var v = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (v === null) return -1;
    stringToUTF8(v, out, size);
    return lengthBytesUTF8(v);
});
EM_JS(int, shindo7_has_param, (const char* name), {
    return new URLSearchParams(location.search).has(UTF8ToString(name)) ? 1 : 0;
});
// clang-format on

namespace {
World* g_world = nullptr;  // the page's one game, for the test's questions below
bool g_testing = false;
std::string g_answer;

std::string QueryParam(const char* name) {
    char buffer[256];
    const int n = shindo7_query_param(name, buffer, sizeof buffer);
    if (n < 0) return {};
    return std::string(buffer, static_cast<size_t>(std::min<int>(n, sizeof buffer - 1)));
}
}  // namespace

// One command of the headless runner's script language on the running game ("tap", "dump",
// "call", ...): "ok\n" and what it printed, or "error\n" and why. Only on a page opened with
// ?test=1.
extern "C" EMSCRIPTEN_KEEPALIVE const char* shindo7_test_command(const char* line) {
    if (!g_testing || g_world == nullptr)
        return "error\nthe page was not opened for testing (?test=1)";
    std::ostringstream out;
    ScriptRunner runner(*g_world, out);
    std::string reason;
    const bool ok = runner.Execute(line, 1, reason);
    g_answer = ok ? "ok\n" + out.str() : "error\n" + reason;
    return g_answer.c_str();
}

// Where an object's centre is on the page, in CSS pixels ("x y"), so the test can put a real
// finger on it; empty when it is missing or hidden. "@X,Y" names a point in layout units (720 x
// 1280), such as a spot of the office's carousel that a finger drags.
extern "C" EMSCRIPTEN_KEEPALIVE const char* shindo7_test_locate(const char* path) {
    g_answer.clear();
    if (!g_testing || g_world == nullptr) return "";
    Vec2 layout{};
    if (float x = 0, y = 0; path[0] == '@' && std::sscanf(path + 1, "%f,%f", &x, &y) == 2) {
        layout = {x, y};
    } else {
        const Object* o = g_world->Find(path);
        if (o == nullptr || !o->IsActiveInHierarchy()) return "";
        layout = g_world->GetUi().GetWorldRect(*o).Center();
    }
    const Vec2 centre = g_world->GetScreen().LayoutToScreen(layout);
    const float ratio = WebPixelRatio();
    g_answer = std::to_string(centre.x / ratio) + " " + std::to_string(centre.y / ratio);
    return g_answer.c_str();
}

// The result screen's sharing, as its button does it: the screen is captured after the next drawn
// frame (shindo7_test_capture gives the picture's path), then shared with the game's text and link.
extern "C" EMSCRIPTEN_KEEPALIVE const char* shindo7_test_capture() {
    if (!g_testing) return "";
    g_answer = WebLinks::ShotScreenShot("/saves/shindo7");
    return g_answer.c_str();
}
extern "C" EMSCRIPTEN_KEEPALIVE void shindo7_test_share_result(const char* imagePath) {
    if (g_testing) WebLinks::ShareGameResult(imagePath);
}

extern "C" EMSCRIPTEN_KEEPALIVE int shindo7_test_frame_count() {
    return g_world ? static_cast<int>(g_world->GetTime().GetFrameCount()) : 0;
}

int main() {
    RunnerOptions options;
    options.dataDir = "/saves/shindo7";
    options.assetsDir = "/assets";
    options.scene = QueryParam("scene");
    if (const std::string seed = QueryParam("seed"); !seed.empty()) {
        char* end = nullptr;
        options.seed = std::strtoull(seed.c_str(), &end, 10);
        if (end == seed.c_str() || *end != '\0') {
            std::cerr << "shindo7: ?seed= needs a whole number, not \"" << seed << "\"\n";
            return 1;
        }
    }
    g_testing = QueryParam("test") == "1";

    // The game lives as long as the page: the frame loop below never hands control back here,
    // and the stack of this call is not kept for it.
    World& world = *new World(options.assetsDir);
    g_world = &world;
    std::string message;
    if (!BootGameWorld(world, options, message)) {
        std::cerr << "shindo7: " << message << "\n";
        return 1;
    }
    // A test may ask for no scene at all (?test=1&scene=), to look at the saves a reload brings
    // back before any scene's start can write over them.
    const bool noScene = g_testing && QueryParam("scene").empty() && shindo7_has_param("scene");
    if (world.GetSceneName().empty() && !noScene) {
        std::string names;
        for (const std::string& n : world.GetSceneNames()) names += " " + n;
        std::cerr << "shindo7: this build has no " << SceneRegistry::DEFAULT_SCENE
                  << " scene to start in; open the page with ?scene=NAME (scenes:" << names
                  << ")\n";
        return 1;
    }
    WebOptions web;
    web.dataDir = options.dataDir;
    RunWeb(world, web);
    return 0;
}
