/*
 * Drives a SoundManager through a simulated world frame by frame and checks what its audio sources
 * really do. Each fixture test starts with known clip lengths and fetches the manager on first
 * use, so a save can be prepared beforehand. Tests then issue play, fade, duck or volume calls,
 * advance frames, and compare stored settings with source volumes, play counts and the manager's
 * counters. Expected timings rest on 60 frames per second, so a one-second clip lasts 60 frames.
 * The last test builds its own world without assets to exercise the fallback manager.
 */
#include <gtest/gtest.h>

#include "../widgets/WidgetTestWorld.h"
#include "sound/SoundManager.h"
#include "util/Util.h"

namespace {
using T = SoundManager::SOUCE_TYPE;

class SoundManagerTest : public WidgetTestWorld {
  protected:
    SoundManager* sm = nullptr;
    // The base setup runs first because the audio object used below comes from it. Lengths decide
    // when a clip ends or wraps: loop1 after 60 frames, loop5 after 300.
    void SetUp() override {
        WidgetTestWorld::SetUp();
        audio->SetClipLength("audio/bgm/loop1", 1.0);
        audio->SetClipLength("audio/bgm/loop5", 5.0);
        audio->SetClipLength("audio/bgm/ambient", 5.0);
        audio->SetClipLength("audio/se/select", 0.2);
        audio->SetClipLength("audio/se/door", 2.0);
        audio->SetClipLength("audio/voice/line", 3.0);
    }
    // Fetching is delayed until the first call, because saved volumes are read when the manager
    // comes into being. A test that prepares a save must write it before calling this or any
    // helper that uses it.
    SoundManager& Sm() {
        if (sm == nullptr) sm = SoundManager::Get();
        return *sm;
    }
    // Reads the level the source is playing at, which fades and ducking change, whereas GetVolume
    // returns the stored setting.
    float SourceVolume(T t) { return Sm().GetAudioSouce(t)->GetVolume(); }
    bool Playing(T t) { return Sm().GetAudioSouce(t)->IsPlaying(); }
    // A missing key gives -1, outside the 0 to 1 volume range, so it can't be mistaken for a saved
    // silence such as slot 3.
    static float Stored(const char* key) {
        const auto* j = SaveStore::Get().Read(SaveStore::kDefaultFile, key);
        return j ? j->get<float>() : -1.0f;
    }
};

TEST_F(SoundManagerTest, FirstStartSavesTheDefaultVolumesAndOneObjectServesEveryCaller) {
    EXPECT_FLOAT_EQ(Sm().GetVolume(T::BGM), 0.71f);
    EXPECT_FLOAT_EQ(Sm().GetVolume(T::BGM_2), 0.71f);
    EXPECT_FLOAT_EQ(Sm().GetVolume(T::SE), 1.0f);
    EXPECT_FLOAT_EQ(Sm().GetVolume(T::VOICE), 1.0f);
    EXPECT_FLOAT_EQ(Stored("VOLUME_SETTING_0"), 0.71f);
    EXPECT_FLOAT_EQ(Stored("VOLUME_SETTING_1"), 1.0f);
    EXPECT_FLOAT_EQ(Stored("VOLUME_SETTING_2"), 1.0f);
    EXPECT_FLOAT_EQ(Stored("VOLUME_SETTING_3"), 0.0f);
    EXPECT_EQ(SoundManager::Get(), &Sm());
    EXPECT_EQ(world().FindAllWithTag("SoundManager").size(), 1u);
    // It is kept across scene loads.
    world().RegisterScene("other", [](World&) {});
    world().LoadScene("other");
    // Sm() still returns the pointer cached before the scene load, so this compares the old object
    // with the one found now.
    EXPECT_EQ(SoundManager::Get(), &Sm());
}

TEST_F(SoundManagerTest, SavedVolumesAreReadBackAndKeptInRange) {
    SaveStore& s = SaveStore::Get();
    // These writes must precede the first Sm() call. The -3.0 tells a default from a clamp:
    // clamping would give 0, while the voice default is full volume.
    s.Write(SaveStore::kDefaultFile, "VOLUME_SETTING_0", 0.25);
    s.Write(SaveStore::kDefaultFile, "VOLUME_SETTING_1", 7.5);  // a damaged save
    s.Write(SaveStore::kDefaultFile, "VOLUME_SETTING_2", -3.0);
    s.Write(SaveStore::kDefaultFile, "VOLUME_SETTING_3", "loud");
    // Above full or below silence is damage, like a value of the wrong type: with no save
    // before, each channel takes its default.
    EXPECT_FLOAT_EQ(Sm().GetVolume(T::BGM), 0.25f);
    EXPECT_FLOAT_EQ(Sm().GetVolume(T::SE), SoundManager::DEFALUT_SE_VOLUME);
    EXPECT_FLOAT_EQ(Sm().GetVolume(T::VOICE), SoundManager::DEFALUT_VOICE_VOLUME);
    EXPECT_FLOAT_EQ(Sm().m_fVolumes[3], 0.0f);
}

TEST_F(SoundManagerTest, SecondMusicLayerSharesTheMusicVolumeSlot) {
    Sm().SetVolume(T::BGM_2, 0.4f);
    EXPECT_FLOAT_EQ(Sm().GetVolume(T::BGM), 0.4f);
    EXPECT_FLOAT_EQ(Sm().m_fVolumes[3], 0.0f);
    // A setter value out of range is clamped, 3.0 becoming 1.0, unlike a loaded one, which is
    // replaced by the default.
    Sm().SetVolume(T::SE, 3.0f);
    EXPECT_FLOAT_EQ(Sm().GetVolume(T::SE), 1.0f);
    Sm().SaveVolume();
    EXPECT_FLOAT_EQ(Stored("VOLUME_SETTING_0"), 0.4f);
    // Setting a volume does not touch what is playing until the settings screen applies it.
    Sm().PlayBGM("loop5");
    Sm().SetVolume(T::BGM, 0.2f);
    EXPECT_FLOAT_EQ(SourceVolume(T::BGM), 0.4f);
    Sm().SettingVolumeToBgmUpdate();
    EXPECT_FLOAT_EQ(SourceVolume(T::BGM), 0.2f);
}

struct SelectCase {
    int secondAt;  // frames after the first "select"
    int expectedPlays;
};
class SelectThrottleTest : public SoundManagerTest,
                           public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectThrottleTest, SelectSoundsAtMostOnceIn20Frames) {
    Sm().PlaySE("select");
    Frames(GetParam().secondAt);
    Sm().PlaySE("select");
    EXPECT_EQ(CountPlays("audio/se/select"), GetParam().expectedPlays);
}
// The cases sit on both sides of the limit: 19 frames after the first sound is still swallowed, 20
// plays again. Zero means both requests fall in the same frame.
INSTANTIATE_TEST_SUITE_P(Boundary, SelectThrottleTest,
                         ::testing::Values(SelectCase{0, 1}, SelectCase{10, 1}, SelectCase{19, 1},
                                           SelectCase{20, 2}, SelectCase{25, 2}));

TEST_F(SoundManagerTest, SelectGuardSpansRequestsAndLeavesOtherEffectsAlone) {
    Sm().PlaySE("select");
    Frames(10);
    Sm().PlaySE("select");  // swallowed, and does not restart the guard
    Sm().PlaySE("door");
    Sm().PlaySE("door");
    // This reaches frame 25. Had the swallowed request at frame 10 restarted the guard, it would
    // last until frame 30 and the next select would be lost.
    Frames(15);
    Sm().PlaySE("select");  // 25 frames after the first
    EXPECT_EQ(CountPlays("audio/se/select"), 2);
    EXPECT_EQ(CountPlays("audio/se/door"), 2);
}

TEST_F(SoundManagerTest, AButtonTapPlaysSelect) {
    SoundManager::InstallButtonSound(world());
    Object* b = world().CreateObject("Btn", top);
    b->AddComponent<RectTransform>()->m_size = {200, 100};
    b->AddComponent<Image>();
    b->AddComponent<Button>();
    Tap(b);
    Tap(b);  // 2 frames later: within the guard
    EXPECT_EQ(CountPlays("audio/se/select"), 1);
}

TEST_F(SoundManagerTest, FadeOutLowersFromTheStoredVolumeAndStopsOnTime) {
    Sm().PlayBGM("loop5");
    Sm().FadeOutBGM(60);
    EXPECT_EQ(Sm().m_status, SoundManager::STATUS::FADE_OUT);
    Frames(1);
    // Each frame takes off one sixtieth of the stored volume: about 0.698 after one frame, and
    // about 0.012 left after 59, with the source still playing until the 60th.
    EXPECT_NEAR(SourceVolume(T::BGM), 0.71f - 0.71f / 60, 1e-5);
    Frames(58);
    EXPECT_TRUE(Playing(T::BGM));
    EXPECT_NEAR(SourceVolume(T::BGM), 0.71f / 60, 1e-4);
    Frames(1);
    EXPECT_FALSE(Playing(T::BGM));
    EXPECT_EQ(Sm().m_nFadeTime[0], 0);
    // The status comes back one frame later, when every channel was already finished.
    EXPECT_EQ(Sm().m_status, SoundManager::STATUS::FADE_OUT);
    Frames(1);
    EXPECT_EQ(Sm().m_status, SoundManager::STATUS::IDLE);
}

TEST_F(SoundManagerTest, FadeOfZeroStopsAtOnceAndAFadeOnSilenceClearsItself) {
    Sm().PlayBGM("loop5");
    // No frame passes before the check, so a zero-length fade has to stop the source inside the
    // call itself.
    Sm().FadeOutBGM(0);
    EXPECT_FALSE(Playing(T::BGM));
    Sm().FadeOutVOICE(30);  // nothing plays there
    Frames(1);
    EXPECT_EQ(Sm().m_nFadeTime[2], 0);
    EXPECT_FLOAT_EQ(Sm().m_nFadeVal[2], 0.0f);
}

TEST_F(SoundManagerTest, FadingADuckedChannelNeverGoesBelowSilence) {
    Sm().PlayBGM("loop5");
    Sm().SoundDucking(true);
    EXPECT_NEAR(SourceVolume(T::BGM), 0.71f * 0.8f, 1e-6);
    // The fade starts from the ducked 0.568, not 0.71. Taking off 0.71 / 60 for 59 frames would
    // end near -0.13, so the level must be held at or above zero while the stop still comes on
    // frame 60.
    Sm().FadeOutBGM(60);
    float lowest = 1;
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        lowest = std::min(lowest, SourceVolume(T::BGM));
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_TRUE(Playing(T::BGM));
    Frames(1);
    EXPECT_FALSE(Playing(T::BGM));
}

TEST_F(SoundManagerTest, AfterAnEffectFadeTheNextEffectPlaysAtItsVolume) {
    Sm().SetVolume(T::SE, 0.5f);
    Sm().PlaySE("door");
    Sm().FadeOutSE(10);
    Frames(10);
    EXPECT_FALSE(Playing(T::SE));
    Sm().PlaySE("door");
    // Calling back() on an empty log is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(audio->GetPlayLog().empty());
    EXPECT_FLOAT_EQ(audio->GetPlayLog().back().volume, 0.5f);
    EXPECT_TRUE(Playing(T::SE));
}

TEST_F(SoundManagerTest, DuckingFollowsTheVoiceVolumeAndLeavesFadesAlone) {
    Sm().PlayBGM("loop5");
    Sm().PlayBGM2("ambient");
    Sm().SoundDucking(true);
    EXPECT_NEAR(SourceVolume(T::BGM), 0.568f, 1e-5);
    EXPECT_NEAR(SourceVolume(T::BGM_2), 0.568f, 1e-5);
    Sm().SoundDucking(false);
    EXPECT_NEAR(SourceVolume(T::BGM), 0.71f, 1e-6);

    // With voices muted there is nothing to make room for, so ducking leaves the music at full
    // level.
    Sm().SetVolume(T::VOICE, 0);
    Sm().SoundDucking(true);
    EXPECT_NEAR(SourceVolume(T::BGM), 0.71f, 1e-6);

    Sm().SetVolume(T::VOICE, 1);
    Sm().FadeOutBGM2(60);
    Frames(30);
    const float fading = SourceVolume(T::BGM_2);
    Util::SoundDucking(true);
    // The second layer is halfway through its fade. Ducking must not overwrite that level, or the
    // fade would jump, yet the first layer still drops to 0.71 * 0.8 = 0.568.
    EXPECT_FLOAT_EQ(SourceVolume(T::BGM_2), fading);
    EXPECT_NEAR(SourceVolume(T::BGM), 0.568f, 1e-5);
}

// A loop that has just started and one that has just wrapped are both at the start of the clip, so
// polls are counted before that position is trusted. The counter goes back to zero once an end is
// reported.
TEST_F(SoundManagerTest, IsEndBgmWaits61PollsBeforeTakingAWrappedLoopForEnded) {
    Sm().PlayBGM("loop1");  // one second, looping
    for (int poll = 1; poll <= 60; ++poll) {
        EXPECT_FALSE(Sm().IsEndBGM()) << "poll " << poll;
        Frames(1);
    }
    EXPECT_TRUE(Sm().IsEndBGM());  // 61st poll, back at the start of the loop
    EXPECT_EQ(Sm().m_nBGMwaitCnt, 0);
}

TEST_F(SoundManagerTest, IsEndBgmOfALongLoopHoldsUntilItWraps) {
    Sm().PlayBGM("loop5");
    int firstEnd = -1;
    for (int frame = 0; frame < 400 && firstEnd < 0; ++frame) {
        if (Sm().IsEndBGM()) firstEnd = frame;
        Frames(1);
    }
    // The poll count is passed at frame 60, but the clip is then only one second in, so the end is
    // reported at the wrap, 5 s * 60 = 300. A result of -1 would mean no end within 400 frames.
    EXPECT_EQ(firstEnd, 300);
}

TEST_F(SoundManagerTest, MusicThatStoppedOrNeverStartedHasEnded) {
    Sm().PlayBGM("loop5");
    // Must follow PlayBGM, which turns looping on. Only two polls are made for this track, so a
    // stopped source counts as ended without the 61-poll wait.
    Sm().DisableLoop();
    Frames(299);
    EXPECT_FALSE(Sm().IsEndBGM());
    Frames(1);
    EXPECT_TRUE(Sm().IsEndBGM());
    // A missing clip starts silently, is reported once, and counts as ended.
    Sm().PlayBGM("no_such_track");
    Sm().PlayBGM("no_such_track");
    EXPECT_EQ(audio->GetMissing().count("audio/bgm/no_such_track"), 1u);
    EXPECT_TRUE(Sm().IsEndBGM());
}

TEST_F(SoundManagerTest, NoneSilencesBothMusicChannels) {
    Sm().PlayBGM("loop5");
    Sm().PlayBGM2("ambient");
    EXPECT_FALSE(Sm().IsEndBGM2());
    // The request goes to the second layer, yet the first must fall silent too.
    Sm().PlayBGM2("none");
    EXPECT_TRUE(Sm().IsEndBGM2());
    EXPECT_FALSE(Playing(T::BGM));
}

TEST_F(SoundManagerTest, PlayingMusicClearsItsFadeAndLoops) {
    Sm().PlayBGM("loop5");
    Sm().FadeOutBGM(60);
    Frames(10);
    Sm().PlayBGM("loop1");
    EXPECT_EQ(Sm().m_nFadeTime[0], 0);
    EXPECT_FLOAT_EQ(SourceVolume(T::BGM), 0.71f);
    EXPECT_TRUE(Sm().GetAudioSouce(T::BGM)->GetLoop());
    // 200 frames outlast both the 50 left of the cancelled fade and the 60-frame clip, so music
    // still playing shows that the fade is gone and the loop works.
    Frames(200);
    EXPECT_TRUE(Playing(T::BGM));
    EXPECT_EQ(audio->GetClipName(0), "audio/bgm/loop1");
}
}  // namespace

namespace {
// Sound control must survive a missing or broken layout: the manager is then built by hand.
TEST(SoundManagerFallbackTest, AWorldWithoutTheLayoutStillGetsAManager) {
    // The test never creates this directory, so the world finds no layout to load. Components are
    // registered before the manager is first requested.
    const std::string empty = ::testing::TempDir() + "/shindo7_no_assets";
    World w(empty);
    GameBoot::RegisterComponents();
    SoundManager* s = SoundManager::Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetObject().GetTag(), "SoundManager");
    EXPECT_TRUE(s->GetObject().IsPersistent());
    EXPECT_EQ(SoundManager::Get(), s);
    EXPECT_FALSE(w.GetErrors().empty());  // the missing layout was reported
    s->PlayBGM("anything");               // silent, and no crash
    EXPECT_TRUE(s->IsEndBGM());
}
}  // namespace
