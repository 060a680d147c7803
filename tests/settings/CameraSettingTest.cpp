// The brightness light on a small scene of its own (tests/fixtures/settings/scenes/
// camera_light.json): a camera that follows the player, a fixed camera that is off at first, a
// holder whose first child carries no light, and one with no child at all.
#include <gtest/gtest.h>

#include <memory>

#include "data/SettingData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/World.h"
#include "scenes/GameBoot.h"
#include "settings/CameraSetting.h"
#include "util/Util.h"

namespace {

class CameraSettingTest : public ::testing::Test {
  protected:
    std::unique_ptr<World> world;

    void SetUp() override {
        world = std::make_unique<World>(SHINDO7_TEST_FIXTURES "/settings");
        GameBoot::RegisterComponents();
        GameBoot::CreateGameDataObject(*world);
        ASSERT_TRUE(world->LoadScene("camera_light"));
        world->Tick();
        for (const auto& e : world->GetErrors()) ADD_FAILURE() << e;
    }
    void TearDown() override { world.reset(); }

    Light& LightAt(const std::string& path) { return *world->Find(path)->GetComponent<Light>(); }
    SettingData& Settings() { return *Util::GetSettingData(); }
    // The camera switched off and on again, as the cabin does when it changes views.
    void Reenable(const std::string& path) {
        world->Find(path)->SetActive(false);
        world->Find(path)->SetActive(true);
    }
};

TEST_F(CameraSettingTest, SwitchingACameraOnLightsItFromTheStoredStep) {
    // At the default step the following camera's light is dimmed to the base brightness.
    EXPECT_FLOAT_EQ(LightAt("PlayerCamera/PlayerLight").m_intensity, 0.65f);
    EXPECT_FLOAT_EQ(LightAt("DoorCamera/DoorLight").m_intensity, 1.0f)
        << "an inactive camera is left alone";

    struct Case {
        int32_t step;
        float ratio, moving, fixed;
    };
    const Case cases[] = {
        {3, 1.0f, 0.65f, 1.0f},
        {15, 5.8f, 3.77f, 1.48f},
        {1, 0.2f, 0.13f, 0.92f},
        {5, 1.8f, 1.17f, 1.08f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Settings().SetDispBrightness(c.step);
        EXPECT_NEAR(Settings().GetDispBrightnessRatio(), c.ratio, 1e-5);
        Reenable("PlayerCamera");
        Reenable("DoorCamera");
        EXPECT_NEAR(LightAt("PlayerCamera/PlayerLight").m_intensity, c.moving, 1e-5);
        EXPECT_NEAR(LightAt("DoorCamera/DoorLight").m_intensity, c.fixed, 1e-5);
    }
}

TEST_F(CameraSettingTest, ANumberBelowNinetyNineIsTakenAsTheRatioItself) {
    auto* moving = world->Find("PlayerCamera")->GetComponent<CameraSetting>();
    auto* fixed = world->Find("DoorCamera")->GetComponent<CameraSetting>();
    moving->SetUpBrightness(2);
    fixed->SetUpBrightness(2);
    EXPECT_NEAR(LightAt("PlayerCamera/PlayerLight").m_intensity, 1.3f, 1e-6);
    EXPECT_NEAR(LightAt("DoorCamera/DoorLight").m_intensity, 1.1f, 1e-6);
    // 99 already asks for the stored step.
    Settings().SetDispBrightness(15);
    moving->SetUpBrightness(99);
    EXPECT_NEAR(LightAt("PlayerCamera/PlayerLight").m_intensity, 3.77f, 1e-5);
    // A light is never given less than darkness.
    moving->SetUpBrightness(-4);
    EXPECT_FLOAT_EQ(LightAt("PlayerCamera/PlayerLight").m_intensity, 0.0f);
}

TEST_F(CameraSettingTest, OnlyTheFirstChildsLightIsTouched) {
    EXPECT_FLOAT_EQ(LightAt("LampHolder/Lamp").m_intensity, 1.0f);
    world->Find("Bare")->GetComponent<CameraSetting>()->SetUpBrightness(100);
    EXPECT_FLOAT_EQ(LightAt("LampHolder/Lamp").m_intensity, 1.0f);
}

TEST_F(CameraSettingTest, RelightingTheSceneReachesOnlyTheCamerasThatAreOn) {
    Settings().SetDispBrightness(15);
    CameraSetting::SetUpBrightnessAll(*world);
    EXPECT_NEAR(LightAt("PlayerCamera/PlayerLight").m_intensity, 3.77f, 1e-5);
    EXPECT_FLOAT_EQ(LightAt("DoorCamera/DoorLight").m_intensity, 1.0f);
    world->Find("DoorCamera")->SetActive(true);
    EXPECT_NEAR(LightAt("DoorCamera/DoorLight").m_intensity, 1.48f, 1e-5);
}

}  // namespace
