/*
 * Picks the story event for a turn and the scene for a call. CheckEvent walks an ordered chain in
 * which the first entry that holds queues its action and returns, so the order of the entries is
 * itself a rule. Event flags link the two halves: CheckDenwaCall sets flags that a later
 * CheckEvent waits for, and the other way round. CheckHanyouEvent gets its turn only when the
 * whole chain has passed.
 */
#include "elevator/ElActionData.h"

#include "data/GameData.h"
#include "data/ScenarioData.h"
#include "data/SkillGameData.h"
#include "definitions/NovelDef.h"
#include "definitions/SkillDefine.h"
#include "definitions/StoryScenes.h"
#include "elevator/ElKajiUtil.h"
#include "elevator/ElTaihuuUtil.h"
#include "sound/SoundManager.h"
#include "util/Util.h"

namespace {
using SID = SkillDefine::SKILL_ID;
using F = GameData::EVENT_FLAG;
using P = ParamDef::PLAYER_PARAM;
using R = ParamDef::ROOM_CONDITION;
using T = ParamDef::TIME_KIND;
using K = ActionListPlate::ACTION_LIST_KIND;
using C = CharaDefine::CHARA_KIND;
using A = ElActionManager::ACTION_KIND;
using S = ElActionData::ACTION_SPECIAL_KIND;
using BGM = GameData::MAIN_BGM_KIND;
using SETTING = ScenarioData::SCENARIO_SETTING;
using TS = ElTaihuuUtil::TAIHUU_STATUS;
using NT = NovelDefine::NOVEL_TYPE;

std::string Lavel(NT type, int32_t number) {
    return NovelDef::GetNovelLavel(type, number);
}

void SetScenarioSetting(SETTING s) {
    if (ScenarioData* sc = Util::GetScenarioData()) sc->SetScenarioSetting(s);
}

// Without scenario data the answer is false, which holds back both the rescue and the forced
// battery event.
bool IsShikanoDeathKaiwaAll() {
    const ScenarioData* sc = Util::GetScenarioData();
    return sc != nullptr && sc->IsShikanoDeathKaiwaAll();
}

std::string ScenarioLavel(C chara) {
    ScenarioData* sc = Util::GetScenarioData();
    return sc != nullptr ? sc->GetScenarioLabel(chara) : ElActionManager::NOVEL_NONE_LAVEL;
}

bool HasSkill(int32_t id) {
    const SkillGameData* s = Util::GetSkillData();
    return s != nullptr && s->IsExistSkill(id);
}
}  // namespace

void ElActionData::SetAction(ACTION_KIND kind) {
    // Stored before the hook runs, so the decision can be read even when no hook is set.
    m_lastSetAction = kind;
    if (m_onSetAction) m_onSetAction(kind);
}

void ElActionData::SetWaterSurface(bool isShow) {
    if (m_onWaterSurface) m_onWaterSurface(isShow);
}

void ElActionData::FadeOutBgm(int32_t frames) {
    if (SoundManager* s = SoundManager::Get()) {
        s->FadeOutBGM(frames);
        s->FadeOutBGM2(frames);
    }
}

ElActionData::ACTION_SPECIAL_KIND ElActionData::CheckEvent() {
    m_lastSetAction = A::NONE;
    GameData* gp = Util::GetGameData();
    if (gp == nullptr) return S::NONE;
    GameData& g = *gp;
    auto f = [&](F flag) { return g.IsEventFlag(flag); };
    auto set = [&](F flag) { g.SetEventFlag(flag, true); };
    const int32_t day = g.GetNowDay();
    const T time = g.GetNowTime();
    const int32_t turn = g.GetNowTurn();

    // 1. The dream chapter has its own walk.
    if (g.GetPlayStatus() == GameData::PLAY_STATUS::YUME_NO_NAKA) {
        // The same return value also serves game over and the dead battery; the queued kind is
        // what tells them apart.
        SetAction(A::YUME_NO_NAKA_NOVEL);
        return S::MOTHER_DEATH_CALL;
    }
    // 2. Death comes before everything, an empty battery included.
    if (g.GetPlayerParam(P::LIFE) <= 0) {
        FadeOutBgm(BGM_FADE_FRAME);
        // The current music has to be saved before the next line replaces it with NONE.
        g.SetOldBgmKind(g.GetMainBgmKind());
        g.SetMainBgmKind(BGM::NONE);
        SetAction(A::GAME_OVER);
        set(F::GAME_OVER);
        g.SetOldRoomCondition(g.GetRoomCondition());
        return S::MOTHER_DEATH_CALL;
    }
    // 3. The phone dies.
    if (g.GetPlayerParam(P::BATTERY) <= 0 && !f(F::BATTERY_ZERO)) {
        FadeOutBgm(BGM_FADE_FRAME);
        g.SetOldBgmKind(g.GetMainBgmKind());
        g.SetMainBgmKind(BGM::NONE);
        // The flag set next lets this entry run once; from then on step 4 handles the turn.
        SetAction(A::BATTERY_ZERO);
        set(F::BATTERY_ZERO);
        g.SetOldRoomCondition(g.GetRoomCondition());
        return S::MOTHER_DEATH_CALL;
    }
    // 4. In the dark the run only waits: rescue, or death when it comes too late.
    if (f(F::BATTERY_ZERO)) {
        // Tested before the game over below, so rescue wins when both are due. It needs Shikano's
        // death and all the talks after it, not just the rescue time.
        if (g.IsRescueCome() && f(F::SHIKANO_DEATH) && IsShikanoDeathKaiwaAll()) {
            SetAction(A::KYUUJO_COME);
            set(F::GAME_CLEAR);
            // Moves the clock on from the day read at the start of the check: day 7 becomes day
            // 10.
            g.SetNowDay(day + 3);
            return S::KAKOGAWA_ZATUDAN;
        }
        if (g.IsRescueGameOver()) {
            // With LIFE at 0, a later check stops at step 2 and does not come back here.
            g.SetPlayerParam(P::LIFE, 0);
            FadeOutBgm(BGM_FADE_FRAME);
            g.SetMainBgmKind(BGM::NONE);
            SetAction(A::GAME_OVER);
            set(F::GAME_OVER);
            return S::MOTHER_DEATH_CALL;
        }
        // Leaving here keeps the rest of the chain and the random happenings from running once the
        // battery is dead.
        return S::NONE;
    }
    // 5.-9. The first night's fixed beats.
    if (day == 1 && time == T::NIGHT && turn == 2) {
        // No flag is set, so only the clock limits this entry: a second check in the same turn
        // would queue it again.
        SetAction(A::SUMAHO_OPEN_TUTORIAL);
        return S::NONE;
    }
    // CheckDenwaCall sets the first flag on the first "119" call, so this scene follows at a later
    // check. The flag set here then opens the shortcut tutorial below.
    if (f(F::SYOKAI_DENWA_CALL) && !f(F::SYOKAI_DENWA_CALL_AFTER_NOVEL)) {
        SetAction(A::DENWA_119_SYOKAI_AFTER);
        set(F::SYOKAI_DENWA_CALL_AFTER_NOVEL);
        return S::NONE;
    }
    // This entry does not set its own flag. Until SUMAHO_SHORTCUT_TUTORIAL is set, each check that
    // gets this far stops here and nothing below can start.
    if (f(F::SYOKAI_DENWA_CALL_AFTER_NOVEL) && !f(F::SUMAHO_SHORTCUT_TUTORIAL)) {
        SetAction(A::SUMAHO_SHORTCUT_TUTORIAL);
        return S::NONE;
    }
    // SYOKAI_KEHAI does double duty: it keeps this scene from repeating and it unlocks the random
    // happenings in CheckHanyouEvent.
    if (day == 1 && time == T::NIGHT && turn == 5 && !f(F::SYOKAI_KEHAI)) {
        set(F::SYOKAI_KEHAI);
        g.SetKehai(true);
        SetAction(A::KEHAI_DISP);
        // The first aftershock becomes due at the next counted turn.
        g.SetQwakeCountMax();
        return S::NONE;
    }
    if (day == 2 && time == T::MORNING && turn == 1 && !g.IsSumahoDenpaOn()) {
        SetAction(A::EISEI_DENWA_ADAPTER);
        return S::TYAKUSIN_EVENT;
    }

    // 10. The story chain: the first entry whose condition holds acts.
    if (f(F::DENPA_IN_SYOKAI_119) && !f(F::DENPA_IN_SYOKAI_119_AFTER)) {
        set(F::DENPA_IN_SYOKAI_119_AFTER);
        // The AFTER flag set just above closes this entry, so the next check can move on down the
        // chain. Many entries below work the same way.
        SetAction(A::DENPA_IN_119_CALL_AFTER);
        return S::NONE;
    }
    // The AFTER flag is also what CheckDenwaCall requires before "171" answers.
    if (f(F::CALL_SYOKAI_119_SUCCESE) && !f(F::CALL_SYOKAI_119_SUCCESE_AFTER)) {
        set(F::CALL_SYOKAI_119_SUCCESE_AFTER);
        SetAction(A::CALL_119_SUCCESE_AFTER);
        return S::NONE;
    }
    // Starts after "171" has been answered in CheckDenwaCall, and opens the calls to the sister
    // and Amano.
    if (f(F::CALL_SUCCESE_171) && !f(F::ENABLE_SISTER_AND_AMANO_ACTION)) {
        set(F::ENABLE_SISTER_AND_AMANO_ACTION);
        SetAction(A::ENABLE_SISTER_AND_AMANO_TUTORIAL);
        g.SetActionEnable(K::DENWA_IMOUTO, true);
        g.SetActionEnable(K::DENWA_AMANO, true);
        return S::NONE;
    }
    if (f(F::GET_TESURI) && !f(F::GET_TESURI_AFTER_NOVEL)) {
        set(F::GET_TESURI_AFTER_NOVEL);
        SetAction(A::GET_TESURI_AFTER_NOVEL);
        return S::NONE;
    }
    if (f(F::SUCCESE_DOOR_KOJIAKE) && !f(F::SHIKANO_KAIWA_SYOKAI)) {
        set(F::SHIKANO_KAIWA_SYOKAI);
        SetAction(A::DOOR_KOJIAKE_SHIKANO_SYOKAI);
        g.SetActionEnable(K::KAIWA_SHIKANO, true);
        return S::SHIKANO_SYOKAI_NOVEL;
    }
    if (f(F::SUCCESE_TENJOU_SAGYOU) && !f(F::SHIKANO_TE_TUNAGU_NOVEL)) {
        set(F::SHIKANO_TE_TUNAGU_NOVEL);
        SetAction(A::TENJOU_FINISH_SHIKANO_TE_TUNATGU);
        return S::SHIKANO_TE_TUNAGU_NOVEL;
    }
    // The start condition of the run record is not enough: the player must also have reached both
    // the sister and Amano once, or Kakogawa's first talk keeps waiting.
    if (!f(F::SYOKAI_KAKOGAWA_KAIWA) && g.IsStartKakogawaSyokai() && f(F::SYOKAI_SISTER_CALL) &&
        f(F::SYOKAI_AMANO_CALL)) {
        set(F::SYOKAI_KAKOGAWA_KAIWA);
        SetAction(A::KAKOGAWA_SYOKAI_KAIWA);
        g.SetActionEnable(K::KAIWA_KAKOGAWA, true);
        return S::KAKOGAWA_SYOKAI_NOVEL;
    }
    // SHIKANO_KAIWA_SISTER_AFTER is the last link of the talks in CheckDenwaCall that pass back
    // and forth between Shikano and the sister, so an unfinished exchange holds the typhoon back.
    if (!f(F::TAIHUU_00_NOVEL) && g.IsTaihuuSyokaiCome() && f(F::SHIKANO_KAIWA_SISTER_AFTER)) {
        set(F::TAIHUU_00_NOVEL);
        SetAction(A::TAIHUU_00_NOVEL);
        g.SetMainBgmKind(BGM::TAIHUU_00);
        FadeOutBgm(0);
        ElTaihuuUtil::SetTaihuuStatus(TS::SMALL);
        return S::TAIHUU_00_NOVEL;
    }
    // Needs no clock test: it is due at the first check after the opening typhoon scene that gets
    // this far, and moves the status from SMALL to SMALL_BANDOU_CALL.
    if (f(F::TAIHUU_00_NOVEL) && !f(F::TAIHUU_BANDOU_CALL)) {
        set(F::TAIHUU_BANDOU_CALL);
        SetAction(A::TAIHUU_BANDOU_CALL);
        ElTaihuuUtil::SetTaihuuStatus(TS::SMALL_BANDOU_CALL);
        return S::TYAKUSIN_EVENT;
    }
    if (ElTaihuuUtil::IsTaihuuCome() && !f(F::TAIHUU_COME)) {
        set(F::TAIHUU_COME);
        SetAction(A::TAIHUU_COME_NOVEL);
        g.SetMainBgmKind(BGM::TAIHUU_01);
        FadeOutBgm(0);
        ElTaihuuUtil::SetTaihuuStatus(TS::BIG);
        return S::TAIHUU_COME;
    }
    // The flood changes the room condition, the water and the scenario setting together, and the
    // TAIHUU_END entry puts all three back. While FLOOD lasts, the fire below cannot start and the
    // aftershock and cold rolls are skipped.
    if (f(F::TAIHUU_COME) && !f(F::TAIHUU_FLOOD_START)) {
        set(F::TAIHUU_FLOOD_START);
        SetAction(A::TAIHUU_FLOOD_START);
        g.SetRoomCondition(R::FLOOD);
        SetWaterSurface(true);
        SetScenarioSetting(SETTING::TAIHUU);
        ElTaihuuUtil::SetTaihuuStatus(TS::BIG_FLOOD);
        return S::TAIHUU_FLOOD_START;
    }
    // The flood start flag is required so that the clean-up here cannot run before there is a
    // flood to clear.
    if (!f(F::TAIHUU_END) && f(F::TAIHUU_FLOOD_START) && ElTaihuuUtil::IsTaihuuEnd()) {
        set(F::TAIHUU_END);
        SetAction(A::TAIHUU_END);
        g.SetRoomCondition(R::NONE);
        SetWaterSurface(false);
        SetScenarioSetting(SETTING::NONE);
        ElTaihuuUtil::SetTaihuuStatus(TS::CLEAR);
        g.SetMainBgmKind(BGM::DEFAULT);
        FadeOutBgm(BGM_FADE_FRAME);
        return S::TAIHUU_END;
    }
    // The room must be in its normal condition, so a fire waits until a flood or cold spell is
    // over. The KAJI setting also moves calls and talks over to the scenario conversations.
    if (!f(F::KAJI_START) && ElKajiUtil::IsKajiStart() && g.GetRoomCondition() == R::NONE) {
        set(F::KAJI_START);
        SetAction(A::KAJI_START);
        FadeOutBgm(BGM_FADE_FRAME);
        g.SetMainBgmKind(BGM::KAJI_PINCHI);
        SetScenarioSetting(SETTING::KAJI);
        return S::KAJI_START;
    }
    if (!f(F::MOTHER_DEATH_CALL) && g.IsMotherDeathCall()) {
        set(F::MOTHER_DEATH_CALL);
        SetAction(A::MOTHER_DEATH_CALL);
        FadeOutBgm(BGM_FADE_FRAME);
        g.SetMainBgmKind(BGM::NONE);
        SetScenarioSetting(SETTING::MOTHER_DEATH);
        return S::MOTHER_DEATH_CALL;
    }
    // CheckHanyouEvent raises the first flag together with an aftershock, so this talk comes at a
    // later check than the shock itself.
    if (f(F::QWAKE_AFTER_SHIKANO_FLAG) && !f(F::QWAKE_AFTER_SHIKANO_KAIWA)) {
        set(F::QWAKE_AFTER_SHIKANO_KAIWA);
        SetAction(A::QWAKE_AFTER_SHIKANO_KAIWA);
        return S::KAKOGAWA_ZATUDAN;
    }
    // Once Kakogawa has left, this talk can no longer start, even if it was never played.
    if (!f(F::KAKOGAWA_ZATUDAN_START) && g.IsKakogawaZatudan() && !f(F::KAKOGAWA_RIDATU)) {
        set(F::KAKOGAWA_ZATUDAN_START);
        SetAction(A::KAKOGAWA_ZATUDAN_START);
        return S::KAKOGAWA_ZATUDAN;
    }
    if (!f(F::AMANO_ZATUDAN) && g.IsAmanoZatudan()) {
        set(F::AMANO_ZATUDAN);
        SetAction(A::AMANO_ZATUDAN_CALL);
        return S::TYAKUSIN_EVENT;
    }
    if (!f(F::KAKOGAWA_RIDATU_QWAKE) && g.IsKakogawaRidatu()) {
        // The big aftershock that drives Kakogawa out of the control room.
        set(F::KAKOGAWA_RIDATU_QWAKE);
        SetAction(A::QWAKE);
        return S::QWAKE;
    }
    // No flag is set here, so until KAKOGAWA_RIDATU is set the entries below and the random
    // happenings get no turn.
    if (f(F::KAKOGAWA_RIDATU_QWAKE) && !f(F::KAKOGAWA_RIDATU)) {
        // Kakogawa keeps calling every turn until he is answered at the panel.
        SetAction(A::KAKOGAWA_RIDATU_KAIWA);
        FadeOutBgm(BGM_FADE_FRAME);
        return S::MOTHER_DEATH_CALL;
    }
    // The sister's call after the mother's death, set in CheckDenwaCall, must come first; the time
    // of Shikano's death alone does not start the scene.
    if (!f(F::SHIKANO_DEATH_KAIWA) && g.IsShikanoDeath() && f(F::MOTHER_DEATH_AFTER_SISTER_CALL)) {
        set(F::SHIKANO_DEATH_KAIWA);
        SetAction(A::SHIKANO_DEATH_KAIWA);
        FadeOutBgm(BGM_FADE_FRAME);
        g.SetMainBgmKind(BGM::SHIKANO_DEATH);
        SetScenarioSetting(SETTING::SHIKANO_DEATH);
        return S::MOTHER_DEATH_CALL;
    }
    // With a battery below 3 the entry is passed over and the turn goes on to the random
    // happenings.
    if (f(F::SHIKANO_DEATH) && IsShikanoDeathKaiwaAll() && !f(F::BATTERY_DOWM_EVENT) &&
        g.IsCognitionClear() && g.GetPlayerParam(P::BATTERY) >= 3) {
        // Every story beat is done: the battery is forced down and the clock jumps ahead.
        set(F::BATTERY_DOWM_EVENT);
        SetAction(A::BATTERY_DOWN_EVENT);
        FadeOutBgm(BGM_FADE_FRAME);
        g.SetMainBgmKind(BGM::NONE);
        return S::TYAKUSIN_EVENT;
    }

    // 11. Nothing scripted: the random happenings.
    return CheckHanyouEvent(g);
}

// At most one happening comes out of a check, in a fixed order of precedence: a presence, then an
// aftershock, then a cold spell. The last two also need the room condition to be NONE.
ElActionData::ACTION_SPECIAL_KIND ElActionData::CheckHanyouEvent(GameData& g) {
    // No random happenings before the first presence scene.
    if (!g.IsEventFlag(F::SYOKAI_KEHAI)) return S::NONE;
    // Has to run before IsKehai is asked, so that the answer belongs to this turn.
    g.UpdateKehai();
    if (g.IsKehai()) {
        SetAction(A::KEHAI_DISP);
        return S::NONE;
    }
    if (g.GetRoomCondition() != R::NONE) return S::NONE;
    // The cold spell is tried only on a turn without an aftershock, so the two never start
    // together.
    if (!g.IsQwakeYoshin()) {
        // The pause between cold spells only counts down on turns that get this far.
        if (g.IsKanreiCount()) return S::NONE;
        if (!Util::GetKakurituResult(HasSkill(SID::COLD_WAVE_GUARD) ? 5 : 8)) return S::NONE;
        g.SetRoomCondition(R::COLD);
        // While COLD lasts, the room condition check above returns first, so the pause started
        // here is not looked at until the room is back to NONE.
        g.SetKanreiCountStart();
        return S::COLD;
    }
    if (g.IsEventFlag(F::SHIKANO_KAIWA_2) && !g.IsEventFlag(F::QWAKE_AFTER_SHIKANO_FLAG)) {
        // The next turn check plays the aftershock talk with Shikano.
        g.SetEventFlag(F::QWAKE_AFTER_SHIKANO_FLAG, true);
    }
    SetAction(A::QWAKE);
    return S::QWAKE;
}

// The blocks are not exclusive: "119" can pass step 1 and then reach Bandou in step 3, whose
// result replaces the earlier one. Story flags are set when a scene is chosen, not when it has
// been played. A text that matches nothing returns the default, false with NOVEL_NONE_LAVEL.
ElActionData::DENWA_RESULT_DATA ElActionData::CheckDenwaCall(const std::string& text) {
    DENWA_RESULT_DATA r{false, ElActionManager::NOVEL_NONE_LAVEL};
    GameData* gp = Util::GetGameData();
    if (gp == nullptr) return r;
    GameData& g = *gp;
    auto f = [&](F flag) { return g.IsEventFlag(flag); };
    auto set = [&](F flag) { g.SetEventFlag(flag, true); };
    const ScenarioData* sc = Util::GetScenarioData();
    // Typhoon and fire have conversations of their own for everyone.
    const bool isSetting = sc != nullptr && (sc->GetScenarioSetting() == SETTING::TAIHUU ||
                                             sc->GetScenarioSetting() == SETTING::KAJI);
    auto succeed = [&](std::string lavel) { r = {true, std::move(lavel)}; };

    // 1. 119: the first call, then the slow way through to the line, then the one success.
    if (text == "119") {
        if (!f(F::SYOKAI_DENWA_CALL)) {
            // A failed call can still carry a scene: the first element says whether it got
            // through, the label says what to play.
            r = {false, Lavel(NT::DENWA_119, StoryScene::DENWA_119_SYOKAI)};
            set(F::SYOKAI_DENWA_CALL);
        } else if (!g.IsSuccese119()) {
            // A try that does not get through still counts towards later ones, and r keeps its
            // default. Once the success flag is set, this step leaves "119" to Bandou.
            g.Add119SuccesePer();
        } else if (!f(F::CALL_SYOKAI_119_SUCCESE)) {
            r = {true, Lavel(NT::DENWA_119, StoryScene::DENWA_119_SUCCESE)};
            set(F::CALL_SYOKAI_119_SUCCESE);
        }
    }
    // 2. The disaster message dial answers once.
    if (text == "171" && f(F::CALL_SYOKAI_119_SUCCESE_AFTER) && !f(F::CALL_SUCCESE_171)) {
        // The flag this waits for is set by CheckEvent, so "171" cannot answer until a turn check
        // has followed the successful 119 call.
        r = {true, Lavel(NT::OPENING, StoryScene::Opening::DENWA_171)};
        set(F::CALL_SUCCESE_171);
    }
    // 3. Bandou, through 119 or by name.
    if (g.IsActionEnable(K::DENWA_BANDOU) &&
        (text == "119" || text == CharaDef::BANDO_TUYOSHI_NAME) &&
        Util::GetKakurituResult(g.GetActionKakuritu(K::DENWA_BANDOU))) {
        // Tested before the story scenes, so during a typhoon or fire none of their flags are used
        // up and they can still play afterwards.
        if (isSetting) {
            succeed(ScenarioLavel(C::BANDO_TUYOSHI));
        } else if (f(F::SHIKANO_KAIWA_SYOKAI) && !f(F::BANDOU_KAIWA_SHIKANO_AFTER) &&
                   !f(F::SHIKANO_DEATH)) {
            // The flag tests give this scene a window, from the first talk with Shikano until
            // Shikano's death. If it is missed, the Shikano 3 scene below cannot play either, as
            // it needs the flag set here.
            succeed(Lavel(NT::OPENING, StoryScene::Opening::BANDOU_SHIKANO_AFTER));
            set(F::BANDOU_KAIWA_SHIKANO_AFTER);
        } else if (f(F::SYOKAI_KAKOGAWA_KAIWA) && !f(F::BANDOU_KAIWA_KAKOGAWA_AFTER) &&
                   !f(F::KAKOGAWA_RIDATU)) {
            succeed(Lavel(NT::OPENING, StoryScene::Opening::BANDOU_KAKOGAWA_AFTER));
            set(F::BANDOU_KAIWA_KAKOGAWA_AFTER);
        } else if (f(F::SHIKANO_KAIWA_3) && f(F::BANDOU_KAIWA_SHIKANO_AFTER) &&
                   !f(F::BANDOU_KAIWA_SHIKANO03_AFTER) && !f(F::SHIKANO_DEATH)) {
            succeed(Lavel(NT::OPENING, StoryScene::Opening::BANDOU_SHIKANO_3_AFTER));
            set(F::BANDOU_KAIWA_SHIKANO03_AFTER);
        } else {
            succeed(ScenarioLavel(C::BANDO_TUYOSHI));
        }
    }
    // 4. Shikano, talked to at the door.
    if (text == CharaDef::SHIKANO_YUKO_NAME) {
        // The roll is made even after Shikano's death, but the death flag leads into this branch
        // whatever the roll gave.
        if (!Util::GetKakurituResult(g.GetActionKakuritu(K::KAIWA_SHIKANO)) ||
            f(F::SHIKANO_DEATH)) {
            ScenarioData* scw = Util::GetScenarioData();
            if (f(F::SHIKANO_DEATH)) {
                r = {false, scw != nullptr ? scw->GetShikanoDeathYobikakeNovelLabel()
                                           : std::string(ElActionManager::NOVEL_NONE_LAVEL)};
            } else {
                r = {false, Lavel(NT::OPENING, StoryScene::Opening::NO_ANSWER)};
            }
        } else if (isSetting) {
            succeed(ScenarioLavel(C::SHIKANO_YUKO));
        } else if (!f(F::SHIKANO_KAIWA_2)) {
            // Shikano's talks advance one link at a time: KAIWA_2 comes first, KAIWA_3 waits for
            // the finished aftershock talk and the sister's first call, and the last scene waits
            // until the sister has had her own talk about KAIWA_3.
            succeed(Lavel(NT::OPENING, StoryScene::Opening::SHIKANO_KAIWA_2));
            set(F::SHIKANO_KAIWA_2);
        } else if (f(F::QWAKE_AFTER_SHIKANO_FINISH) && f(F::SYOKAI_SISTER_CALL) &&
                   !f(F::SHIKANO_KAIWA_3)) {
            succeed(Lavel(NT::OPENING, StoryScene::Opening::SHIKANO_KAIWA_3));
            set(F::SHIKANO_KAIWA_3);
        } else if (f(F::SISTER_KAIWA_SHIKANO03_AFTER) && !f(F::SHIKANO_KAIWA_SISTER_AFTER)) {
            succeed(Lavel(NT::OPENING, StoryScene::Opening::SHIKANO_SISTER_AFTER));
            set(F::SHIKANO_KAIWA_SISTER_AFTER);
        } else {
            succeed(ScenarioLavel(C::SHIKANO_YUKO));
        }
    }
    // 5. The sister.
    if (text == CharaDef::SISTER_NAME &&
        Util::GetKakurituResult(g.GetActionKakuritu(K::DENWA_IMOUTO))) {
        if (isSetting) {
            succeed(ScenarioLavel(C::SISTER));
        } else if (!f(F::SYOKAI_SISTER_CALL)) {
            // This first call unlocks more than the sister's own scenes: Kakogawa's first talk and
            // Shikano's KAIWA_3 both test its flag.
            succeed(Lavel(NT::ETC, StoryScene::Etc::SISTER_SYOKAI));
            set(F::SYOKAI_SISTER_CALL);
        } else if (f(F::SHIKANO_KAIWA_3) && !f(F::SISTER_KAIWA_SHIKANO03_AFTER)) {
            succeed(Lavel(NT::OPENING, StoryScene::Opening::SISTER_SHIKANO_3_AFTER));
            set(F::SISTER_KAIWA_SHIKANO03_AFTER);
        } else if (f(F::MOTHER_DEATH_END_SHIKANO) && !f(F::MOTHER_DEATH_AFTER_SISTER_CALL)) {
            // CheckEvent needs this flag before it can start Shikano's death scene, so the story
            // waits for this call.
            succeed(Lavel(NT::ETC, StoryScene::Etc::MOTHER_DEATH_AFTER_SISTER));
            set(F::MOTHER_DEATH_AFTER_SISTER_CALL);
        } else {
            succeed(ScenarioLavel(C::SISTER));
        }
    }
    // 6. Amano.
    if (text == CharaDef::AMANO_SHINNICHI_NAME &&
        Util::GetKakurituResult(g.GetActionKakuritu(K::DENWA_AMANO))) {
        if (isSetting) {
            succeed(ScenarioLavel(C::AMANO_SHINNICHI));
        } else if (!f(F::SYOKAI_AMANO_CALL)) {
            // Together with the sister's first call, this flag lets CheckEvent bring in Kakogawa.
            succeed(Lavel(NT::ETC, StoryScene::Etc::AMANO_SYOKAI));
            set(F::SYOKAI_AMANO_CALL);
        } else {
            succeed(ScenarioLavel(C::AMANO_SHINNICHI));
        }
    }
    // 7. Kakogawa, over the intercom.
    if (text == CharaDef::KAKOGAWA_NOBUO_NAME) {
        // There is no test for typhoon or fire here, because Kakogawa's label comes from the
        // scenario data in either case.
        if (Util::GetKakurituResult(g.GetActionKakuritu(K::KAIWA_KAKOGAWA))) {
            succeed(ScenarioLavel(C::KAKOGAWA_NOBUO));
        } else {
            r = {false, Lavel(NT::OPENING, StoryScene::Opening::NO_ANSWER)};
        }
    }
    return r;
}
