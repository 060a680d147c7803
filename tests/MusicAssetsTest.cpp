// The game's music files. Every music name of SoundDefine is an Ogg Vorbis file where the sound
// manager looks, decoded here with the decoder the desktop build plays it with, as long as the
// game's use of it needs: looping tracks join their end to their start without a click or a
// gap, tracks played once start and end in silence, and the tracks the game waits for (the great
// quake, the aftershocks) last as long as those waits make sense.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "SoundAssetsTest.h"
#include "definitions/SoundDefine.h"
#include "elevator/CabinTestWorld.h"
#include "elevator/ElMainProcWorld.h"
#include "elevator/ElSyokaiDisp.h"
#include "elevator/ElYumeNoNakaMainProc.h"
#include "platform/audio/NullAudioBackend.h"
#include "sound/SoundManager.h"

// The decoder the game plays music with (its implementation is in the game library).
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace {
using SOUCE = SoundManager::SOUCE_TYPE;
using SoundAssets::kAssets;
constexpr double kFramesPerSecond = 60.0;

// How the game plays each track, and the lengths that suit that use.
struct Track {
    const char* constant;
    bool looped;
    double minSeconds, maxSeconds;
    const char* why;
};
// The quake sequence stops the second music channel, which loops, 1801 frames after starting
// "qwake" on it; the dream fades the first aftershock out over 60 frames after its 600-frame shake.
constexpr double kQuakeStopSeconds = 1801 / kFramesPerSecond;
constexpr double kDreamQuakeSeconds = (ElYumeNoNakaMainProc::QWAKE_TIME + 60) / kFramesPerSecond;
const Track kTracks[] = {
    {"TITLE", true, 30, 120, "the title screen loops it while the player looks at the menu"},
    {"ELEVATOR_MOVE", true, 8, 30, "the car climbs for about 14 s"},
    {"KINKYUU_JISIN", true, 2, 16, "the alarm repeats while the warning is up, about 16 s"},
    {"QWAKE_00", false, kQuakeStopSeconds, 40,
     "longer than the sequence, so its looping channel never restarts it"},
    {"NITIJOU", true, 30, 120, "the office's music, looped"},
    {"GAME_MAIN", true, 60, 90, "heard for hours in the cabin: a long, slow loop"},
    {"TAIHUU_00", true, 20, 120, "looped while the typhoon approaches"},
    {"TAIHUU_01", true, 20, 120, "looped while the typhoon lasts"},
    {"KAJI_PINCHI", true, 20, 120, "looped while the fire burns"},
    {"QWAKE_01", false, kDreamQuakeSeconds, 16,
     "the cabin shakes until it ends; the dream fades it itself"},
    {"QWAKE_02", false, 8, 16, "the cabin shakes until it ends"},
    {"QWAKE_03", false, 6, 16, "the cabin shakes until it ends, and it comes back many times"},
    {"SHIKANO_DEATH", true, 45, 120, "looped for the rest of the run"},
    {"END_ROLL_BGM", false, 120, 180, "the credits roll until it has ended"},
};

struct Decoded {
    bool ok = false;
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;
    double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

Decoded DecodeFile(const std::string& path) {
    Decoded d;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &d.channels, &d.rate, &pcm);
    if (frames < 0 || pcm == nullptr) return d;
    d.ok = true;
    d.samples.resize(static_cast<size_t>(frames));
    // Mono is what the files must be; of anything else the first channel is looked at.
    const int stride = std::max(1, d.channels);
    for (int i = 0; i < frames; ++i) {
        d.samples[static_cast<size_t>(i)] = pcm[static_cast<size_t>(i) * stride] / 32768.0f;
    }
    std::free(pcm);
    return d;
}

// Each file is decoded once for all the tests that look at it.
const Decoded& Decode(const std::string& path) {
    static std::map<std::string, Decoded> decoded;
    auto it = decoded.find(path);
    if (it == decoded.end()) it = decoded.emplace(path, DecodeFile(path)).first;
    return it->second;
}

double Rms(const std::vector<float>& x, size_t from, size_t to) {
    double sum = 0;
    to = std::min(to, x.size());
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}
double Db(double v) {
    return 20 * std::log10(std::max(v, 1e-9));
}

// The seam of a loop as the listener hears it: the last samples followed by the first. A click is
// a step or a sudden bend there; it counts as one when the seam's step or bend is the largest
// within `window` samples on either side.
struct Seam {
    double step = 0, stepElsewhere = 0;
    double bend = 0, bendElsewhere = 0;
    bool Clicks() const { return step > stepElsewhere || bend > bendElsewhere; }
};

Seam MeasureSeam(const std::vector<float>& x, size_t window) {
    Seam s;
    if (x.size() < 2 * window || window < 3) return s;
    std::vector<double> j;
    j.reserve(2 * window);
    for (size_t i = x.size() - window; i < x.size(); ++i) j.push_back(x[i]);
    for (size_t i = 0; i < window; ++i) j.push_back(x[i]);
    const size_t seam = window;  // j[seam - 1] is the last sample, j[seam] the first
    for (size_t i = 1; i + 1 < j.size(); ++i) {
        const double step = std::abs(j[i + 1] - j[i]);
        const double bend = std::abs(j[i + 1] - 2 * j[i] + j[i - 1]);
        if (i == seam - 1) {
            s.step = step;
        } else {
            s.stepElsewhere = std::max(s.stepElsewhere, step);
        }
        if (i == seam - 1 || i == seam) {
            s.bend = std::max(s.bend, bend);
        } else {
            s.bendElsewhere = std::max(s.bendElsewhere, bend);
        }
    }
    return s;
}

class MusicAssetsTest : public ::testing::Test {
  protected:
    NullAudioBackend audio{[] { return int64_t{0}; }, [] { return kAssets; }};
    const std::map<std::string, std::string> table = SoundAssets::ReadSoundTable();
    std::shared_ptr<const AudioClip> Load(const std::string& name) {
        return audio.LoadClip(SoundManager::GetFolder(SOUCE::BGM) + name);
    }
};
}  // namespace

TEST(MusicSeamCheck, TellsACutLoopFromAWholeOne) {
    // A tone that fills its loop with whole cycles joins up; one cut mid-cycle jumps, and so does
    // a loop whose tail was faded out instead of being folded into its start.
    auto tone = [](double cycles, size_t n) {
        std::vector<float> x(n);
        for (size_t i = 0; i < n; ++i) {
            x[i] = 0.5f * static_cast<float>(std::sin(
                              2 * std::numbers::pi * cycles * static_cast<double>(i) / n + 0.3));
        }
        return x;
    };
    EXPECT_FALSE(MeasureSeam(tone(440, 22050), 2205).Clicks());
    EXPECT_TRUE(MeasureSeam(tone(440.37, 22050), 2205).Clicks());
    std::vector<float> faded = tone(440, 22050);
    for (size_t i = 0; i < 50; ++i) faded[faded.size() - 1 - i] *= static_cast<float>(i) / 50.0f;
    faded.back() = 0;
    EXPECT_TRUE(MeasureSeam(faded, 2205).Clicks());
}

TEST_F(MusicAssetsTest, EveryMusicNameOfTheTableHasItsRowHere) {
    // The rows above cover the music of the table exactly: the ring (an effect-like WAV checked
    // with the effects) and "none" (silence) aside.
    std::set<std::string> rows;
    for (const Track& t : kTracks) rows.insert(t.constant);
    std::set<std::string> music;
    for (const std::string& c : SoundAssets::kMusic) {
        ASSERT_EQ(table.count(c), 1u) << c;
        if (c != "TYHAKUSHIN_CALL" && c != "NONE") music.insert(c);
    }
    EXPECT_EQ(rows, music);
    // "none" silences the music: a file of that name would be played instead.
    EXPECT_FALSE(Load(SoundDefine::NONE)->IsFound());
}

TEST_F(MusicAssetsTest, EveryTrackIsAnOggTheGameDecodesAtTheLengthItWaitsOn) {
    for (const Track& t : kTracks) {
        SCOPED_TRACE(t.constant);
        const auto clip = Load(table.at(t.constant));
        ASSERT_TRUE(clip->IsFound()) << clip->resource;
        EXPECT_TRUE(clip->file.ends_with(".ogg")) << clip->file;
        const Decoded& d = Decode(clip->file);
        ASSERT_TRUE(d.ok) << clip->file << " does not decode";
        EXPECT_EQ(d.channels, 1);
        EXPECT_TRUE(d.rate == 22050 || d.rate == 32000) << d.rate;
        // The silent backend reads the length from the header; a device plays what decodes.
        EXPECT_NEAR(clip->lengthSeconds, d.Seconds(), 1.0 / d.rate);
        EXPECT_GE(d.Seconds(), t.minSeconds) << t.why;
        EXPECT_LE(d.Seconds(), t.maxSeconds) << t.why;
        // Music, not silence, and not clipped.
        const double rms = Rms(d.samples, 0, d.samples.size());
        EXPECT_GT(Db(rms), -35.0);
        float peak = 0;
        for (float v : d.samples) peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 0.999f);
    }
}

TEST_F(MusicAssetsTest, LoopingTracksJoinTheirEndToTheirStart) {
    for (const Track& t : kTracks) {
        if (!t.looped) continue;
        SCOPED_TRACE(t.constant);
        const Decoded& d = Decode(Load(table.at(t.constant))->file);
        ASSERT_TRUE(d.ok);
        const Seam s = MeasureSeam(d.samples, static_cast<size_t>(d.rate / 5));
        EXPECT_FALSE(s.Clicks()) << "step " << s.step << " (elsewhere at most " << s.stepElsewhere
                                 << "), bend " << s.bend << " (" << s.bendElsewhere << ")";
        // No gap: neither side of the seam falls silent.
        const size_t tenth = static_cast<size_t>(d.rate / 10);
        const double whole = Db(Rms(d.samples, 0, d.samples.size()));
        EXPECT_GT(Db(Rms(d.samples, d.samples.size() - tenth, d.samples.size())), whole - 24);
        EXPECT_GT(Db(Rms(d.samples, 0, tenth)), whole - 24);
    }
}

TEST_F(MusicAssetsTest, TracksPlayedOnceStartAndEndInSilence) {
    constexpr float kEdge = 64 / 32768.0f;  // about -54 dBFS
    for (const Track& t : kTracks) {
        if (t.looped) continue;
        SCOPED_TRACE(t.constant);
        const Decoded& d = Decode(Load(table.at(t.constant))->file);
        ASSERT_TRUE(d.ok);
        ASSERT_FALSE(d.samples.empty());
        EXPECT_LE(std::abs(d.samples.front()), kEdge);
        EXPECT_LE(std::abs(d.samples.back()), kEdge);
        const size_t twentieth = static_cast<size_t>(d.rate / 20);
        EXPECT_LT(Db(Rms(d.samples, d.samples.size() - twentieth, d.samples.size())), -60.0);
    }
}

TEST_F(MusicAssetsTest, TheGreatQuakeHasDiedAwayWhenTheSequenceStopsIt) {
    // Loud from the first seconds on, and silent over the last half second before the stop.
    const Decoded& d = Decode(Load(SoundDefine::QWAKE_00)->file);
    ASSERT_TRUE(d.ok);
    EXPECT_GT(Db(Rms(d.samples, 0, static_cast<size_t>(d.rate * 3))), -20.0);
    const auto stop = static_cast<size_t>(kQuakeStopSeconds * d.rate);
    EXPECT_LT(Db(Rms(d.samples, stop - static_cast<size_t>(d.rate / 2), stop)), -60.0);
}

TEST_F(MusicAssetsTest, TheMusicStaysSmall) {
    uintmax_t bytes = 0;
    for (const auto& e : std::filesystem::directory_iterator(kAssets + "/audio/bgm")) {
        if (e.is_regular_file() && e.path().extension() == ".ogg") bytes += e.file_size();
    }
    EXPECT_GT(bytes, 0u);
    EXPECT_LT(bytes, 6u * 1024 * 1024);
}

// The quake sequence with the real tracks: "qwake" sounds on the second music channel from its
// start to the sequence's stop without starting over.
class MusicQuakeSequenceTest : public CabinTestWorld {};

TEST_F(MusicQuakeSequenceTest, TheQuakeSoundsOnceFromItsStartToTheStop) {
    Object* o = Util::CreateWidgetObject(ElSyokaiDisp::RESOURCE, "QuakeUnderTest", false);
    ASSERT_NE(o, nullptr);
    ElSyokaiDisp* q = o->GetComponentInChildren<ElSyokaiDisp>();
    ASSERT_NE(q, nullptr);
    const int32_t bgm2 = static_cast<int32_t>(SOUCE::BGM_2);
    int quakeFrames = 0;
    double lastPosition = -1;
    bool restarted = false, soundingAtTheEnd = false, looped = false;
    for (int frame = 0; frame < 4000 && !q->IsDone(); ++frame) {
        W().Tick();
        if (audio->GetClipName(bgm2) != "audio/bgm/qwake" || !audio->IsPlaying(bgm2)) continue;
        ++quakeFrames;
        looped = looped || audio->GetLoop(bgm2);
        const double p = audio->GetPlayPosition(bgm2);
        if (p < lastPosition) restarted = true;
        lastPosition = p;
        soundingAtTheEnd = q->m_step == ElSyokaiDisp::STEP::JISIN_WAIT;
    }
    ASSERT_TRUE(q->IsDone());
    EXPECT_FALSE(restarted);
    EXPECT_FALSE(looped) << "the quake plays once";
    EXPECT_TRUE(soundingAtTheEnd) << "the sequence, not the track, ends the quake";
    EXPECT_FALSE(audio->IsPlaying(bgm2));
    // The first frame of the shaking up to the stop.
    EXPECT_EQ(quakeFrames, 1801);
}

// An aftershock with the real tracks: the turn waits exactly as long as the track plays.
class MusicAftershockTest : public ElMainProcWorld {};

TEST_F(MusicAftershockTest, EachAftershockShakesForTheLengthOfItsTrack) {
    AfterFirstCall();
    Restart();
    for (const char* name : {SoundDefine::QWAKE_01, SoundDefine::QWAKE_02, SoundDefine::QWAKE_03}) {
        SCOPED_TRACE(name);
        const auto clip = audio->LoadClip(SoundManager::GetFolder(SOUCE::BGM) + name);
        ASSERT_TRUE(clip->IsFound());
        Mgr().SetAction(K::QWAKE);
        Tick();
        ASSERT_TRUE(Main().IsQwake());
        ASSERT_EQ(audio->GetClipName(0), clip->resource);
        const int shaking = TicksUntil([this] { return !Main().IsQwake(); }, 2000);
        ASSERT_GT(shaking, 0);
        EXPECT_NEAR(shaking, clip->lengthSeconds * kFramesPerSecond, 2.0);
        const int turn = Game().GetNowTurn();
        ASSERT_GT(TicksUntil([&] { return Game().GetNowTurn() != turn; }), 0);
        UntilSettled();
    }
}
