#pragma once
// The camera control window: whether dragging across the cabin view turns the view the way the
// finger goes or the other way, for each direction. Saves the settings when it has closed.
#include <array>
#include <cstdint>
#include <string>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class CommonWindowScaleDisp;
class Image;
class SettingData;
class Text;

class CameraSettingCanvas : public Component {
    SHINDO7_COMPONENT(CameraSettingCanvas)
  public:
    enum class STEP : int32_t { DISP_WAIT = 0, IDLE = 1, CLOSE_WAIT = 2, DONE = 3 };
    static constexpr const char* RESOURCE = "prefab/setting/CameraSettingCanvas";
    static constexpr const char* OBJECT_NAME = "CameraSettingCanvas";

    CommonWindowScaleDisp* m_scaleDisp = nullptr;
    SettingData* m_settingData = nullptr;
    Text* m_settingXtext = nullptr;
    Text* m_settingYtext = nullptr;
    Text* m_CloseBtnText = nullptr;
    // The two choices of each direction, normal then reversed; the chosen one is lit.
    std::array<Image*, 2> m_XBtnImg{};
    std::array<Image*, 2> m_YBtnImg{};
    STEP m_step = STEP::DISP_WAIT;

    // 0 normal, 1 reversed.
    void OnTouchXsettingBtn(int32_t num);
    void OnTouchYsettingBtn(int32_t num);
    void OnTouchCloseBtn();
    bool IsDone() const { return m_step == STEP::DONE; }
    void DestroyObj();
    void CloseBtnTextChange(const std::string& text);

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void RefreshTexts();
};

SHINDO7_ENUM_NAMES(CameraSettingCanvas::STEP, "DISP_WAIT", "IDLE", "CLOSE_WAIT", "DONE");
