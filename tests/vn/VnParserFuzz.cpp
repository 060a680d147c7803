// The scenario parser and interpreter must survive any bytes: a fuzz target for libFuzzer
// (tests/vn/fuzz.sh builds and runs it), and a test that feeds it the seed sheets and a fixed
// series of their mutations in every ordinary test run.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/vn/VnEngine.h"
#include "platform/vn/VnLibrary.h"

namespace {

// Parses the bytes as one sheet, then plays every scene a little: reading on, choosing, skipping.
void RunOne(std::string_view text) {
    VnLibrary lib;
    lib.AddFile("fuzz.txt", text);
    lib.SetLoaded();
    for (const auto& e : lib.GetErrors()) {
        if (e.loc.file != "fuzz.txt" || e.loc.line < 0) __builtin_trap();
    }
    VnEngine eng(&lib);
    eng.SetErrorSink([](const std::string&) {});
    eng.RegisterCommand("SetLastMessage", [&eng](const std::string&, const std::string&) {
        eng.SetLastMessageFlag(true);
    });
    eng.SetJumpHook([](const std::string& label) { return label.size() % 2 == 0; });
    eng.GetConfig().m_bSkip = true;
    eng.GetConfig().m_bLastMessageSkipCancel = true;
    eng.GetConfig().m_nSkipPacing = 0;
    eng.GetConfig().m_nTextSpeed = 600;
    eng.Update();
    int scenes = 0;
    for (const auto& scene : lib.GetScenes()) {
        if (++scenes > 20) break;
        eng.JumpToLabel(scene->m_label);
        for (int f = 0; f < 200 && !eng.IsEndOrPause(); ++f) {
            eng.Update();
            (void)eng.GetVisibleText();
            if (f % 3 == 0) eng.Tap();
            if (eng.GetState() == VnEngine::STATE::SELECT) eng.Choose(static_cast<size_t>(f) % 3);
        }
    }
}

}  // namespace

// The libFuzzer entry exists only in the fuzz build: every fuzz target defines it, and the
// test program links them all.
#ifdef SHINDO7_FUZZING
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunOne(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
#endif

#ifndef SHINDO7_FUZZING
#include <gtest/gtest.h>

TEST(VnParserFuzz, SeedsAndTheirMutationsNeverCrash) {
    std::ifstream in(std::string(SHINDO7_TEST_FIXTURES) + "/vn/example.txt", std::ios::binary);
    ASSERT_TRUE(in) << "the seed sheet is missing";
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string seed = ss.str();
    RunOne(seed);
    // A fixed generator, so a failure here repeats exactly.
    uint32_t x = 12345;
    auto next = [&x] {
        x = x * 1103515245u + 12345u;
        return (x >> 8) & 0xFFFFFF;
    };
    static const char kBytes[] = "@*#{}\\\"【】\n\r\t ()!&|=<>-0123456789abc\xE3\x80\x80\xFF";
    for (int round = 0; round < 1500; ++round) {
        std::string s = seed;
        const int edits = 1 + static_cast<int>(next() % 8);
        for (int k = 0; k < edits && !s.empty(); ++k) {
            const size_t at = next() % s.size();
            switch (next() % 4) {
                case 0:
                    s[at] = kBytes[next() % (sizeof(kBytes) - 1)];
                    break;
                case 1:
                    s.erase(at, 1 + next() % 16);
                    break;
                case 2:
                    s.insert(at, 1, kBytes[next() % (sizeof(kBytes) - 1)]);
                    break;
                default:
                    s.insert(at, s.substr(next() % s.size(), 1 + next() % 40));
                    break;
            }
        }
        RunOne(s);
    }
}
#endif
