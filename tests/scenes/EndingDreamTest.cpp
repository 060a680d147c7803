// The dream elevator of the ending, walked as a player walks it: the talk with Shikano through
// the doors opens the way out, the cross key's walk to the doors opens the corridor, the walk
// on through its zones (the quake, the voices, the end) sets the dream's end and hands the run
// back to the ending's chain through the loader.
#include "../elevator/ElMainProcWorld.h"
#include "elevator/ElevatorManager.h"
#include "elevator/Player3DInput.h"
#include "scenes/CommonSceneLoader.h"

namespace {
class EndingDreamTest : public ElMainProcWorld {};

TEST_F(EndingDreamTest, TheDreamIsWalkedOutOfTheCabinAndBackToTheEnding) {
    Game().SetPlayStatus(PS::YUME_NO_NAKA);
    Game().SetNowDay(12);
    Flags({F::SYOKAI_ELEVATOR_PANEL_TOUCH, F::SYOKAI_ELEVATOR_DOOR_TOUCH, F::TUTORIAL_SAKEBU,
           F::TUTORIAL_SUMAHO_BTN, F::TUTORIAL_SUMAHO_GAMEN, F::MOVE_3D_TUTORIAL,
           F::HOUKAI_BILL_SYATYOU_KAIWA});
    Restart();
    UntilSettled(20000);
    ElevatorManager& cabin = *ElevatorManager::Get();
    EXPECT_FALSE(cabin.m_YumeNoNakaCollider->IsActiveSelf()) << "no way out before the talk";
    Touch(A::SHIKANO);
    Ticks(5);
    UntilSettled(20000);
    EXPECT_TRUE(Game().IsEventFlag(F::YUME_NO_NAKA_SHIKANO_KAIWA));
    EXPECT_TRUE(cabin.m_YumeNoNakaCollider->IsActiveSelf()) << "the talk's scene opens the way out";

    // Forward on the cross key, pressed again whenever the walk was stopped (the quake takes
    // the controls for a while).
    Player3DInput& input = *Player3DInput::Get();
    const int frames = TicksUntil(
        [&] {
            if (input.m_juujiStatus == Player3DInput::INPUT_JUUJI::NONE) {
                input.InputJuujiKey(Player3DInput::INPUT_JUUJI::UP);
            }
            return Game().IsEventFlag(F::YUME_NO_NAKA_FINISH);
        },
        8000);
    ASSERT_GT(frames, 0) << "the dream's end was never reached on foot";
    EXPECT_TRUE(cabin.m_YumeNoNakaRoukaObj->IsActiveSelf()) << "the corridor opened on the way";
    Object* loader = W().FindWithTag(CommonSceneLoader::TAG);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetComponent<CommonSceneLoader>()->m_nextScene,
              CommonSceneLoader::SCENE::ENDING);
}
}  // namespace
