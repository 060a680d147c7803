#pragma once
// Opens a window by growing it from nothing while fading it in, and closes it by shrinking and
// fading it out, in a fixed number of frames (10 at normal speed). The window takes no touches
// while it moves. Rich-text labels are hidden while the window scales, so their text is never
// drawn squashed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Canvas;
class Object;
struct Transform;

class CommonWindowScaleDisp : public Component {
    SHINDO7_COMPONENT(CommonWindowScaleDisp)
  public:
    enum class STATUS : int32_t { IDLE = 0, DISP_START = 1, DISP_END = 2 };
    static constexpr float ADD_SCALE_NUM = 0.1f;
    static constexpr int32_t DISP_FRAME = 10;

    STATUS m_status = STATUS::IDLE;
    int32_t m_nCounter = 0;
    Transform* m_transform = nullptr;
    Canvas* m_canvasGroup = nullptr;
    std::vector<Ref<Object>> m_RichText;
    std::vector<std::string> m_RichTextStr;
    bool m_isNoScale = false;
    int32_t m_SpeedUpNum = 0;
    int32_t m_SpeedDownNum = 0;

    void LoadLayout(LayoutReader& reader) override;

    void SetDispStart(bool isNoScale);
    void SetDispEnd();
    bool IsFinish() const { return m_status == STATUS::IDLE; }
    void SetAlpha(float alpha);
    float GetAlpha() const;
    void SpeedUp(int32_t num) { m_SpeedUpNum = num; }
    void SpeedDown(int32_t num) { m_SpeedDownNum = num; }
    // Lets a running animation complete on the next frame (at normal speed).
    void SetDispFinish() { m_nCounter = DISP_FRAME; }
    void DestroyObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_status", m_status);
        v("m_nCounter", m_nCounter);
        v("m_isNoScale", m_isNoScale);
        v("m_SpeedUpNum", m_SpeedUpNum);
        v("m_SpeedDownNum", m_SpeedDownNum);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::vector<std::string> richTextPaths_;
    void SetScale(float s);
    void SetInteractable(bool on);
};

SHINDO7_ENUM_NAMES(CommonWindowScaleDisp::STATUS, "IDLE", "DISP_START", "DISP_END");
