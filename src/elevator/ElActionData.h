#pragma once
// The story's schedule. Once per turn set-up CheckEvent reads the clock, the parameters, the
// event flags and the counters of the run record and decides which scripted event starts this
// turn; when none is due, CheckHanyouEvent rolls the random happenings (a presence, a cold
// spell, an aftershock). CheckDenwaCall decides whether a dialled call or a talk gets through
// and which scene it plays.
//
// The schedule keeps no state of its own: reloading a turn's save repeats its decisions, except
// for the rolls. What it asks of the scene around it (queue an action in the dispatcher, show or
// hide the water in the shaft) goes through the two hooks below, which the elevator scene wires
// to its dispatcher and cabin view; the last request of each kind is also kept, so the rules can
// run and be checked without a scene.
#include <cstdint>
#include <functional>
#include <string>

#include "elevator/ElActionManager.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class GameData;

class ElActionData : public Component {
    SHINDO7_COMPONENT(ElActionData)
  public:
    // What CheckEvent tells the driver about the turn it is setting up.
    enum class ACTION_SPECIAL_KIND : int32_t {
        NONE = 0,
        SHIKANO_SYOKAI_NOVEL = 1,
        SHIKANO_TE_TUNAGU_NOVEL = 2,
        KAKOGAWA_SYOKAI_NOVEL = 3,
        TYAKUSIN_EVENT = 4,
        TAIHUU_00_NOVEL = 5,
        TAIHUU_COME = 6,
        TAIHUU_FLOOD_START = 7,
        TAIHUU_END = 8,
        KAJI_START = 9,
        MOTHER_DEATH_CALL = 10,
        KAKOGAWA_ZATUDAN = 11,
        QWAKE = 12,
        COLD = 13,
    };
    using ACTION_KIND = ElActionManager::ACTION_KIND;
    using DENWA_RESULT_DATA = ElActionManager::DENWA_RESULT_DATA;

    // Music fade-outs asked for by the schedule, in frames, over both music channels.
    static constexpr int32_t BGM_FADE_FRAME = 20;

    // Called with every kind the schedule queues (ElActionManager.SetAction in the scene).
    std::function<void(ACTION_KIND)> m_onSetAction;
    // Called when the schedule floods the shaft (true) or drains it (false).
    std::function<void(bool)> m_onWaterSurface;
    // The last kind queued, NONE when nothing was; cleared at the start of each check.
    ACTION_KIND m_lastSetAction = ACTION_KIND::NONE;

    // The turn's scripted event, or the random happenings when none is due.
    ACTION_SPECIAL_KIND CheckEvent();
    // The presence, cold-spell and aftershock rolls; only CheckEvent calls it.
    ACTION_SPECIAL_KIND CheckHanyouEvent(GameData& gameData);
    // A dialled number or name, or a talk with Shikano or Kakogawa by their display names.
    DENWA_RESULT_DATA CheckDenwaCall(const std::string& text);

  private:
    void SetAction(ACTION_KIND kind);
    void SetWaterSurface(bool isShow);
    // Both music channels fade out over the given frames.
    static void FadeOutBgm(int32_t frames);
};

SHINDO7_ENUM_NAMES(ElActionData::ACTION_SPECIAL_KIND, "NONE", "SHIKANO_SYOKAI_NOVEL",
                   "SHIKANO_TE_TUNAGU_NOVEL", "KAKOGAWA_SYOKAI_NOVEL", "TYAKUSIN_EVENT",
                   "TAIHUU_00_NOVEL", "TAIHUU_COME", "TAIHUU_FLOOD_START", "TAIHUU_END",
                   "KAJI_START", "MOTHER_DEATH_CALL", "KAKOGAWA_ZATUDAN", "QWAKE", "COLD");
