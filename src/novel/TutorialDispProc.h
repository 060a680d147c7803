#pragma once
// A tutorial sequence: the first time the player meets a control, a few tutorial scenes explain
// it while red frames point at the control. Each sequence is named by the event flag that
// records it was seen, so it plays once per run; asked again, it is done at once.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/GameData.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Object;
class ZnNovelMain;

class TutorialDispProc : public Component {
    SHINDO7_COMPONENT(TutorialDispProc)
  public:
    enum class STEP : int32_t { DISP = 0, DONE = 1 };
    enum class RED_WAKU_NAME : int32_t {
        SAKEBU_BTN = 0,
        SUMAHO_BTN = 1,
        BATTERY = 2,
        ACTION_BTN = 3,
        ITEM_BTN = 4,
        SKILL_BTN = 5,
        REST_BTN = 6,
        KEHAI_ICON = 7,
        JUUJI_KEY = 8,
        SUWARU_BTN = 9,
        SUMAHO_SHORTCUT_BTN = 10,
        NUM = 11,
    };
    using EVENT_FLAG = GameData::EVENT_FLAG;
    static constexpr const char* RESOURCE = "prefab/common/TutorialObj";
    static constexpr const char* OBJECT_NAME = "TutorialObj";
    static constexpr int32_t NOVEL_SORT_ORDER = 18;

    // One scene of a sequence and what happens to the red frames just before it.
    struct SEQUENCE_STEP {
        int32_t m_novelNumber = 0;  // the TUTORIAL scene number
        bool m_hideAll = false;     // every frame hidden first ("only" frames, or none)
        std::vector<RED_WAKU_NAME> m_hide;
        std::vector<RED_WAKU_NAME> m_show;
    };

    GameData* m_gameData = nullptr;
    std::vector<Ref<Object>> m_RedWakus;  // by RED_WAKU_NAME
    Ref<ZnNovelMain> m_znNovel;
    STEP m_step = STEP::DONE;
    int32_t m_subStep = 0;
    EVENT_FLAG m_eventFlagKind = EVENT_FLAG::NUM;

    // Instantiates the overlay under the scene's top object and sets it up; it ends at once when
    // the flag is already set.
    static TutorialDispProc* Create(EVENT_FLAG flag);
    // Lines that ask the player to try something (walk, look round) end their scene with the
    // request; the next step waits until this answers true for the scene that asked. Wired by
    // the screen that shows the tutorial; without it every step follows the one before.
    using TryCheck = std::function<bool(int32_t novelNumber)>;
    void SetTryCheck(TryCheck check) { m_tryCheck = std::move(check); }
    bool IsWaitingForTry() const { return m_isWaitingForTry; }
    // The sequence of a flag; empty for a flag that has none.
    static const std::vector<SEQUENCE_STEP>& GetSequence(EVENT_FLAG flag);

    void SetUp(EVENT_FLAG flag);
    bool IsDone() const { return m_step == STEP::DONE; }
    // Puts back the novel canvas's own sort order and removes the overlay.
    void DestroyObj();
    bool IsRedWakuVisible(RED_WAKU_NAME name) const;

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
        v("m_subStep", m_subStep);
        v("m_eventFlagKind", m_eventFlagKind);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    TryCheck m_tryCheck;
    bool m_isWaitingForTry = false;
    void ShowRedWaku(RED_WAKU_NAME name, bool show);
    void HideAllRedWaku();
    void PlayStep(const SEQUENCE_STEP& s);
    ZnNovelMain* Novel(bool create);
};

SHINDO7_ENUM_NAMES(TutorialDispProc::STEP, "DISP", "DONE");
SHINDO7_ENUM_NAMES(TutorialDispProc::RED_WAKU_NAME, "SAKEBU_BTN", "SUMAHO_BTN", "BATTERY",
                   "ACTION_BTN", "ITEM_BTN", "SKILL_BTN", "REST_BTN", "KEHAI_ICON", "JUUJI_KEY",
                   "SUWARU_BTN", "SUMAHO_SHORTCUT_BTN", "NUM");
