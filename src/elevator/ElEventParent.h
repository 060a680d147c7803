#pragma once
// Base of the self-running event sequences the dispatcher waits for: each runs its own
// frame-counted steps and raises m_isDone when it has finished. The derived sequences find the
// cabin view, the player input and the novel player when they are created.
#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class ElevatorManager;
class Object;
class Player3DInput;
class ZnNovelMain;

class ElEventParent : public Component {
  public:
    static constexpr const char* MAIN_OBJ_NAME = "GameMainObj";

    bool m_isDone = false;
    Ref<Object> m_mainProc;  // the scene's top object, which carries the driver
    int32_t m_step = 0;
    int32_t m_counter = 0;
    // What a sequence asks of the turn loop's driver: the phone's screen and its open button,
    // and the cabin back to its plain condition. The dispatcher wires these when it creates the
    // sequence.
    std::function<void(bool ui, bool btn)> m_onSumahoUiEnable;
    std::function<void()> m_onInitRoomCondition;

    void SetUp();
    bool IsDone() const { return m_isDone; }
    void DestroyObj();

  protected:
    void Awake() override;
    ElevatorManager* Elevator() const;
    Player3DInput* Input3d() const;
    ZnNovelMain* Novel() const;
    // Starts an opening scene by its number.
    void StartOpening(int32_t number);
    bool IsNovelOver() const;
    // Counts a frame and answers true on the frame the count exceeds n (then restarts it).
    bool WaitOver(int32_t n);
    void NextStep(int32_t step);
};
