/*
 * Declares the filter window as a component with a four-step life, DISP_START, IDLE, CLOSE_START
 * and DONE, which its Update advances and its touch handlers obey. The filter itself is not held
 * here; only the panel's position, its buttons and one colour are.
 */
#pragma once
// The skill screen's filter window: status buttons and type toggles over the saved filter.
#include <array>
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Canvas;
class Object;
class Image;

class SkillSortProc : public Component {
    SHINDO7_COMPONENT(SkillSortProc)
  public:
    enum class STEP : int32_t { DISP_START = 0, IDLE = 1, CLOSE_START = 2, DONE = 3 };
    static constexpr float Y_START_POSITION = -955.0f;  // y up: below the screen
    static constexpr float Y_END_POSITION = -140.0f;
    static constexpr float ADD_Y_NUM = 50.0f;
    static constexpr int32_t JOUKYOU_NUM = 5;
    static constexpr int32_t TYPE_NUM = 5;

    STEP m_step = STEP::DISP_START;
    // The slide's own record of the height. SetPanel must be the one to change it, so that it
    // stays in step with the panel's transform.
    float m_y = Y_START_POSITION;
    Object* m_panel = nullptr;
    Canvas* m_canvasGroup = nullptr;
    std::array<Image*, JOUKYOU_NUM> m_JoukyouBtns{};
    std::array<Image*, TYPE_NUM> m_SkillBtns{};
    Color m_normalColor;

    void OnTouchJoukyou(int32_t joukyou);
    void OnTouchSkill(int32_t num);
    void OnTouchReset();
    void OnTouchClose();
    bool IsDone() const { return m_step == STEP::DONE; }
    void DispUpdate();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SetPanel(float y, float alpha);
};

SHINDO7_ENUM_NAMES(SkillSortProc::STEP, "DISP_START", "IDLE", "CLOSE_START", "DONE");
