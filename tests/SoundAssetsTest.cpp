// The game's sound files. Every effect name of SoundDefine, read from its own header so that a
// sound added there is checked here without anyone remembering to, is a file found where the
// sound manager looks, in a form a device plays, starting and ending in silence. The ring of an
// incoming call is music that loops without a click; effects fit the waits the game puts around
// them; and each keypad key plays the standard two-tone pair of that key.
#include "SoundAssetsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "definitions/SoundDefine.h"
#include "elevator/ElYumeNoNakaMainProc.h"
#include "phone/ActionListProc.h"
#include "phone/DayalInput.h"
#include "phone/PhoneTestWorld.h"
#include "platform/audio/NullAudioBackend.h"
#include "sound/SoundManager.h"

namespace {
using SOUCE = SoundManager::SOUCE_TYPE;

using SoundAssets::kAssets;
using SoundAssets::kMusic;
using SoundAssets::kVoices;
using SoundAssets::ReadFile;
using SoundAssets::ReadSoundTable;

struct Wav {
    bool ok = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

uint32_t U32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 (static_cast<unsigned char>(b[at + 1]) << 8));
}

Wav ReadWav(const std::string& path) {
    Wav w;
    const std::string b = ReadFile(path);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return w;
    bool haveFmt = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t len = U32(b, at + 4);
        const size_t body = at + 8;
        if (len > b.size() - body) return w;
        if (b.compare(at, 4, "fmt ") == 0 && len >= 16) {
            w.format = U16(b, body);
            w.channels = U16(b, body + 2);
            w.rate = U32(b, body + 4);
            w.bits = U16(b, body + 14);
            haveFmt = true;
        } else if (b.compare(at, 4, "data") == 0 && haveFmt && w.bits == 16) {
            for (size_t i = 0; i + 1 < len; i += 2)
                w.samples.push_back(static_cast<int16_t>(U16(b, body + i)));
            w.ok = true;
            return w;
        }
        at = body + len + (len & 1);
    }
    return w;
}

// Power of one frequency over the whole clip.
double Goertzel(const std::vector<int16_t>& s, uint32_t rate, double f) {
    const double k = 2 * std::cos(2 * std::numbers::pi * f / rate);
    double s1 = 0, s2 = 0;
    for (int16_t x : s) {
        const double s0 = x + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// A start or an end this close to silence does not click.
constexpr int kEdgeSilence = 64;  // about -54 dBFS

// A file the desktop backend decodes: PCM, 16-bit mono, at one of the rates the effects use.
void ExpectPlayableAndQuietAtTheEnds(const std::string& name, const AudioClip& clip) {
    ASSERT_TRUE(clip.IsFound()) << name << ": no file for " << clip.resource;
    const Wav w = ReadWav(clip.file);
    ASSERT_TRUE(w.ok) << name << ": " << clip.file << " is not a 16-bit PCM WAV";
    EXPECT_EQ(w.format, 1) << name;
    EXPECT_EQ(w.channels, 1) << name;
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << name << ": " << w.rate << " Hz";
    ASSERT_FALSE(w.samples.empty()) << name;
    EXPECT_NEAR(clip.lengthSeconds, w.Seconds(), 1e-9) << name << ": the length the game waits on";
    EXPECT_LE(std::abs(w.samples.front()), kEdgeSilence) << name << " starts with a click";
    EXPECT_LE(std::abs(w.samples.back()), kEdgeSilence) << name << " ends with a click";
}

class SoundAssetsTest : public ::testing::Test {
  protected:
    NullAudioBackend audio{[] { return int64_t{0}; }, [] { return kAssets; }};
    const std::map<std::string, std::string> table = ReadSoundTable();
    std::shared_ptr<const AudioClip> Load(SOUCE type, const std::string& name) {
        return audio.LoadClip(SoundManager::GetFolder(type) + name);
    }
};
}  // namespace

TEST_F(SoundAssetsTest, TheTableIsReadFromTheHeaderItself) {
    ASSERT_GE(table.size(), 50u);
    EXPECT_EQ(table.at("SELECT"), SoundDefine::SELECT);
    EXPECT_EQ(table.at("DENWA_KEY_S"), SoundDefine::DENWA_KEY_S);
    EXPECT_EQ(table.at("VOICE_KAKOGAWA_SCENE01_09"), SoundDefine::VOICE_KAKOGAWA_SCENE01_09);
    // The music and voice lists hold only constants the table has, so they cannot go stale.
    for (const auto& names : {kMusic, kVoices}) {
        for (const std::string& n : names) EXPECT_EQ(table.count(n), 1u) << n;
    }
}

TEST_F(SoundAssetsTest, EveryEffectOfTheTableIsAFileTheAudioLayerPlays) {
    int effects = 0;
    for (const auto& [name, sound] : table) {
        if (kMusic.count(name) || kVoices.count(name)) continue;
        ++effects;
        ExpectPlayableAndQuietAtTheEnds(name, *Load(SOUCE::SE, sound));
    }
    EXPECT_GE(effects, 30);
    EXPECT_TRUE(audio.GetMissing().empty()) << *audio.GetMissing().begin();
}

TEST_F(SoundAssetsTest, TheIncomingRingIsMusicThatLoopsWithoutAClick) {
    // The phone plays it on the second music channel, which loops.
    const auto clip = Load(SOUCE::BGM_2, SoundDefine::TYHAKUSHIN_CALL);
    ExpectPlayableAndQuietAtTheEnds("TYHAKUSHIN_CALL", *clip);
    const Wav w = ReadWav(clip->file);
    ASSERT_TRUE(w.ok);
    EXPECT_LE(std::abs(w.samples.back() - w.samples.front()), kEdgeSilence)
        << "the loop point jumps";
    // It rings: at least a quarter of the loop is sound.
    const auto loud = std::count_if(w.samples.begin(), w.samples.end(),
                                    [](int16_t s) { return std::abs(s) > 1000; });
    EXPECT_GT(static_cast<double>(loud) / static_cast<double>(w.samples.size()), 0.25);
}

TEST_F(SoundAssetsTest, EffectsFitTheWaitsAroundThem) {
    struct Case {
        const char* name;
        double maxSeconds;
        const char* why;
    };
    const Case cases[] = {
        {SoundDefine::CALL_KENGAI, 10.0,
         "the dispatcher stops waiting for the tone after 600 frames"},
        {SoundDefine::CALL_TUNAGATTA, 10.0, "the same"},
        {SoundDefine::CALL_KENGAI_SHORT, 2.0, "the short form is short"},
        {SoundDefine::CALL_TUNAGATTA_SHORT, 2.0, "the short form is short"},
        {SoundDefine::WALK_SE_01, 1.0, "a step sounds every 60 frames"},
        {SoundDefine::WALK_SE_02, 1.0, "the same"},
        {SoundDefine::WALK_FLOOD_SE_01, 1.0, "the same"},
        {SoundDefine::WALK_FLOOD_SE_02, 1.0, "the same"},
        {SoundDefine::BATTERY_ZERO, 2.0, "the dying phone repeats it every 120 frames"},
        {SoundDefine::SELECT, 0.34, "a button sounds at most every 20 frames"},
        {SoundDefine::YUMENONAKA_VOICE, ElYumeNoNakaMainProc::VOICE_WAIT_MAX / 60.0,
         "the dream stops waiting for the voices after its longest wait"},
    };
    for (const Case& c : cases) {
        const auto clip = Load(SOUCE::SE, c.name);
        ASSERT_TRUE(clip->IsFound()) << c.name;
        EXPECT_GT(clip->lengthSeconds, 0.05) << c.name;
        EXPECT_LT(clip->lengthSeconds, c.maxSeconds) << c.name << ": " << c.why;
    }
    EXPECT_LT(Load(SOUCE::SE, SoundDefine::CALL_KENGAI_SHORT)->lengthSeconds,
              Load(SOUCE::SE, SoundDefine::CALL_KENGAI)->lengthSeconds);
    EXPECT_LT(Load(SOUCE::SE, SoundDefine::CALL_TUNAGATTA_SHORT)->lengthSeconds,
              Load(SOUCE::SE, SoundDefine::CALL_TUNAGATTA)->lengthSeconds);
}

TEST_F(SoundAssetsTest, TheEffectsStaySmall) {
    uintmax_t bytes = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(kAssets + "/audio/se")) {
        if (e.is_regular_file()) bytes += e.file_size();
    }
    bytes += std::filesystem::file_size(Load(SOUCE::BGM_2, SoundDefine::TYHAKUSHIN_CALL)->file);
    EXPECT_LT(bytes, 2u * 1024 * 1024);
}

class SoundAssetsKeypadTest : public PhoneTestWorld {};

TEST_F(SoundAssetsKeypadTest, EachKeyPlaysItsOwnTwoTonePair) {
    game().SetActionDispType(ActionListProc::ACTION_DISP_TYPE::ACTION_DENWA);
    Object* o =
        Util::CreateWidgetObject(ActionListProc::RESOURCE, ActionListProc::OBJECT_NAME, true);
    ASSERT_NE(o, nullptr);
    Frames(11);
    const double rows[] = {697, 770, 852, 941};
    const double cols[] = {1209, 1336, 1477};
    struct Case {
        int32_t key;
        const char* sound;
        int row, col;  // the key's place on a telephone keypad
    };
    const Case cases[] = {
        {1, SoundDefine::DENWA_KEY_1, 0, 0},
        {2, SoundDefine::DENWA_KEY_2, 0, 1},
        {3, SoundDefine::DENWA_KEY_3, 0, 2},
        {4, SoundDefine::DENWA_KEY_4, 1, 0},
        {5, SoundDefine::DENWA_KEY_5, 1, 1},
        {6, SoundDefine::DENWA_KEY_6, 1, 2},
        {7, SoundDefine::DENWA_KEY_7, 2, 0},
        {8, SoundDefine::DENWA_KEY_8, 2, 1},
        {9, SoundDefine::DENWA_KEY_9, 2, 2},
        {DayalInput::KEY_KOME, SoundDefine::DENWA_KEY_A, 3, 0},
        {0, SoundDefine::DENWA_KEY_0, 3, 1},
        {DayalInput::KEY_SHARP, SoundDefine::DENWA_KEY_S, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        Frames(20);  // past the button sound's throttle, so a stray one would be heard
        audio->ClearPlayLog();
        Tap(o, "Window/Dayal/Keys/Key" + std::to_string(c.key));
        // The key's own tone and nothing else: no common button sound on top of it.
        std::vector<std::string> effects;
        for (const auto& r : audio->GetPlayLog()) {
            if (r.source == static_cast<int32_t>(SOUCE::SE) && r.oneShot)
                effects.push_back(r.resource);
        }
        ASSERT_EQ(effects, std::vector<std::string>{SoundManager::GetFolder(SOUCE::SE) + c.sound});
        const auto clip = audio->LoadClip(effects[0]);
        ASSERT_TRUE(clip->IsFound());
        const Wav w = ReadWav(clip->file);
        ASSERT_TRUE(w.ok);
        // The key's row and column tones carry the sound; every other keypad tone is far below.
        double quietestOwn = 1e300, loudestOther = 0;
        auto weigh = [&](double hz, bool own) {
            const double p = Goertzel(w.samples, w.rate, hz);
            if (own) {
                quietestOwn = std::min(quietestOwn, p);
            } else {
                loudestOther = std::max(loudestOther, p);
            }
        };
        for (int r = 0; r < 4; ++r) weigh(rows[r], r == c.row);
        for (int k = 0; k < 3; ++k) weigh(cols[k], k == c.col);
        EXPECT_GT(quietestOwn, 10 * loudestOther);
    }
    EXPECT_TRUE(audio->GetMissing().empty()) << *audio->GetMissing().begin();
}
