// The two random streams and the replay file: the presentation's draws never move the rules',
// and a damaged replay is refused with its line named.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "runner/Replay.h"
#include "runner/ScriptRunner.h"
#include "util/Util.h"

namespace {

// The stream is taken by reference, so a call moves it on by n draws and a later call continues
// from there. The range spans 2^30 values, which makes an equal run from two unrelated streams too
// unlikely to matter.
std::vector<int32_t> Draws(Random& r, int n) {
    std::vector<int32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(r.RangeInt(0, 1 << 30));
    return v;
}

TEST(TwoStreams, SeededApartFromTheRunSeed) {
    // The list includes both ends of the 64-bit range, 0 and ~0, so the derivation of the
    // presentation's seed is also tried at its extremes.
    for (const uint64_t seed : {0ull, 1ull, 7ull, 0x7072657365E7A110ull, ~0ull}) {
        World a, b;
        a.SeedRandom(seed);
        b.SeedRandom(seed);
        const auto rules = Draws(a.GetRandom(), 16);
        const auto shown = Draws(a.GetPresentationRandom(), 16);
        EXPECT_NE(rules, shown) << "seed " << seed;
        // The same seed gives both streams back.
        EXPECT_EQ(rules, Draws(b.GetRandom(), 16)) << "seed " << seed;
        EXPECT_EQ(shown, Draws(b.GetPresentationRandom(), 16)) << "seed " << seed;
        // Neither is the other's stream started a little later.
        Random later(seed);
        const auto skipped = Draws(later, 64);
        // Looks for the first four presentation values as one unbroken run among 64 rules draws,
        // so a stream started 0 to 60 draws later would be found. Getting the end iterator back
        // means there is no such run.
        EXPECT_EQ(std::search(skipped.begin(), skipped.end(), shown.begin(), shown.begin() + 4),
                  skipped.end())
            << "seed " << seed;
    }
}

TEST(TwoStreams, ScriptFeedsAndReseedsTheRulesStream) {
    World world;
    std::ostringstream out;
    ScriptRunner runner(world, out);
    std::string reason;
    ASSERT_TRUE(runner.Execute("seed 5", 1, reason)) << reason;
    // `seed` seeds the presentation's stream from the same seed.
    Random expected(Random::PresentationSeed(5));
    // Util's upper bound is inclusive while RangeInt's is exclusive, hence the + 1 on the right.
    // `expected` mirrors the world's presentation stream and has to be drawn once for each
    // presentation draw compared, or the later comparison falls out of step.
    EXPECT_EQ(Util::GetPresentationRandom(0, 1 << 30), expected.RangeInt(0, (1 << 30) + 1));
    ASSERT_TRUE(runner.Execute("draws 3 4", 2, reason)) << reason;
    // A presentation draw does not take a fed value: the rules get both, in order.
    const int32_t shown = Util::GetPresentationRandomBelow(10);
    // The "Below" form passes its bound on unchanged, so 10 gives 0 to 9 and needs no + 1.
    EXPECT_EQ(shown, expected.RangeInt(0, 10));
    EXPECT_EQ(world.GetRandom().FedRemaining(), 2u);
    // Both fed values lie inside the requested 0 to 9, and they come back in the order of the
    // `draws 3 4` command.
    EXPECT_EQ(Util::GetRandom(0, 9), 3);
    EXPECT_EQ(Util::GetRandom(0, 9), 4);
    // Checked by range, not against `expected`. Both bounds are exact in binary floating point, so
    // the comparisons need no tolerance.
    const float real = Util::GetPresentationRandomReal(0.5f, 0.75f);
    EXPECT_GE(real, 0.5f);
    EXPECT_LE(real, 0.75f);
}

// The quake's presentation (camera shake, the flickering light) from the prologue to the first
// turn, then the rules' next draws. `extra` draws that many more values from one stream after
// every frame, as a change to the presentation would.
struct RunResult {
    nlohmann::json records;
    // Eight rules draws made after the script has ended. They show where the rules' stream stands,
    // even if a shift in it left no trace in the records.
    std::vector<int32_t> next;
    bool presentationDrew = false;  // the stream moved on from where the seed put it
};
// Each call builds its own world from the same seed and script, so two results can differ only
// through the hook. `rulesStream` picks the stream the hook draws from and has no effect when
// `perturb` is false.
RunResult RunAfterQuake(bool perturb, bool rulesStream) {
    World world;
    RunnerOptions options;
    options.seed = 11;
    std::string message;
    // gtest's ASSERT macros return without a value and so do not compile in a function that
    // returns a RunResult. EXPECT is used here instead, and a failed boot is recorded while the
    // function carries on.
    EXPECT_TRUE(BootGameWorld(world, options, message)) << message;
    int64_t frame = 0;
    if (perturb) {
        // The hook holds `world` and `frame` by reference, so both must stay alive while the world
        // runs frames.
        world.AddLateHook([&world, &frame, rulesStream] {
            Random& r = rulesStream ? world.GetRandom() : world.GetPresentationRandom();
            for (int64_t i = 0; i < 1 + ++frame % 3; ++i) r.RangeFloat(0, 1);
        });
    }
    std::ifstream script(std::string(SHINDO7_TEST_FIXTURES) + "/elevator/after_quake.txt");
    EXPECT_TRUE(script.good());
    std::ostringstream out;
    ScriptRunner runner(world, out);
    std::string error;
    EXPECT_TRUE(runner.Run(script, error)) << error;
    RunResult r;
    r.records = Replay::DumpRecords();
    for (int i = 0; i < 8; ++i) r.next.push_back(Util::GetRandom(0, 1000000));
    Random fresh(Random::PresentationSeed(options.seed));
    // Compares four draws with those of a fresh stream on the same seed: if nothing had drawn
    // during the run, both would start at the same place and match. The comparison itself uses up
    // draws, so it comes last.
    r.presentationDrew = Draws(world.GetPresentationRandom(), 4) != Draws(fresh, 4);
    return r;
}

TEST(TwoStreams, PresentationDrawsLeaveARunsRecordsAlone) {
    const RunResult plain = RunAfterQuake(false, false);
    // The shake and the flicker drew from the presentation's stream by themselves.
    EXPECT_TRUE(plain.presentationDrew);
    const RunResult shown = RunAfterQuake(true, false);
    EXPECT_EQ(plain.records, shown.records);
    EXPECT_EQ(plain.next, shown.next);
    // The same extra draws taken from the rules' stream do change the run: the check above can
    // tell.
    const RunResult rules = RunAfterQuake(true, true);
    // Compares the next draws and not the records, since a shifted rules stream need not have
    // changed a record by this point in the script.
    EXPECT_NE(plain.next, rules.next);
}

TEST(ReplayFormat, Base64RoundTripsEveryByte) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    for (size_t n = 0; n <= 5; ++n) {
        // Lengths 0 to 5 cover each remainder modulo 3, and so each padding: none, "==" for one
        // byte over, "=" for two. For n = 2 the piece is bytes 248 and 249.
        const std::string s = all.substr(250 - n, n);
        std::string back;
        ASSERT_TRUE(Replay::Base64Decode(Replay::Base64Encode(s), back)) << n;
        EXPECT_EQ(back, s) << n;
    }
    std::string back;
    ASSERT_TRUE(Replay::Base64Decode(Replay::Base64Encode(all), back));
    EXPECT_EQ(back, all);
    // In order: a length that is not a multiple of four, data after padding, too much padding, a
    // character outside the alphabet, leading padding, and padding in the middle of the text.
    for (const char* bad : {"abc", "ab=c", "a===", "ab!d", "=abc", "ab==ab=="})
        EXPECT_FALSE(Replay::Base64Decode(bad, back)) << bad;
}

constexpr const char* kHeader =
    "shindo7-replay 1\n"
    "game 1.0.0 abc\n"
    "seed 3\n"
    "scene -\n"
    "screen 720 1280\n"
    "save SaveFile.es3 e30=\n"
    "start 0\n";

TEST(ReplayFormat, ReadsASessionFrameByFrame) {
    std::istringstream in(std::string(kHeader) +
                          "C 0 \"flag SYOKAI_KEHAI on\"\n"
                          "R 0 {\"put\":{\"GameData\":{\"m_nNowDay\":1}}}\n"
                          "T 4 1 began 360 640.5\n"
                          "T 5 1 ended 360 640.5\n"
                          "K 5 advance down\n"
                          "X 6 \"\\u3042\"\n"
                          "B 6 2\n"
                          "S 7 450 800\n"
                          "W 7 100 200.5 -48\n"
                          "H 8 1 done 200 \"https://a.example/x y\"\n"
                          "end 9 records 0123456789abcdef saves fedcba9876543210\n");
    ReplayFile f;
    std::string error;
    ASSERT_TRUE(ReplayFile::Parse(in, f, error)) << error;
    EXPECT_EQ(f.seed, 3u);
    // The "-" in the header's scene line stands for an empty name.
    EXPECT_EQ(f.scene, "");
    EXPECT_EQ(f.build, "abc");
    // "e30=" is the Base64 form of the two characters "{}".
    EXPECT_EQ(f.saves.at("SaveFile.es3"), "{}");
    ASSERT_EQ(f.frames.at(0).commands.size(), 1u);
    EXPECT_EQ(f.frames.at(0).commands[0], "flag SYOKAI_KEHAI on");
    ASSERT_EQ(f.frames.at(4).touches.size(), 1u);
    EXPECT_FLOAT_EQ(f.frames.at(4).touches[0].y, 640.5f);
    EXPECT_EQ(f.frames.at(5).touches[0].phase, 3);
    EXPECT_EQ(f.frames.at(5).keys.size(), 1u);
    EXPECT_EQ(f.frames.at(6).text, "\xE3\x81\x82");
    EXPECT_EQ(f.frames.at(6).backspaces, 2);
    EXPECT_EQ(f.frames.at(7).screen->first, 450.0f);
    ASSERT_EQ(f.frames.at(7).wheels.size(), 1u);
    EXPECT_FLOAT_EQ(f.frames.at(7).wheels[0].y, 200.5f);
    EXPECT_FLOAT_EQ(f.frames.at(7).wheels[0].amount, -48.0f);
    // Answers are keyed by request number, not by frame: "H 8 1" is stored under 1 and keeps frame
    // 8 inside. The body is quoted as JSON, which lets it contain a space.
    ASSERT_EQ(f.http.count(1), 1u);
    EXPECT_EQ(f.http.at(1).frame, 8);
    EXPECT_EQ(f.http.at(1).result.state, HttpClient::State::DONE);
    EXPECT_EQ(f.http.at(1).result.body, "https://a.example/x y");
    EXPECT_TRUE(f.hasEnd);
    EXPECT_EQ(f.endFrame, 9);
}

TEST(ReplayFormat, DamagedFilesNameTheirLine) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "replay:1: not a replay file"},
        {"hello\n", "replay:1: not a replay file"},
        {"shindo7-replay 2\n", "replay:1: format version 2"},
        {"shindo7-replay 1\ngame 1.0.0 x\nseed -4\n", "replay:3: seed needs"},
        {"shindo7-replay 1\ngame 1.0.0 x\nsave ../../etc/passwd eA==\n",
         "replay:3: \"../../etc/passwd\" is not a save file name"},
        {"shindo7-replay 1\ngame 1.0.0 x\nsave SaveFile.es3 e30\n",
         "replay:3: the contents of SaveFile.es3"},
        {"shindo7-replay 1\ngame 1.0.0 x\nstart 0\n", "replay:3: the screen line is missing"},
        {"shindo7-replay 1\ngame 1.0.0 x\nscreen 720 1280\n",
         "replay:3: the file ends before its start"},
        {std::string(kHeader) + "T 5 1 began 1 2\nT 4 1 ended 1 2\n",
         "replay:9: frame 4 comes after frame 5"},
        {std::string(kHeader) + "T 5 1 pressed 1 2\n", "replay:8: no touch phase \"pressed\""},
        {std::string(kHeader) + "T 5 1 began 1\n", "replay:8: T needs FRAME ID PHASE X Y"},
        {std::string(kHeader) + "T 5 1 began nan 2\n", "replay:8: T needs"},
        {std::string(kHeader) + "K 5 jump down\n", "replay:8: no key \"jump\""},
        {std::string(kHeader) + "W 5 1 2\n", "replay:8: W needs FRAME X Y AMOUNT"},
        {std::string(kHeader) + "C 5 flag X on\n", "replay:8: C needs JSON"},
        {std::string(kHeader) + "R 5 {\"set\":{\"GameData\":3}}\n",
         "replay:8: R's set holds fields"},
        {std::string(kHeader) + "R 5 [1]\n", "replay:8: R needs a JSON object"},
        {std::string(kHeader) + "Q 5\n", "replay:8: unknown line \"Q\""},
        {std::string(kHeader) + "H 5 1 pending 0 \"\"\n", "replay:8: no answer state \"pending\""},
        {std::string(kHeader) + "H 5 1 done 200 body\n",
         "replay:8: H needs the body as a JSON string"},
        {std::string(kHeader) + "H 5 0 done 200 \"\"\n", "replay:8: H needs FRAME REQUEST"},
        {std::string(kHeader) + "H 5 1 done 200 \"\"\nH 6 1 done 200 \"\"\n",
         "replay:9: request 1 is answered twice"},
        {std::string(kHeader) + "end 3 records a saves b\nT 4 1 began 1 2\n",
         "replay:9: a line after the end"},
        {std::string(kHeader) + "end 3 records a\n", "replay:8: end needs"},
    };
    // Each case parses into a fresh ReplayFile and error string, so nothing left by the previous
    // case can satisfy a check.
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        ReplayFile f;
        std::string error;
        EXPECT_FALSE(ReplayFile::Parse(in, f, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos)
            << "got: " << error << "\nfor: " << c.text;
    }
}

}  // namespace
