#pragma once
// The small window with the two skip options: skip unread scenes too, and stop skipping at a
// scene's last message. Opened by the settings screen and by the new-game set-up (which first
// relabels its close button "次へ"); saves the settings when it has closed.
#include <cstdint>
#include <string>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class CommonWindowScaleDisp;
class SettingData;
class Text;

class NovelSettingCanvas : public Component {
    SHINDO7_COMPONENT(NovelSettingCanvas)
  public:
    enum class STEP : int32_t { DISP_WAIT = 0, IDLE = 1, CLOSE_WAIT = 2, DONE = 3 };
    static constexpr const char* RESOURCE = "prefab/setting/NovelSettingCanvas";
    static constexpr const char* OBJECT_NAME = "NovelSettingCanvas";

    STEP m_step = STEP::DISP_WAIT;

    // Creates the window under the scene's top object; nullptr when its resource is broken.
    static NovelSettingCanvas* Create();

    void OnTouchKirikaeAllSkipBtn();
    void OnTouchKirikaeLastSkipBtn();
    void OnTouchCloseBtn();
    bool IsDone() const { return m_step == STEP::DONE; }
    void DestroyObj();
    void CloseBtnTextChange(const std::string& text);
    const std::string& GetAllSkipText() const;
    const std::string& GetLastSkipText() const;

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    CommonWindowScaleDisp* window_ = nullptr;
    Text* allSkipText_ = nullptr;
    Text* lastSkipText_ = nullptr;
    Text* closeText_ = nullptr;
    SettingData* Settings() const;
    void RefreshTexts();
    static void PlaySelect();
};

SHINDO7_ENUM_NAMES(NovelSettingCanvas::STEP, "DISP_WAIT", "IDLE", "CLOSE_WAIT", "DONE");
