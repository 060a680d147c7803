#pragma once
// Fades one graphic (an image, or else a text) in or out, keeping its own colour and changing
// only its alpha; 10 frames at normal speed, n times longer with a slow-down of n.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Graphic;
class Image;
class Text;

class CommonImgAlphaDisp : public Component {
    SHINDO7_COMPONENT(CommonImgAlphaDisp)
  public:
    enum class STATUS : int32_t { IDLE = 0, DISP_START = 1, DISP_END = 2 };
    static constexpr float ADD_SCALE_NUM = 0.1f;
    static constexpr int32_t DISP_FRAME = 10;

    STATUS m_status = STATUS::IDLE;
    Image* m_img = nullptr;
    Text* m_text = nullptr;
    int32_t m_nCounter = 0;
    Color m_motoColor;
    int32_t m_SpeedDownNum = 0;

    void LoadLayout(LayoutReader& reader) override;

    void SetDispStart();
    void SetDispEnd();
    bool IsFinish() const { return m_status == STATUS::IDLE; }
    void SkipDisp();
    void SkipHide();
    void SpeedDown(int32_t num) { m_SpeedDownNum = num; }
    void SetAlpha(float alpha);

  protected:
    void Awake() override;
    void Update() override;

  private:
    Graphic* Target() const;
};

SHINDO7_ENUM_NAMES(CommonImgAlphaDisp::STATUS, "IDLE", "DISP_START", "DISP_END");
