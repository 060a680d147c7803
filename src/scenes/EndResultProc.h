#pragma once
// The result screen: when the run ended (rescue or death), the final life and cognition, the
// level, and a score with its rank, revealed one after the other; then the next, notebook and
// share buttons. Opening it records the clear and the skills that may be carried into later
// runs, and saves. After a death on EASY or NORMAL the next button asks whether to continue:
// yes restores the run (life, battery, food and water) and goes back into the elevator.
#include <array>
#include <cstdint>
#include <string>

#include "data/GameData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "scenes/ResultAlphabettDisp.h"
#include "util/EnumNames.h"

class Button;
class CommonPopUpWindow;
class CommonWindowScaleDisp;
class ItemData;
class Object;
class ScenarioData;
class TetyouCanvasProc;
class Text;

class EndResultProc : public Component {
    SHINDO7_COMPONENT(EndResultProc)
  public:
    enum class STEP : int32_t {
        SCENE_LOADER_WAIT = 0,
        WAIT_00 = 1,
        CANVAS_WAIT = 2,
        WAIT_01 = 3,
        WAIT_02 = 4,
        WAIT_03 = 5,
        IDLE = 6,
        TETYOU_WAIT = 7,
        WAIT_SCREEN_SHOT = 8,
        SCENE_CHANGE_WAIT = 9,
        CONTENUE_POP_UP_WAIT = 10,
    };
    using RANK = ResultAlphabettDisp::ALPHABETT_KIND;
    using GAME_LEVEL = GameData::GAME_LEVEL;

    static constexpr int32_t WAIT_00_FRAME = 60;
    static constexpr int32_t RANK_DISP_WAIT_FRAME = 90;
    static constexpr int32_t BTN_DISP_WAIT_FRAME = 180;
    static constexpr int32_t SCREEN_SHOT_WAIT_FRAME = 30;
    // What a continued run starts with: the battery, and drinking water and food.
    static constexpr int32_t CONTENUE_BATTERY = 70;
    static constexpr std::array<int32_t, 7> CONTENUE_ITEMS = {1, 1, 2, 29, 29, 33, 42};

    // The score of a run as it ended, and its rank.
    static int32_t CalcScore(const GameData& g);
    static RANK GetRank(int32_t score);
    // Whether a death on this level may be continued.
    static bool IsContenueLevel(GAME_LEVEL level);
    // Puts a run that ended in death back on its feet to continue it in the elevator. Nothing is
    // saved: the elevator saves as it starts.
    static void SetUpContenueData(GameData& g, ItemData* items, ScenarioData* scenario);

    STEP m_step = STEP::SCENE_LOADER_WAIT;
    int32_t m_nWaitCounter = 0;
    GameData* m_gameData = nullptr;
    CommonWindowScaleDisp* m_canvasScale = nullptr;
    Text* m_TimeTitleText = nullptr;
    Text* m_TimeText = nullptr;
    Text* m_SeimeiText = nullptr;
    Text* m_NintidoText = nullptr;
    Object* m_endSetumeiText = nullptr;
    Text* m_LevelText = nullptr;
    Object* m_nextBtn = nullptr;
    Object* m_tetyouBtn = nullptr;
    Object* m_shareBtn = nullptr;
    ResultAlphabettDisp* m_alphaBett = nullptr;
    Ref<TetyouCanvasProc> m_tetyouCanvasProc;
    Ref<CommonPopUpWindow> m_popup;
    // Where the captured screen goes, between the capture and the share.
    std::string m_shotPath;
    int32_t m_nScore = 0;
    // The continue question has been answered (the run restored or left); a second answer does
    // nothing.
    bool m_isContenueAnswered = false;

    void OnTouchNextBtn();
    void OnTouchTetyouBtn();
    void OnTouchShareBtn();
    static EndResultProc* Get();

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
        v("m_nWaitCounter", m_nWaitCounter);
        v("m_nScore", m_nScore);
        v("m_isContenueAnswered", m_isContenueAnswered);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void SetUpPanel();
    void StepContenuePopUp();
    bool Count(int32_t n) { return ++m_nWaitCounter > n; }
};

SHINDO7_ENUM_NAMES(EndResultProc::STEP, "SCENE_LOADER_WAIT", "WAIT_00", "CANVAS_WAIT", "WAIT_01",
                   "WAIT_02", "WAIT_03", "IDLE", "TETYOU_WAIT", "WAIT_SCREEN_SHOT",
                   "SCENE_CHANGE_WAIT", "CONTENUE_POP_UP_WAIT");
