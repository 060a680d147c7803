#pragma once
// The ending after a rescue: a chain of stories, day cards that jump the calendar on, the dream
// chapter in the office and the elevator, six closing texts about real earthquakes, the credits,
// a last story ten years on, and the result screen. The chain is driven only by event flags,
// each set before its story starts, so a run saved anywhere in it goes on with the next story.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "util/EnumNames.h"

class CommonBlackLargeTitleCanvas;
class CommonDaysTitleCanvas;
class ZnNovelMain;

class EndingMainProc : public Component {
    SHINDO7_COMPONENT(EndingMainProc)
  public:
    enum class STEP : int32_t {
        NONE = 0,
        SCENE_LOADER_WAIT = 1,
        BANDOU_TIME_TEXT_SETUP = 2,
        BANDOU_TIME_TEXT_WAIT = 3,
        NOVEL_START = 4,
        NOVEL_WAIT = 5,
        DAYS_DISP_WAT = 6,
        SCENE_CHANGE_WAIT = 7,
        SETUP_LARGE_TEXT = 8,
        LARGE_TEXT_WAIT = 9,
        LARGE_TEXT_END = 10,
    };
    // What follows the story just started.
    enum class NEXT_STATUS : int32_t {
        NONE = 0,
        RESTART_NOVEL = 1,
        DAYS_DISP = 2,
        GO_TO_OFFICE = 3,
        LARGE_TEXT = 4,
        GO_TO_RESULT = 5,
    };
    using F = GameData::EVENT_FLAG;

    static constexpr int32_t LARGE_TEXT_NUM = 6;
    static constexpr std::array<int32_t, LARGE_TEXT_NUM> LARGE_TEXT_FRAMES = {540, 540, 540,
                                                                              600, 720, 540};
    static constexpr int32_t LARGE_TEXT_FONT_SIZE = 30;
    static constexpr int32_t BANDOU_TIME_TEXT_FRAME = 300;
    // The card before the last story: ten years on.
    static constexpr int32_t LAST_DAYS = 3653;
    // Co-workers whose family names the stories may read.
    static constexpr int32_t PEOPLE_NAME_NUM = 4;

    // The next piece of the chain as the flags tell it, before anything is changed.
    struct NovelChoice {
        int32_t story = -1;  // opening-kind story number; -1 for none
        NEXT_STATUS next = NEXT_STATUS::NONE;
        bool setsFlag = false;
        F flag = F::BANDOU_RESCUE;
        int32_t dayOffset = 0;         // the card's day is the run's day plus this (DAYS_DISP)
        bool passKyuujoDay = false;    // "KYUUJO_DAY"
        bool passPeopleNames = false;  // "PEOPLE_NAME01".."PEOPLE_NAME04"
        // The flags are in a state the chain never leaves them in; `fault` says which, and the
        // chain goes on with what follows it rather than waiting.
        std::string fault;
    };
    static NovelChoice ChooseNovel(const GameData& g);

    Ref<ZnNovelMain> m_znNovel;
    GameData* m_gameData = nullptr;
    Ref<CommonDaysTitleCanvas> m_daysTitleCanvas;
    int32_t m_nDays = 0;
    STEP m_step = STEP::NONE;
    NEXT_STATUS m_nextStatus = NEXT_STATUS::NONE;
    Ref<CommonBlackLargeTitleCanvas> m_LargeTitle;
    int32_t m_nLargeTextCount = 0;
    // The labels started, in order, for the runner and the tests.
    std::vector<std::string> m_startedLabels;

    // Decides the next story, sets its flag and parameters and starts it.
    void StartNovel();
    void CreateDaysTitle(int32_t day);
    static EndingMainProc* Get();

    template <class V>
    void VisitFields(V& v) {
        v("m_nDays", m_nDays);
        v("m_step", m_step);
        v("m_nextStatus", m_nextStatus);
        v("m_nLargeTextCount", m_nLargeTextCount);
        v("m_startedLabels", m_startedLabels);
    }

  protected:
    void Start() override;
    void Update() override;

  private:
    ZnNovelMain* Novel();
    void CreateLargeTitle(const std::string& text, int32_t frames);
    void StepNovelWait();
};

SHINDO7_ENUM_NAMES(EndingMainProc::STEP, "NONE", "SCENE_LOADER_WAIT", "BANDOU_TIME_TEXT_SETUP",
                   "BANDOU_TIME_TEXT_WAIT", "NOVEL_START", "NOVEL_WAIT", "DAYS_DISP_WAT",
                   "SCENE_CHANGE_WAIT", "SETUP_LARGE_TEXT", "LARGE_TEXT_WAIT", "LARGE_TEXT_END");
SHINDO7_ENUM_NAMES(EndingMainProc::NEXT_STATUS, "NONE", "RESTART_NOVEL", "DAYS_DISP",
                   "GO_TO_OFFICE", "LARGE_TEXT", "GO_TO_RESULT");
