#pragma once
// The novel player: the only way the game plays a story scene. It starts a scene by label, hands
// the scenario the player's names and per-scene texts, applies the volumes and the skip
// settings, reports when the scene is over (callers poll IsBusy), saves the common data after
// each scene and offers the scenario the commands that act on the game.
//
// It sits on the object "ZnNovelObj" (prefab/ZnNovelObj) next to the scenario engine and the
// novel display. Parts of the elevator scene that the scenario reaches (camera, fire smoke, the
// player's light, the phone, the push notices) are called through SceneHooks, which the scene
// that owns them fills in while it lives; an empty hook does nothing, like an absent object.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/SettingData.h"
#include "definitions/NovelDef.h"
#include "definitions/ParamDef.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/vn/VnEngine.h"

class Button;
class Canvas;
class CommonBlackMask;
class Object;
class Text;

class ZnNovelMain : public Component, private VnAudioSink {
    SHINDO7_COMPONENT(ZnNovelMain)
  public:
    enum class STEP : int32_t { BOOT = 0, IDLE = 1, PLAYING = 2 };
    using SKIP_STATUS = SettingData::SKIP_STATUS;
    using NOVEL_SELECT_KIND = NovelDef::NOVEL_SELECT_KIND;
    using NOVEL_SELECT_ANSWER = NovelDef::NOVEL_SELECT_ANSWER;

    static constexpr int32_t EXC_MESSAGE_MAX = 3;
    // Lines a generic text scene can show; the scene sheet has this many line slots.
    static constexpr int32_t HANYOU_LINE_MAX = 15;
    static constexpr int32_t BLACK_MASK_SORT_ORDER = 18;
    static constexpr const char* TAG = "ZnNovelObj";

    // What the scenario reaches outside the novel object: the scene's driver, its cabin view and
    // its phone. The driver of the scene this player sits in wires these when it starts (the
    // elevator's, for instance); they end with this player. An unwired one does nothing.
    struct SceneHooks {
        std::function<void(bool on, bool soon)> KajiEff;             // the smoke overlay
        std::function<void()> MainProcDestroyBlackMask;              // the driver's black mask
        std::function<void(bool enable, bool flag)> SumahoUiEnable;  // the phone and its button
        std::function<void(int32_t number)> CameraChange;            // the cabin's camera
        std::function<void(bool enable)> EnableYumeNoNakaCollider;   // the dream corridor's wall
        // Switches the player's light; answers false when the scene has no player's light.
        std::function<bool(bool on)> PlayerLightOnOff;
        std::function<void()> StatusBarUpdate;  // the phone's status bar
    };
    SceneHooks m_sceneHooks;

    // ---- fields
    Ref<Object> m_enableObj;            // the novel display
    std::vector<Button*> m_skipBtn;     // interactable only while skipping is on
    std::vector<Text*> m_SkipBtnLavel;  // the skip speed
    std::vector<Button*> m_skipOnOffBtn;
    std::vector<Text*> m_SkipOnOffBtnLavel;  // "SkipOn" / "SkipOff"
    Canvas* m_Ui = nullptr;  // the display's canvas, whose sort order callers change
    int32_t m_nDefultSortOrder = 0;
    Ref<Object> m_statusbarMask;
    bool m_isKajiEffHide = false;
    STEP m_step = STEP::BOOT;
    std::vector<NovelDef::REPORT_DATA> m_ReportData;
    std::vector<NovelDef::HANYOU_DATA> m_HanyouTexts;
    NOVEL_SELECT_KIND m_selectKind = NOVEL_SELECT_KIND::NONE;
    NOVEL_SELECT_ANSWER m_Answer = NOVEL_SELECT_ANSWER::SELECT_NONE;
    Ref<CommonBlackMask> m_blackMask;

    // ---- operations
    void StartNovel(const std::string& labelName);
    void StartNovel(const ParamDef::NOVEL_READ_DATA& data);
    void SetUpHanyouText(const std::vector<NovelDef::HANYOU_DATA>& data,
                         const std::vector<NovelDef::REPORT_DATA>& reportData = {});
    bool IsBusy() const { return m_step != STEP::IDLE; }
    bool IsEndNovle() const;
    bool IsWaitBootLoading() const;
    void SetSortOrder(int32_t order);
    void ResetSortOrder() { SetSortOrder(m_nDefultSortOrder); }
    int32_t GetSortOrder() const;
    void ZnNovelObjEnable(bool enable);
    void ParamSet(const std::string& name, bool value);
    void ParamSet(const std::string& name, int32_t value);
    void ParamSet(const std::string& name, const std::string& value);
    void ParamSet(const std::string& name, const char* value) {
        ParamSet(name, std::string(value));
    }
    void ExcMessageSet(int32_t num, const std::string& message);
    void ExcMessageInit();
    void InitSelectData();
    NOVEL_SELECT_KIND GetSelectKind() const { return m_selectKind; }
    NOVEL_SELECT_ANSWER GetSelectAnswer() const { return m_Answer; }
    void DestroyBlackMask();
    void OnTouchSkipBtn();
    void OnTouchSkipOnOffBtn();
    // The engine, found once on this object.
    VnEngine* Engine();
    const VnEngine* Engine() const;

    // Any novel player in the world is booting or playing (the runner's `novel-idle`).
    static bool IsAnyBusy();
    // The novel player of the scene: the one on the object tagged "ZnNovelObj", created from
    // its resource when there is none. nullptr when the resource is broken (reported).
    static ZnNovelMain* Get();

    // The scenario commands, by name, with the defaults of their two arguments; used by the
    // scenario checker too.
    struct CommandInfo {
        const char* name;
        const char* default3;
        const char* default4;
        bool arg3Numeric;  // the argument must be a decimal number
        bool arg4Numeric;
        int32_t maxArgs;  // how many of the two arguments it reads
    };
    static const std::vector<CommandInfo>& GetCommandTable();
    // A strict decimal number ("12", "-3"); false for anything else.
    static bool ParseDecimal(const std::string& text, int32_t& out);

    template <class V>
    void VisitFields(V& v) {
        v("m_nDefultSortOrder", m_nDefultSortOrder);
        v("m_isKajiEffHide", m_isKajiEffHide);
        v("m_step", m_step);
        v("m_selectKind", m_selectKind);
        v("m_Answer", m_Answer);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    VnEngineComponent* engine_ = nullptr;

    void Init();
    void ApplySettings();
    void ApplySkipSpeed();
    void ApplySkipSwitch();
    void RegisterCommands();
    void RunCommand(const std::string& name, const std::string& arg3, const std::string& arg4);
    SettingData* Settings() const;
    void StatusBarUpdate();

    // The scenario's own music, effects and voices go to the sound manager.
    void PlayBgm(const std::string& name, float volume) override;
    void StopBgm(int32_t fadeFrames) override;
    void PlaySe(const std::string& name, float volume) override;
    void PlayVoice(const std::string& name, float volume) override;
};

SHINDO7_ENUM_NAMES(ZnNovelMain::STEP, "BOOT", "IDLE", "PLAYING");

// The runner's debug calls onto the novel player ("ZnNovelMain.StartNovel LABEL", ...), the
// `novel` dump and the record ZnNovelReadedData.
void RegisterNovelDebugCalls();
