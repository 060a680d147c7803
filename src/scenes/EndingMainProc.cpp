/*
 * Plays the ending as a loop: save, let ChooseNovel pick a story from the event flags, start it,
 * wait until the novel player is idle, then do what m_nextStatus says. That may be another story,
 * a day card that leads back to the next story, the closing texts or a change of scene. StartNovel
 * leaves m_nextStatus and m_nDays for StepNovelWait to use once the story is over. Titles and
 * cards are held by Ref, and an empty Ref counts as finished, so a card that could not be made
 * does not stop the chain.
 */
#include "scenes/EndingMainProc.h"

#include <algorithm>

#include "data/PeopleData.h"
#include "data/SaveManager.h"
#include "definitions/WordStrings.h"
#include "novel/NovelDef.h"
#include "novel/ZnNovelMain.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "scenes/CommonDaysTitleCanvas.h"
#include "scenes/CommonSceneLoader.h"
#include "util/Util.h"
#include "widgets/CommonBlackLargeTitleCanvas.h"

namespace {
using NS = EndingMainProc::NEXT_STATUS;
using F = GameData::EVENT_FLAG;

// Builds a choice for a story that marks itself as played. dayOffset matters only with DAYS_DISP,
// the one follow-up that shows m_nDays.
EndingMainProc::NovelChoice Story(int32_t story, NS next, F flag, int32_t dayOffset = 0) {
    EndingMainProc::NovelChoice c;
    c.story = story;
    c.next = next;
    c.setsFlag = true;
    c.flag = flag;
    c.dayOffset = dayOffset;
    return c;
}

// The family name: the part of "family　given" before the ideographic space.
std::string FamilyName(const std::string& name) {
    // A name without the ideographic space is returned whole.
    const size_t at = name.find("\u3000");
    return at == std::string::npos ? name : name.substr(0, at);
}
}  // namespace

// Changes nothing itself: the first unset flag in story order decides. With BANDOU_RESCUE and
// RESCUE_COME_NOVEL set and the dream not finished, the answer is story 57, followed at once by
// another choice.
EndingMainProc::NovelChoice EndingMainProc::ChooseNovel(const GameData& g) {
    const auto on = [&g](F f) { return g.IsEventFlag(f); };
    // The finished dream splits the chain in two. Once it is set, the flags of the first half are
    // not looked at again.
    if (on(F::YUME_NO_NAKA_FINISH)) {
        // The offset is added to the run's day, not to the card before: on day 20 this card gets
        // 34, and the one after story 64 gets 117 if the day is still 20.
        if (!on(F::MEZAME_TAIIKUKAN)) return Story(63, NS::DAYS_DISP, F::MEZAME_TAIIKUKAN, 14);
        if (!on(F::AMANO_KYUUJO_SAIKAI))
            return Story(64, NS::DAYS_DISP, F::AMANO_KYUUJO_SAIKAI, 97);
        if (!on(F::SHIKANO_JIKKA_KAIWA)) return Story(65, NS::LARGE_TEXT, F::SHIKANO_JIKKA_KAIWA);
        // The last story has no flag of its own, so it is chosen again each time the chain is
        // resumed after the credits.
        if (on(F::END_ROLL_FLAG)) {
            NovelChoice c;
            c.story = 71;
            c.next = NS::GO_TO_RESULT;
            return c;
        }
        // The credits set their flag as they start, so the last reunion without it means they
        // were never reached: the closing texts and the credits come next.
        NovelChoice c;
        // story stays -1, so StartNovel starts nothing and StepNovelWait moves on to the texts
        // once the novel player is idle.
        c.next = NS::LARGE_TEXT;
        c.fault =
            "the ending's flags have the visit to Shikano's family (73) over but not the credits "
            "(85); "
            "going on with the closing texts";
        return c;
    }
    if (!on(F::BANDOU_RESCUE)) {
        NovelChoice c = Story(55, NS::RESTART_NOVEL, F::BANDOU_RESCUE);
        c.passKyuujoDay = true;
        return c;
    }
    if (!on(F::RESCUE_COME_NOVEL)) return Story(56, NS::DAYS_DISP, F::RESCUE_COME_NOVEL, 2);
    if (!on(F::BYOUIN_ME_SAMETA)) return Story(57, NS::RESTART_NOVEL, F::BYOUIN_ME_SAMETA);
    if (!on(F::SCHOOL_FOTHER_KAIWA)) return Story(58, NS::DAYS_DISP, F::SCHOOL_FOTHER_KAIWA, 9);
    if (!on(F::HOUKAI_BILL_SYATYOU_KAIWA)) {
        NovelChoice c = Story(59, NS::GO_TO_OFFICE, F::HOUKAI_BILL_SYATYOU_KAIWA);
        c.passPeopleNames = true;
        return c;
    }
    // The dream chapter began but never finished (its end sets 70 and comes back here): it is
    // the dream that comes next, not a story.
    NovelChoice c;
    c.next = NS::GO_TO_OFFICE;
    c.fault =
        "the ending's flags have the talk with the president (68) over but not the dream (70); "
        "going on with the dream in the office";
    return c;
}

// Searches by tag on each call and gives null when the world, the top object or this component on
// it is absent.
EndingMainProc* EndingMainProc::Get() {
    World* w = Util::GetWorld();
    Object* o = w ? w->FindWithTag("GameObjTop") : nullptr;
    return o ? o->GetComponent<EndingMainProc>() : nullptr;
}

void EndingMainProc::Start() {
    m_gameData = Util::GetGameData();
    m_step = STEP::SCENE_LOADER_WAIT;
    m_nextStatus = NEXT_STATUS::NONE;
    m_nLargeTextCount = 0;
    m_nDays = 0;
}

// Looks the player up again whenever the Ref has become empty, and may still return null.
ZnNovelMain* EndingMainProc::Novel() {
    if (ZnNovelMain* n = m_znNovel.Get()) return n;
    ZnNovelMain* n = ZnNovelMain::Get();
    if (n != nullptr) m_znNovel = n->GetRefAs<ZnNovelMain>();
    return n;
}

void EndingMainProc::StartNovel() {
    if (m_gameData == nullptr) return;
    const NovelChoice c = ChooseNovel(*m_gameData);
    // Stored before the early returns below, so the chain can go on even when no story is started.
    m_nextStatus = c.next;
    if (!c.fault.empty()) GetWorld().ReportError("ending_novel: " + c.fault);
    m_nDays = m_gameData->GetNowDay() + c.dayOffset;
    // Both callers save just before this call, so that save lacks the new flag: a run resumed from
    // it plays this same story again.
    if (c.setsFlag) m_gameData->SetEventFlag(c.flag, true);
    if (c.story < 0) return;
    ZnNovelMain* novel = Novel();
    if (novel == nullptr) return;
    // The plain day of the run, without dayOffset. Parameters are written before StartNovel so the
    // story finds them in place.
    if (c.passKyuujoDay) novel->ParamSet("KYUUJO_DAY", m_gameData->GetNowDay());
    if (c.passPeopleNames) {
        const PeopleData* people = Util::GetPeopleData();
        std::vector<int32_t> ids;
        if (people != nullptr) ids = people->GetSelectPeopleId();
        // Every slot is written, so a name from an earlier run never stays in an empty one.
        for (int32_t i = 0; i < PEOPLE_NAME_NUM; ++i) {
            // With two co-workers selected, PEOPLE_NAME01 and 02 get family names while 03 and 04
            // are set to empty text.
            std::string name;
            if (people != nullptr && i < static_cast<int32_t>(ids.size())) {
                name = FamilyName(people->GetPeopleMasterData(ids[static_cast<size_t>(i)]).name);
            }
            novel->ParamSet("PEOPLE_NAME0" + std::to_string(i + 1), name);
        }
    }
    const std::string label = NovelDef::GetNovelLavel(NovelDef::NOVEL_TYPE::OPENING, c.story);
    m_startedLabels.push_back(label);
    novel->StartNovel(label);
}

void EndingMainProc::CreateDaysTitle(int32_t day) {
    // Emptied first, so that a failed creation leaves no older card to wait for; DAYS_DISP_WAT
    // then goes straight to the next story.
    m_daysTitleCanvas.Reset();
    Object* o = Util::CreateWidgetObject(CommonDaysTitleCanvas::RESOURCE,
                                         CommonDaysTitleCanvas::OBJECT_NAME, true);
    CommonDaysTitleCanvas* card = o ? o->GetComponent<CommonDaysTitleCanvas>() : nullptr;
    if (card == nullptr) {
        if (o != nullptr) {
            GetWorld().ReportError(std::string(CommonDaysTitleCanvas::RESOURCE) +
                                   ".json: has no CommonDaysTitleCanvas component");
            // The half-made widget is removed here because no Ref will point to it for a later
            // step to destroy.
            o->Destroy();
        }
        return;
    }
    card->SetDay(day);
    m_daysTitleCanvas = card->GetRefAs<CommonDaysTitleCanvas>();
}

void EndingMainProc::CreateLargeTitle(const std::string& text, int32_t frames) {
    m_LargeTitle.Reset();
    // The scene is black behind it: the title brings no mask of its own.
    CommonBlackLargeTitleCanvas* t = Util::CreateBlackLargeTitle(text, frames, false);
    if (t == nullptr) return;
    t->SetFontSize(LARGE_TEXT_FONT_SIZE);
    m_LargeTitle = t->GetRefAs<CommonBlackLargeTitleCanvas>();
}

void EndingMainProc::StepNovelWait() {
    // Reads the Ref directly, without a new search: a player that is gone counts as idle.
    ZnNovelMain* novel = m_znNovel.Get();
    if (novel != nullptr && novel->IsBusy()) return;
    switch (m_nextStatus) {
        case NEXT_STATUS::RESTART_NOVEL:
            // Every story of the chain starts from a save, so a run stopped in it resumes there.
            SaveManager::FullSave();
            // m_step stays at NOVEL_WAIT. StartNovel has replaced m_nextStatus, so the next frame
            // waits for the new story.
            StartNovel();
            break;
        case NEXT_STATUS::DAYS_DISP:
            CreateDaysTitle(m_nDays);
            m_step = STEP::DAYS_DISP_WAT;
            break;
        case NEXT_STATUS::GO_TO_OFFICE:
            if (m_gameData != nullptr)
                m_gameData->SetPlayStatus(GameData::PLAY_STATUS::YUME_NO_NAKA);
            Util::CreateSceneLoader(CommonSceneLoader::SCENE::OFFICE, true);
            m_step = STEP::SCENE_CHANGE_WAIT;
            break;
        case NEXT_STATUS::LARGE_TEXT:
            // The texts start from the first one each time this branch is taken.
            m_nLargeTextCount = 0;
            m_step = STEP::SETUP_LARGE_TEXT;
            break;
        case NEXT_STATUS::GO_TO_RESULT:
            Util::CreateSceneLoader(CommonSceneLoader::SCENE::END_RESULT, true);
            m_step = STEP::SCENE_CHANGE_WAIT;
            break;
        case NEXT_STATUS::NONE:
            // Nothing was decided (no run record): nothing to wait for either.
            GetWorld().ReportError("ending_novel: no run record to take the ending from");
            m_step = STEP::SCENE_CHANGE_WAIT;
            break;
    }
}

void EndingMainProc::Update() {
    switch (m_step) {
        case STEP::SCENE_LOADER_WAIT: {
            if (!Util::IsSceneChangeEnd()) break;
            const bool timeText =
                m_gameData != nullptr && m_gameData->IsEventFlag(F::BANDOU_RESCUE_LARGE_TEXT);
            const bool endRoll = m_gameData != nullptr && m_gameData->IsEventFlag(F::END_ROLL_FLAG);
            // The opening title comes before all else, and its flag keeps it from showing twice.
            // Only after it is the credits' flag considered, which puts the day card ahead of the
            // last story.
            if (!timeText) {
                m_step = STEP::BANDOU_TIME_TEXT_SETUP;
            } else if (endRoll) {
                CreateDaysTitle(LAST_DAYS);
                m_step = STEP::DAYS_DISP_WAT;
            } else {
                m_step = STEP::NOVEL_START;
            }
            break;
        }
        case STEP::BANDOU_TIME_TEXT_SETUP:
            if (m_gameData != nullptr) m_gameData->SetEventFlag(F::BANDOU_RESCUE_LARGE_TEXT, true);
            CreateLargeTitle(WordStrings::GetBandouBeforeText(), BANDOU_TIME_TEXT_FRAME);
            m_step = STEP::BANDOU_TIME_TEXT_WAIT;
            break;
        // Both kinds of title share one wait, and m_step still tells them apart when it ends.
        case STEP::BANDOU_TIME_TEXT_WAIT:
        case STEP::LARGE_TEXT_WAIT: {
            CommonBlackLargeTitleCanvas* t = m_LargeTitle.Get();
            if (t != nullptr && !t->IsDone()) break;
            if (t != nullptr) t->DestroyObj();
            m_LargeTitle.Reset();
            if (m_step == STEP::BANDOU_TIME_TEXT_WAIT) {
                m_step = STEP::NOVEL_START;
            } else {
                // The count was already raised when the text was set up: after the sixth text it
                // is 6, 6 < 6 fails, and the credits follow.
                m_step = m_nLargeTextCount < LARGE_TEXT_NUM ? STEP::SETUP_LARGE_TEXT
                                                            : STEP::LARGE_TEXT_END;
            }
            break;
        }
        case STEP::NOVEL_START:
            SaveManager::FullSave();
            StartNovel();
            m_step = STEP::NOVEL_WAIT;
            break;
        case STEP::NOVEL_WAIT:
            StepNovelWait();
            break;
        case STEP::DAYS_DISP_WAT: {
            CommonDaysTitleCanvas* card = m_daysTitleCanvas.Get();
            if (card != nullptr && !card->IsDone()) break;
            // The card is destroyed before the Ref is emptied, since the Ref is the only hold this
            // class has on it.
            if (card != nullptr) card->DestroyObj();
            m_daysTitleCanvas.Reset();
            m_step = STEP::NOVEL_START;
            break;
        }
        case STEP::SETUP_LARGE_TEXT: {
            std::array<std::string, LARGE_TEXT_NUM> texts;
            WordStrings::GetBeforeEndingComment(texts);
            // The clamp keeps the index within 0 to 5 for both arrays. The same index picks text
            // and duration, so the fifth text (index 4) stays 720 frames.
            const size_t i =
                static_cast<size_t>(std::clamp(m_nLargeTextCount, 0, LARGE_TEXT_NUM - 1));
            CreateLargeTitle(texts[i], LARGE_TEXT_FRAMES[i]);
            ++m_nLargeTextCount;
            m_step = STEP::LARGE_TEXT_WAIT;
            break;
        }
        case STEP::LARGE_TEXT_END:
            Util::CreateSceneLoader(CommonSceneLoader::SCENE::END_ROLL, true);
            m_step = STEP::SCENE_CHANGE_WAIT;
            break;
        case STEP::NONE:
        // Idles here so that the scene loader is created once and not again on every frame.
        case STEP::SCENE_CHANGE_WAIT:
            break;
    }
}
