#pragma once
// The status bar's battery: the percentage, the remaining-charge bar whose height follows the
// charge, and below 4 % one of three nearly-empty pictures in place of the bar.
#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

class Image;
class RectTransform;
class Text;

class BatteryDisp : public Component {
    SHINDO7_COMPONENT(BatteryDisp)
  public:
    static constexpr float DEFALUT_REMAIN_HEIGHT = 48.0f;
    static constexpr float MAX_BORDER_PER_NUM = 90.0f;
    static constexpr int32_t MIN_BORDER_PER_NUM_00 = 3;
    static constexpr int32_t MIN_BORDER_PER_NUM_01 = 2;
    static constexpr int32_t MIN_BORDER_PER_NUM_02 = 1;
    // The icon's own picture, put back when the charge climbs to 4 % again.
    static constexpr const char* BATTERY_SPRITE = "images/ui/battery";
    static constexpr std::array<const char*, 3> LOW_SPRITES{
        "images/ui/battery_low_0", "images/ui/battery_low_1", "images/ui/battery_low_2"};

    Image* m_icon = nullptr;
    std::array<std::string, 3> m_batteriIcon{LOW_SPRITES[0], LOW_SPRITES[1], LOW_SPRITES[2]};
    RectTransform* m_RemainObj = nullptr;
    Text* m_perText = nullptr;

    void UpdateBatteryDisp();
    void SetBatteryPerNum(int32_t per);
    // The bar's height for a charge: 48 at 90 %, in proportion elsewhere.
    static float GetRemainHeight(int32_t per);

  protected:
    void Awake() override;
};
