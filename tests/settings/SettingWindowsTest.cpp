// The settings window and its sub-windows headless: which window each button opens and that
// only one is open at a time; the volume steps and their table, the reset, the slider's ends and
// what is stored; the brightness patches and the stored step; the camera texts and their save.
#include <cmath>
#include <limits>

#include "SettingsTestWorld.h"
#include "data/SettingData.h"
#include "novel/NovelSettingCanvas.h"
#include "platform/engine/Scene3d.h"
#include "settings/CameraSetting.h"
#include "settings/CameraSettingCanvas.h"
#include "settings/DisplayBrightnessSettingProc.h"
#include "settings/SettingCanvasProc.h"
#include "settings/SettingVolumeProc.h"
#include "sound/SoundManager.h"

namespace {
using ST = SoundManager::SOUCE_TYPE;

// Drives the settings window and its sub-windows with taps, direct handler calls and raw touches.
// The results are read from the widgets, from the shared sound manager and setting data, and from
// the save store. A test that opens a window first sets the values it should show, then opens it
// and runs frames until its step is IDLE, since input before that is ignored. Closing is what
// writes to the store, so stored values are read only after the close button. Two tests need no
// window and check the static conversion functions alone.
class SettingWindowsTest : public SettingsTestWorld {
  protected:
    // The same shared objects the windows read and change, so a value set here before Open is the
    // one a window comes up with.
    SettingData& Settings() { return *Util::GetSettingData(); }
    SoundManager& Sound() { return *SoundManager::Get(); }
    // Builds the window from the type's own resource and object name. EXPECT is used because a
    // fatal ASSERT cannot stand in a function that returns a value; a failed creation comes back
    // as nullptr, so each caller asserts on the result before using it.
    template <class T>
    T* Open() {
        Object* o = Util::CreateWidgetObject(T::RESOURCE, T::OBJECT_NAME, true);
        EXPECT_NE(o, nullptr);
        return o != nullptr ? o->GetComponent<T>() : nullptr;
    }
    // Gives nullptr for a key that was never written, which the camera test uses to prove that
    // nothing has been saved yet.
    const nlohmann::json* Stored(const std::string& file, const std::string& key) {
        return SaveStore::Get().Read(file, key);
    }
};

// ---- the settings window

struct SubWindowCase {
    // The button's path is relative to the settings window, while the object name is looked up
    // directly under the top object.
    const char* button;
    const char* object;
    SettingCanvasProc::STEP step;
};

TEST_F(SettingWindowsTest, EachButtonOpensItsWindowAboveAndTheOthersWaitUntilItIsGone) {
    using STEP = SettingCanvasProc::STEP;
    SettingCanvasProc* s = SettingCanvasProc::Create();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetObject().GetName(), "SettingCanvas");
    // The mask is on only while a sub-window is open, so it starts off here and is checked again
    // after each one closes.
    EXPECT_FALSE(s->m_topBlackMask->IsActiveSelf());
    s->OnTouchVolumeBtn();
    EXPECT_EQ(CountUnderTop("VolumeSettingCanvas"), 0) << "nothing opens while the window fades in";
    Until([s] { return s->m_step == STEP::IDLE; });

    // Each row ties a button to the window it creates and the step the settings window waits in.
    // The whole table is walked again inside the loop to count open windows.
    const SubWindowCase cases[] = {
        {"Window/BrightnessBtn", "DisplayBrightnessSettingCanvas", STEP::BRIGHTNESS_WAIT},
        {"Window/VolumeBtn", "VolumeSettingCanvas", STEP::VOLUME_WAIT},
        {"Window/NovelBtn", "NovelSettingCanvas", STEP::NOVEL_SETTING_WAIT},
        {"Window/CameraBtn", "CameraSettingCanvas", STEP::CAMERA_SETTING_WAIT},
    };
    // All four cases run on the same settings window, so each round has to leave it IDLE again or
    // the next tap would be ignored.
    for (const SubWindowCase& c : cases) {
        SCOPED_TRACE(c.object);
        Tap(&s->GetObject(), c.button);
        ASSERT_EQ(s->m_step, c.step);
        ASSERT_EQ(CountUnderTop(c.object), 1);
        Object* sub = top->FindChild(c.object);
        EXPECT_TRUE(s->m_topBlackMask->IsActiveSelf());
        // Strictly greater: with equal orders nothing would guarantee that the sub-window lies
        // above its parent.
        EXPECT_GT(sub->GetComponent<Canvas>()->m_sortOrder,
                  s->GetObject().GetComponent<Canvas>()->m_sortOrder);
        // The window's own buttons wait while a sub-window is open.
        s->OnTouchBrightnessBtn();
        s->OnTouchVolumeBtn();
        s->OnTouchNovelBtn();
        s->OnTouchCameraBtn();
        // Close is tried as well: the parent must not start to go away while it still has a
        // sub-window to wait for and destroy.
        s->OnTouchCloseBtn();
        EXPECT_EQ(s->m_step, c.step);
        int windows = 0;
        // Sums over all four names, so a total of 1 rules out both a second copy of this window
        // and one of the others beside it.
        for (const SubWindowCase& other : cases) windows += CountUnderTop(other.object);
        EXPECT_EQ(windows, 1);
        // Closed from its own close button, as the player does.
        Frames(12);
        // The sub-windows have different types, so a fixed run of frames lets them open instead of
        // a wait on each one's own step.
        Tap(sub, "Window/CloseBtn");
        // The parent comes back to IDLE after it has seen the sub-window finish and destroyed it,
        // so the pointer to the sub-window must not be used past this point.
        Until([s] { return s->m_step == STEP::IDLE; }, 30);
        EXPECT_EQ(CountUnderTop(c.object), 0) << "the window destroys its sub-window";
        EXPECT_FALSE(s->m_topBlackMask->IsActiveSelf());
    }
    Tap(&s->GetObject(), "Window/CloseBtn");
    EXPECT_EQ(s->m_step, STEP::DISP_END);
    Until([s] { return s->IsDone(); }, 30);
}

// ---- volumes

TEST_F(SettingWindowsTest, EverySliderStepHasItsVolumeAndTheEndsAreSilenceAndFull) {
    // Indexed by slider step. Steps 1 to 9 are a tenth per step plus 0.01, so step 7 is 0.71; the
    // two ends leave that pattern to be exactly 0 and 1.
    const float table[] = {0.0f,  0.11f, 0.21f, 0.31f, 0.41f, 0.51f,
                           0.61f, 0.71f, 0.81f, 0.91f, 1.0f};
    // The second check feeds each step less 0.05: 6.95 must give 0.71, where cutting off the
    // fraction would give step 6 and 0.61. At step 0 the input is -0.05, which must still be
    // silence.
    for (int step = 0; step <= 10; ++step) {
        SCOPED_TRACE(step);
        EXPECT_FLOAT_EQ(SettingVolumeProc::GetVolumeNum(static_cast<float>(step)), table[step]);
        // A value a hair under its step still stands for that step.
        EXPECT_FLOAT_EQ(SettingVolumeProc::GetVolumeNum(static_cast<float>(step) - 0.05f),
                        table[step]);
    }
    // What no slider of the window can give stays within silence and full.
    EXPECT_FLOAT_EQ(SettingVolumeProc::GetVolumeNum(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(SettingVolumeProc::GetVolumeNum(25.0f), 1.0f);
    // NaN compares false with every bound, so a plain range check can let it through, and
    // converting it to an integer index is undefined. It has to end as silence.
    EXPECT_FLOAT_EQ(SettingVolumeProc::GetVolumeNum(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // The way back from a volume to a step, used to place the sliders when the window opens.
    EXPECT_EQ(SettingVolumeProc::GetSliderNum(0.71f), 7);
    EXPECT_EQ(SettingVolumeProc::GetSliderNum(1.0f), 10);
    EXPECT_EQ(SettingVolumeProc::GetSliderNum(0.0f), 0);
}

TEST_F(SettingWindowsTest, SlidersShowTheStoredVolumesAndActOnlyWhenTheWindowIsOpen) {
    Sound().SetVolume(ST::BGM, 0.51f);
    // Not a table value, since step 3 is 0.31, yet the slider has to show 3.
    Sound().SetVolume(ST::SE, 0.3f);
    Sound().SetVolume(ST::VOICE, 1.0f);
    SettingVolumeProc* v = Open<SettingVolumeProc>();
    ASSERT_NE(v, nullptr);
    // Index 0 is music, 1 effects and 2 voice, for the sliders and the number texts alike.
    EXPECT_FLOAT_EQ(v->m_slider[0]->GetValue(), 5);
    EXPECT_FLOAT_EQ(v->m_slider[1]->GetValue(), 3);
    EXPECT_FLOAT_EQ(v->m_slider[2]->GetValue(), 10);
    EXPECT_EQ(v->m_NumText[0]->GetText(), "5");
    EXPECT_EQ(v->m_NumText[1]->GetText(), "3");
    EXPECT_EQ(v->m_NumText[2]->GetText(), "10");

    // The slider itself moves to 9 but the sound stays at step 5's 0.51. The later move to 0 is
    // therefore still a real change of the slider.
    v->m_slider[0]->SetValue(9);
    EXPECT_FLOAT_EQ(Sound().GetVolume(ST::BGM), 0.51f) << "no change while the window opens";
    Until([v] { return v->m_step == SettingVolumeProc::STEP::IDLE; }, 30);
    v->m_slider[0]->SetValue(0);
    v->m_slider[1]->SetValue(10);
    EXPECT_FLOAT_EQ(Sound().GetVolume(ST::BGM), 0.0f);
    // The music slider drives both music channels, so the second must follow the first.
    EXPECT_FLOAT_EQ(Sound().GetVolume(ST::BGM_2), 0.0f);
    EXPECT_FLOAT_EQ(Sound().GetVolume(ST::SE), 1.0f);
    EXPECT_EQ(v->m_NumText[0]->GetText(), "0");
    EXPECT_EQ(v->m_NumText[1]->GetText(), "10");
}

TEST_F(SettingWindowsTest, ResetGivesTheDefaultVolumesEvenWhenTheSlidersAlreadyStandThere) {
    // Stored volumes between steps: the sliders show 7, 10 and 10 already.
    Sound().SetVolume(ST::BGM, 0.75f);
    Sound().SetVolume(ST::SE, 1.0f);
    Sound().SetVolume(ST::VOICE, 1.0f);
    SettingVolumeProc* v = Open<SettingVolumeProc>();
    ASSERT_NE(v, nullptr);
    Until([v] { return v->m_step == SettingVolumeProc::STEP::IDLE; }, 30);
    Tap(&v->GetObject(), "Window/ResetBtn");
    // The slider already stood at 7, so putting it there again moves nothing. The volume must
    // still go from 0.75 to 0.71, so the reset cannot depend on the slider having changed.
    EXPECT_FLOAT_EQ(Sound().GetVolume(ST::BGM), 0.71f);
    // From anywhere else as well.
    v->m_slider[0]->SetValue(2);
    v->m_slider[1]->SetValue(3);
    v->m_slider[2]->SetValue(0);
    v->OnTouchReset();
    EXPECT_FLOAT_EQ(v->m_slider[0]->GetValue(), 7);
    EXPECT_FLOAT_EQ(v->m_slider[1]->GetValue(), 10);
    EXPECT_FLOAT_EQ(v->m_slider[2]->GetValue(), 10);
    EXPECT_FLOAT_EQ(Sound().GetVolume(ST::BGM), 0.71f);
    EXPECT_FLOAT_EQ(Sound().GetVolume(ST::BGM_2), 0.71f);
    EXPECT_FLOAT_EQ(Sound().GetVolume(ST::SE), 1.0f);
    EXPECT_FLOAT_EQ(Sound().GetVolume(ST::VOICE), 1.0f);
}

TEST_F(SettingWindowsTest, DraggingASliderToItsEndsGivesSilenceAndFullAndClosingStoresThem) {
    // Step 3, so that the drag to the right end has something to change.
    Sound().SetVolume(ST::VOICE, 0.31f);
    SettingVolumeProc* v = Open<SettingVolumeProc>();
    ASSERT_NE(v, nullptr);
    Until([v] { return v->m_step == SettingVolumeProc::STEP::IDLE; }, 30);
    // A finger pressed on the music slider and pulled far past its left end, then on the voice
    // slider far past its right end.
    for (const auto& [slider, dx] : {std::pair{0, -2000.0f}, std::pair{2, 2000.0f}}) {
        // Widget rectangles are in layout coordinates while touches are queued in screen
        // coordinates, hence the conversion of each point.
        const Vec2 c = world().GetUi().GetWorldRect(v->m_slider[slider]->GetObject()).Center();
        world().GetInput().QueueTouch(1, Input::Phase::Began,
                                      world().GetScreen().LayoutToScreen(c));
        // One frame per phase, so press, move and release are handled one after another. The press
        // has to land on the slider, because the finger is far outside it for the rest of the
        // drag.
        Frames(1);
        world().GetInput().QueueTouch(1, Input::Phase::Moved,
                                      world().GetScreen().LayoutToScreen({c.x + dx, c.y}));
        Frames(1);
        world().GetInput().QueueTouch(1, Input::Phase::Ended,
                                      world().GetScreen().LayoutToScreen({c.x + dx, c.y}));
        Frames(1);
    }
    EXPECT_FLOAT_EQ(v->m_slider[0]->GetValue(), 0);
    EXPECT_FLOAT_EQ(v->m_slider[2]->GetValue(), 10);
    EXPECT_FLOAT_EQ(Sound().GetVolume(ST::BGM), 0.0f);
    EXPECT_FLOAT_EQ(Sound().GetVolume(ST::VOICE), 1.0f);

    Tap(&v->GetObject(), "Window/CloseBtn");
    EXPECT_EQ(v->m_step, SettingVolumeProc::STEP::HIDE_WAIT);
    // Read straight after the tap, while the window is still hiding, so the volumes must be
    // written as closing starts. The number in the key is the slider's index, and the value is the
    // volume, not the step: full voice is stored as 1.0, not 10.
    const nlohmann::json* bgm = Stored(SaveStore::kDefaultFile, "VOLUME_SETTING_0");
    const nlohmann::json* voice = Stored(SaveStore::kDefaultFile, "VOLUME_SETTING_2");
    ASSERT_NE(bgm, nullptr);
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(bgm->get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(voice->get<float>(), 1.0f);
    Until([v] { return v->IsDone(); }, 30);
}

// ---- brightness

TEST_F(SettingWindowsTest, PatchGreysFollowTheStep) {
    struct Case {
        float step;
        float grey[3];
    };
    // Each step adds 0.0065 to every patch. Patch 0 is -0.013 at step 1, reaches 0 at step 3, and
    // is 12 x 0.0065 = 0.078 at step 15. The function may go below zero; the next test shows the
    // image held at black.
    const Case cases[] = {
        {1, {-0.013f, 0.0341f, 0.4492f}},
        {3, {0.0f, 0.0471f, 0.4622f}},
        {4, {0.0065f, 0.0536f, 0.4687f}},
        {15, {0.078f, 0.1251f, 0.5402f}},
    };
    for (const Case& c : cases) {
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << c.step << " patch " << i);
            EXPECT_NEAR(DisplayBrightnessSettingProc::GetPatchGrey(i, c.step), c.grey[i], 1e-6);
        }
    }
}

TEST_F(SettingWindowsTest, TheBrightnessSliderReactsOnceOpenAndClosingStoresTheStep) {
    Settings().SetDispBrightness(1);
    // A camera on screen with its light, lit at step 1.
    Object* camera = world().CreateObject("Camera");
    // The light is in place before the CameraSetting is added, because its intensity is checked
    // right after that with no frame run in between.
    Light* light = world().CreateObject("Light", camera)->AddComponent<Light>();
    camera->AddComponent<CameraSetting>();
    EXPECT_NEAR(light->m_intensity, 0.13f, 1e-6);
    DisplayBrightnessSettingProc* b = Open<DisplayBrightnessSettingProc>();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->m_slider->GetValue(), 1);
    // Locked while the window opens and again from the moment it closes.
    EXPECT_FALSE(b->m_slider->m_interactable);
    // Patch 0 would be below black at step 1: it shows black.
    EXPECT_FLOAT_EQ(b->m_Images[0]->m_color.r, 0.0f);
    EXPECT_FLOAT_EQ(b->m_Images[0]->m_color.a, 1.0f);
    EXPECT_NEAR(b->m_Images[2]->m_color.g, 0.4492f, 1e-6);
    Until([b] { return b->m_step == DisplayBrightnessSettingProc::STEP::IDLE; }, 30);
    EXPECT_TRUE(b->m_slider->m_interactable);

    // Moving the slider only previews: the patches change at once, the stored setting stays at 1
    // until the window closes.
    b->m_slider->SetValue(15);
    EXPECT_NEAR(b->m_Images[0]->m_color.r, 0.078f, 1e-6);
    EXPECT_EQ(Settings().GetDispBrightness(), 1) << "the step is taken on closing";
    b->OnTouchCloseBtn();
    EXPECT_EQ(Settings().GetDispBrightness(), 15);
    EXPECT_FALSE(b->m_slider->m_interactable);
    // The patches vanish as soon as closing starts, before the window is done.
    for (const Image* i : b->m_Images) EXPECT_FLOAT_EQ(i->m_color.a, 0.0f);
    const nlohmann::json* stored = Stored(SaveStore::kDefaultFile, "m_BrightressNum");
    ASSERT_NE(stored, nullptr) << "the chosen step is saved when the window closes";
    EXPECT_EQ(stored->get<int>(), 15);
    EXPECT_NEAR(light->m_intensity, 3.77f, 1e-5) << "the light on screen follows at once";
    Until([b] { return b->IsDone(); }, 30);
}

// ---- camera

TEST_F(SettingWindowsTest, CameraTextsShowTheSettingsAndClosingSavesThem) {
    // Only one of the two directions is reversed, so texts or flags mixed up between X and Y would
    // show.
    Settings().SetCameraXreverse(true);
    CameraSettingCanvas* c = Open<CameraSettingCanvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_settingXtext->GetText(), "◆横方向の視点操作【現在の設定：反転】");
    EXPECT_EQ(c->m_settingYtext->GetText(), "◆縦方向の視点操作【現在の設定：通常】");
    c->OnTouchYsettingBtn(1);
    EXPECT_FALSE(Settings().IsCameraYreverse()) << "no change while the window opens";
    Until([c] { return c->m_step == CameraSettingCanvas::STEP::IDLE; }, 30);

    // Both flags are flipped from where they stood, so each tap has to cause a change. The
    // settings in memory and the texts follow at once, while the store waits for the close.
    Tap(&c->GetObject(), "Window/XNormalBtn");
    Tap(&c->GetObject(), "Window/YReverseBtn");
    EXPECT_FALSE(Settings().IsCameraXreverse());
    EXPECT_TRUE(Settings().IsCameraYreverse());
    EXPECT_EQ(c->m_settingXtext->GetText(), "◆横方向の視点操作【現在の設定：通常】");
    EXPECT_EQ(c->m_settingYtext->GetText(), "◆縦方向の視点操作【現在の設定：反転】");
    EXPECT_EQ(Stored("savedata10.es3", "m_isCameraYreverse"), nullptr) << "saved only once closed";

    Tap(&c->GetObject(), "Window/CloseBtn");
    EXPECT_EQ(c->m_step, CameraSettingCanvas::STEP::CLOSE_WAIT);
    Until([c] { return c->IsDone(); }, 30);
    const nlohmann::json* x = Stored("savedata10.es3", "m_isCameraXreverse");
    const nlohmann::json* y = Stored("savedata10.es3", "m_isCameraYreverse");
    // X ends at its unreversed value, and false must be written too rather than left out.
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_FALSE(x->get<bool>());
    EXPECT_TRUE(y->get<bool>());
}

}  // namespace
