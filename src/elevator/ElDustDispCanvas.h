#pragma once
// The dust in the air: a large dust image drifting slowly from side to side over the view.
#include <cstdint>

#include "platform/engine/Component.h"

class ElDustDispCanvas : public Component {
    SHINDO7_COMPONENT(ElDustDispCanvas)
  public:
    static constexpr const char* RESOURCE = "prefab/elevator/DustCanvas";
    static constexpr float MOVE_NUM = 0.1f;
    static constexpr int32_t MOVE_TICKS = 200;  // 20 units each way
    static constexpr float START_OFFSET = -10.0f;

    float m_startX = 0;
    int32_t m_nMoveCount = 0;  // moves made in the present direction
    int32_t m_nPosition = 0;   // moves to the right of the start, net
    bool m_isRight = true;
    int32_t m_frameCounter = 0;

    float GetX() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    float* m_x = nullptr;
};
