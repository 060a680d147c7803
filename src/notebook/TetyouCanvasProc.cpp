/*
 * Runs the notebook window from opening to closing, with one scrolling list that holds either
 * words or persons. Awake finds the children, picks the kind of list and fills it; the switch
 * button later empties and refills that same list. Plates carry touch flags that Update polls once
 * the window is open, and the tapped plate's id leads to its text in the data. m_step decides
 * which input counts, and closing ends in a resting step, with removal left to DestroyObj.
 */
#include "notebook/TetyouCanvasProc.h"

#include "data/GameData.h"
#include "data/PeopleData.h"
#include "data/SettingData.h"
#include "data/TetyouData.h"
#include "definitions/WordStrings.h"
#include "notebook/TetyouWordPlate.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"
#include "widgets/CommonWindowScaleDisp.h"

using STATUS = TetyouWordPlate::STATUS;

// The lookups come first because the list builders write to the labels and the content object
// without null checks.
void TetyouCanvasProc::Awake() {
    Object& o = GetObject();
    m_Parent = o.RequireChildComponent<CommonWindowScaleDisp>("Window");
    m_scroll = o.RequireChildComponent<ScrollView>("Window/List");
    m_ContentsParent = o.RequireChild("Window/List/Content");
    m_SetumeiText = o.RequireChildComponent<Text>("Window/SetumeiText");
    m_infoText = o.RequireChildComponent<Text>("Window/InfoText");
    m_KirikaeBtn = o.RequireChildComponent<Text>("Window/KirikaeBtn/Text");
    m_KirikaeBtnObj = o.RequireChild("Window/KirikaeBtn");
    m_CloseBtn = o.RequireChild("Window/CloseBtn");
    m_NothingMask = o.RequireChild("Window/NothingMask");
    m_NothingText = o.RequireChildComponent<Text>("Window/NothingMask/Text");
    m_BlackMask = o.RequireChild("Mask");
    PhoneUiUtil::Bind<TetyouCanvasProc>(o, "Window/KirikaeBtn", this,
                                        [](TetyouCanvasProc& p) { p.OnTouchKirikaeBtn(); });
    PhoneUiUtil::Bind<TetyouCanvasProc>(o, "Window/CloseBtn", this,
                                        [](TetyouCanvasProc& p) { p.OnTouchCloseBtn(); });

    PhoneUiUtil::SetActive(m_NothingMask, false);
    m_Parent->SetDispStart(true);
    m_tetyouData = Util::GetTetyouData();
    // Word 0 starts out selected even if it is still locked, while -1 lets the person list pick
    // its first held person.
    m_WordselectId = 0;
    m_JinbutuselectId = -1;
    m_step = STEP::DISP_START;
    const GameData* g = Util::GetGameData();
    // Must be set before SetUpList, which branches on it; without game data the notebook opens on
    // words.
    m_dispType = g ? g->GetTetyouDispType() : DISP_TYPE::WORD;
    SetUpList();
}

void TetyouCanvasProc::SetUpList() {
    if (m_dispType == DISP_TYPE::WORD) {
        SetUpWordList();
    } else {
        SetUpJinbutuList();
    }
}

// Clearing the list matters as much as destroying the plates: CreatePlate takes its position from
// the list's size, so five stale entries would push the next first plate down to slot 5.
void TetyouCanvasProc::DestroyPlates() {
    for (auto& r : m_tetyouPlateList) {
        if (TetyouWordPlate* p = r.Get()) p->DestroyObj();
    }
    m_tetyouPlateList.clear();
}

// Returns nullptr, with nothing added to the list, when the prefab can't be made or has no
// TetyouWordPlate; the builders then skip that entry.
TetyouWordPlate* TetyouCanvasProc::CreatePlate(const char* resource, const std::string& name) {
    Object* o = GetWorld().Instantiate(resource, m_ContentsParent);
    if (o == nullptr) return nullptr;
    o->SetName(name);
    o->GetTransform().localScale = {1, 1, 1};
    auto* plate = o->GetComponent<TetyouWordPlate>();
    if (plate == nullptr) {
        o->Destroy();
        return nullptr;
    }
    // The size is read before the push for the position and after it for the content height: with
    // two plates present, the third sits at 2 * PLATE_HEIGHT and the content becomes 3 *
    // PLATE_HEIGHT tall.
    o->GetTransform().localPosition.y = PLATE_HEIGHT * static_cast<float>(m_tetyouPlateList.size());
    m_tetyouPlateList.push_back(plate->GetRefAs<TetyouWordPlate>());
    if (auto* rt = m_ContentsParent->GetComponent<RectTransform>()) {
        rt->m_size.y = PLATE_HEIGHT * static_cast<float>(m_tetyouPlateList.size());
    }
    return plate;
}

// Gives every master word a plate, held or not, so a locked word keeps its place in the list.
void TetyouCanvasProc::SetUpWordList() {
    std::string labels[2];
    WordStrings::GetTetyouKirikaeBtnText(labels);
    m_KirikaeBtn->SetText(labels[0]);
    m_SetumeiText->SetText("");
    DestroyPlates();
    const SettingData* s = PhoneUiUtil::GetSettingData();
    if (m_tetyouData != nullptr) {
        int32_t n = 0;
        for (const WordEntry& w : m_tetyouData->GetWordMasterData()) {
            TetyouWordPlate* plate =
                CreatePlate(WORD_PLATE_RESOURCE, "WordPlate" + std::to_string(n++));
            if (plate == nullptr) continue;
            TetyouWordPlate::DATA d;
            d.id = w.id;
            // Without setting data every word counts as locked.
            if (s != nullptr && s->IsExistWord(w.id)) {
                d.titleText = w.title;
                d.status = s->IsNewGetWord(w.id) ? STATUS::NEW_GET : STATUS::GET;
                if (w.id == m_WordselectId) m_SetumeiText->SetText(w.setumei);
            } else {
                // The title stays unset here, so the plate isn't handed the name of a word the
                // player has yet to find.
                d.status = STATUS::DISABLE;
                if (w.id == m_WordselectId)
                    m_SetumeiText->SetText(WordStrings::GetTetyouWordEmptyText());
            }
            plate->SetUp(d);
            plate->EnableSelectedIcon(w.id == m_WordselectId);
        }
    }
    // Every list sets the mask, so a word list never shows the person list's "empty" over it.
    PhoneUiUtil::SetActive(m_NothingMask, m_tetyouPlateList.empty());
    m_NothingText->SetText(
        "まだ書き留めたワードはありません。\n話の中で出てきた言葉が、\nここに記録されます。");
    m_infoText->SetText(WordStrings::GetTetyouInfoText(DISP_TYPE::WORD));
}

// Unlike the word list, this one leaves out persons not yet held, so it can be empty in normal
// play.
void TetyouCanvasProc::SetUpJinbutuList() {
    std::string labels[2];
    WordStrings::GetTetyouKirikaeBtnText(labels);
    m_KirikaeBtn->SetText(labels[1]);
    m_SetumeiText->SetText("");
    DestroyPlates();
    if (m_tetyouData != nullptr) {
        int32_t n = 0;
        for (const JinbutuEntry& j : m_tetyouData->GetJinbutuMasterData()) {
            if (!m_tetyouData->IsExistJinbutu(j.id)) continue;
            TetyouWordPlate* plate =
                CreatePlate(JINBUTU_PLATE_RESOURCE, "JinbutuPlate" + std::to_string(n++));
            if (plate == nullptr) continue;
            // Runs only while nothing is selected: if the first held person has id 3, -1 becomes 3
            // and later rebuilds keep it. Being selected this way doesn't clear the new mark; only
            // a tap does.
            if (m_JinbutuselectId < 0) m_JinbutuselectId = j.id;
            if (j.id == m_JinbutuselectId) m_SetumeiText->SetText(j.setumei);
            TetyouWordPlate::DATA d;
            d.id = j.id;
            d.status = m_tetyouData->IsNewGetJinbutu(j.id) ? STATUS::NEW_GET : STATUS::GET;
            d.titleText = j.name;
            plate->SetUp(d);
            plate->SetUpJinbutu({j.iconNo, m_tetyouData->GetJinbutuAnpiKind(j.id)});
            plate->EnableSelectedIcon(j.id == m_JinbutuselectId);
        }
    }
    PhoneUiUtil::SetActive(m_NothingMask, m_tetyouPlateList.empty());
    m_NothingText->SetText(
        "まだ書き留めた人物はいません。\n出会った人や電話で話した相手が、\nここに記録されます。");
    m_infoText->SetText(WordStrings::GetTetyouInfoText(DISP_TYPE::JINBUTU));
}

// Searches only the list now shown, so the id means a word or a person according to m_dispType;
// nullptr when no live plate has it.
TetyouWordPlate* TetyouCanvasProc::FindPlate(int32_t id) const {
    for (const auto& r : m_tetyouPlateList) {
        if (TetyouWordPlate* p = r.Get(); p != nullptr && p->GetId() == id) return p;
    }
    return nullptr;
}

// Expects the caller to have switched off the other plates' selection icons, as Update does.
void TetyouCanvasProc::OnPlateSelected(TetyouWordPlate& plate) {
    const int32_t id = plate.GetId();
    plate.EnableSelectedIcon(true);
    const bool isWord = m_dispType == DISP_TYPE::WORD;
    // Each kind keeps its own selected id, so switching lists and back restores the earlier
    // choice.
    if (isWord) {
        m_WordselectId = id;
    } else {
        m_JinbutuselectId = id;
    }
    // The id is already stored, so a locked word stays selected after a rebuild; it has no new
    // mark to clear.
    if (plate.GetStatus() == STATUS::DISABLE) {
        m_SetumeiText->SetText(WordStrings::GetTetyouWordEmptyText());
        return;
    }
    if (m_tetyouData != nullptr) {
        if (isWord) {
            m_SetumeiText->SetText(m_tetyouData->GetWordMasterData(id).setumei);
        } else if (id < SYAIN_ID_START) {
            // Ids from SYAIN_ID_START up are co-workers, whose text comes from the people data
            // counted from zero: SYAIN_ID_START itself reads entry 0.
            m_SetumeiText->SetText(m_tetyouData->GetJinbutuMasterData(id).setumei);
        } else if (const PeopleData* p = Util::GetPeopleData()) {
            m_SetumeiText->SetText(p->GetPeopleMasterData(id - SYAIN_ID_START).setumei +
                                   WordStrings::GetTetyouJinbutuShainText());
        }
    }
    // Plate and data change together: the plate for the list on screen, the data so that the next
    // rebuild doesn't mark the entry as new again.
    if (plate.GetStatus() == STATUS::NEW_GET) {
        plate.EnableAttentionMark(false);
        plate.SetStatus(STATUS::GET);
        if (isWord) {
            if (SettingData* s = PhoneUiUtil::GetSettingData()) s->RemoveNewGetWordId(id);
        } else if (m_tetyouData != nullptr) {
            m_tetyouData->RemoveNewGetJinbutuId(id);
        }
    }
}

void TetyouCanvasProc::Update() {
    switch (m_step) {
        case STEP::DISP_START:
            if (m_Parent->IsFinish()) m_step = STEP::IDLE;
            break;
        case STEP::IDLE: {
            TetyouWordPlate* touched = nullptr;
            // If several plates were touched in one frame, the first in list order wins.
            for (const auto& r : m_tetyouPlateList) {
                TetyouWordPlate* p = r.Get();
                if (p != nullptr && p->IsTouch() && touched == nullptr) touched = p;
            }
            if (touched == nullptr) break;
            PhoneUiUtil::PlaySelect();
            for (const auto& r : m_tetyouPlateList) {
                TetyouWordPlate* p = r.Get();
                if (p == nullptr) continue;
                // Clearing every flag, not just the winner's, drops the other touches instead of
                // letting them select a plate on the next frame.
                p->SetTouchFlag(false);
                if (p != touched) p->EnableSelectedIcon(false);
            }
            OnPlateSelected(*touched);
            break;
        }
        case STEP::DISP_END:
            if (m_Parent->IsFinish()) m_step = STEP::DONE;
            break;
        // Nothing here leaves this step; the canvas stays until DestroyObj is called.
        case STEP::DONE:
            break;
    }
}

// Ignored while the window is opening or closing. The chosen kind goes into the game data, where
// Awake reads it the next time the notebook opens.
void TetyouCanvasProc::OnTouchKirikaeBtn() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    m_dispType = m_dispType == DISP_TYPE::WORD ? DISP_TYPE::JINBUTU : DISP_TYPE::WORD;
    SetUpList();
    if (GameData* g = Util::GetGameData()) g->SetTetyouDispType(m_dispType);
}

// Works even during the opening, since only a close already under way is refused; a second tap
// therefore can't restart the closing.
void TetyouCanvasProc::OnTouchCloseBtn() {
    if (m_step == STEP::DISP_END || m_step == STEP::DONE) return;
    PhoneUiUtil::PlaySelect();
    m_Parent->SetDispEnd();
    m_step = STEP::DISP_END;
}

// Turns the canvas into a words-only notebook; call it after Awake, which finds the objects used
// here.
void TetyouCanvasProc::TitleMenuCallSet() {
    m_BlackMask->GetTransform().localScale = {1, 1.4f, 1};
    PhoneUiUtil::SetActive(m_KirikaeBtnObj, false);
    m_CloseBtn->GetTransform().localPosition.x = 0;
    if (auto* rt = m_CloseBtn->GetComponent<RectTransform>()) rt->m_pos.x = 0;
    // Set directly and not stored in the game data, so the player's last choice of list survives.
    // OnPlateSelected also needs it to treat the ids as words.
    m_dispType = DISP_TYPE::WORD;
    SetUpWordList();
}

void TetyouCanvasProc::DestroyObj() {
    GetObject().Destroy();
}
