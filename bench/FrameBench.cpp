// The CPU work of one frame: update, layout and the draw list every renderer draws (quads, text
// laid out and its glyphs rasterised into the atlas), on a 1080 x 1920 phone screen, headless.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "runner/ScriptRunner.h"
#include "scenes/GameBoot.h"

namespace {
// A busy screen: the cabin in 3D, and on top of it a phone-like column of 40 plates with
// texts, a scroll view and a stack of windows.
void BuildBusyScene(World& world) {
    world.LoadScene("cabin_smoke");
    Object* ui = world.CreateObject("Phone");
    auto* canvas = ui->AddComponent<Canvas>();
    canvas->m_sortOrder = 20;
    Object* list = world.CreateObject("List", ui);
    auto* lrt = list->AddComponent<RectTransform>();
    lrt->m_size = {640, 900};
    list->AddComponent<Image>();
    list->AddComponent<RectMask>();
    Object* content = world.CreateObject("Content", list);
    auto* crt = content->AddComponent<RectTransform>();
    crt->m_anchorMin = crt->m_anchorMax = crt->m_pivot = {0, 0};
    crt->m_size = {640, 40 * 120};
    list->AddComponent<ScrollView>();
    for (int i = 0; i < 40; ++i) {
        Object* plate = world.CreateObject("Plate" + std::to_string(i), content);
        auto* rt = plate->AddComponent<RectTransform>();
        rt->m_anchorMin = rt->m_anchorMax = rt->m_pivot = {0, 0};
        rt->m_pos = {10, 120.0f * static_cast<float>(i)};
        rt->m_size = {620, 110};
        plate->AddComponent<Image>();
        plate->AddComponent<Button>();
        for (int t = 0; t < 3; ++t) {
            Object* label = world.CreateObject("Text" + std::to_string(t), plate);
            label->AddComponent<RectTransform>()->SetStretch();
            label->AddComponent<Text>()->SetText("妹に電話する　応答確率：80%");
        }
    }
}

void BM_FrameHeadless(benchmark::State& state) {
    World world(SHINDO7_TEST_FIXTURES "/assets");
    GameBoot::RegisterComponents();
    BuildBusyScene(world);
    // The game's own font, read by path as the window does: the fixture folder only links it,
    // and a link out of an asset folder is refused.
    DrawListBuilder draw;
    if (!draw.LoadFont(std::string(SHINDO7_DEFAULT_ASSETS_DIR "/") +
                       DrawListBuilder::kFontResource)) {
        state.SkipWithError("the font cannot be read");
        return;
    }
    world.GetScreen().SetSize(1080, 1920);
    for (auto _ : state) {
        world.Tick();
        const DrawList& ui = draw.Build(world, 1080, 1920);
        auto scene = DrawScene3d(world);
        benchmark::DoNotOptimize(ui.vertices.data());
        benchmark::DoNotOptimize(scene.opaque.data());
    }
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMicrosecond);

// The real elevator after the quake: the cabin in 3D, the phone's status bar, the input
// buttons, the scene driver and the dispatcher idling, reached by the game's own script.
void BM_FrameElevatorIdle(benchmark::State& state) {
    World world;
    GameBoot::Boot(world, {});
    std::ifstream in(SHINDO7_TEST_FIXTURES "/elevator/after_quake.txt");
    std::ostringstream out;
    ScriptRunner runner(world, out);
    std::string error;
    if (!runner.Run(in, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    DrawListBuilder draw;
    if (!draw.LoadFont(world.GetResources().FullPath(DrawListBuilder::kFontResource))) {
        state.SkipWithError("the font cannot be read");
        return;
    }
    world.GetScreen().SetSize(1080, 1920);
    for (auto _ : state) {
        world.Tick();
        const DrawList& ui = draw.Build(world, 1080, 1920);
        auto scene = DrawScene3d(world);
        benchmark::DoNotOptimize(ui.vertices.data());
        benchmark::DoNotOptimize(scene.opaque.data());
    }
}
BENCHMARK(BM_FrameElevatorIdle)->Unit(benchmark::kMicrosecond);

// The game's tick alone in the idle cabin, in a process of one thread (the headless runner) and
// in one with another thread alive (the window's: the renderer's and the sound feeder's), where
// the C++ library's shared counters become atomic operations; and with the caches cold before
// every tick, as in the window, where a frame's drawing and the sleep until the next tick (other
// programs run) come between two ticks, while the headless runner ticks back to back.
void BM_TickElevatorIdle(benchmark::State& state) {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread other;
    if (state.range(0) != 0) {
        other = std::thread([&] {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return done; });
        });
    }
    {
        World world;
        GameBoot::Boot(world, {});
        std::ifstream in(SHINDO7_TEST_FIXTURES "/elevator/after_quake.txt");
        std::ostringstream out;
        ScriptRunner runner(world, out);
        std::string error;
        if (!runner.Run(in, error)) {
            state.SkipWithError(error.c_str());
        } else {
            std::vector<uint8_t> other(state.range(1) != 0 ? 64u << 20 : 0);
            uint8_t n = 0;
            for (auto _ : state) {
                if (!other.empty()) {
                    state.PauseTiming();
                    for (size_t i = 0; i < other.size(); i += 64) other[i] = ++n;
                    benchmark::DoNotOptimize(other.data());
                    state.ResumeTiming();
                }
                world.Tick();
            }
        }
    }
    if (other.joinable()) {
        {
            std::lock_guard lock(m);
            done = true;
        }
        cv.notify_all();
        other.join();
    }
}
BENCHMARK(BM_TickElevatorIdle)
    ->ArgNames({"other_thread", "cold_cache"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    World world(SHINDO7_TEST_FIXTURES "/assets");
    GameBoot::RegisterComponents();
    BuildBusyScene(world);
    for (auto _ : state) benchmark::DoNotOptimize(world.GetUi().HitTest({360, 640}));
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);
}  // namespace
