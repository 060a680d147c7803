/*
 * Records a piece of news in the game data and announces it with a banner that slides in, waits
 * and slides out. Create builds the widget and calls SetUp, which treats the kind as an item, a
 * word or a set of persons, stores it and sets the text. Start then places the banner at its
 * starting point and Update moves it until it destroys itself. Storing happens in SetUp, so it
 * doesn't depend on the animation, and some kinds store their data without showing a banner.
 */
#include "items/PushSliderProc.h"

#include <utility>
#include <vector>

#include "data/ItemData.h"
#include "data/PeopleData.h"
#include "data/SettingData.h"
#include "data/TetyouData.h"
#include "data/TmpData.h"
#include "definitions/WordStrings.h"
#include "notebook/TetyouJinbutuAnpiIcon.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"

namespace {
using KIND = PushSliderProc::KIND;
using ANPI = TetyouJinbutuAnpiIcon::ANPI_KIND;

// Item id 0 is valid, so -1 marks a kind that is not an item and callers must test for >= 0.
int32_t ItemIdOf(KIND k) {
    switch (k) {
        case KIND::EISEI_ADAPTER:
            return 0;
        case KIND::HAND_RAIL:
            return 4;
        case KIND::BOUHAN_BUZER:
            return 3;
        default:
            return -1;
    }
}

// -1 marks a kind that is not a word. No kind maps to word 4; SetUp adds it together with word 5.
int32_t WordIdOf(KIND k) {
    switch (k) {
        case KIND::MAGNITUDE:
            return 0;
        case KIND::ELEVATOR_QWAKE:
            return 1;
        case KIND::QWAKE_DENWA:
            return 2;
        case KIND::CALL_171:
            return 3;
        case KIND::CLASH_SYOUKOUGUN_HANSHINAWAJI_QWAKE:
            return 5;
        case KIND::KAJI:
            return 6;
        case KIND::HIGASHI_NIHON_QWAKE:
            return 7;
        case KIND::Harmoszent:
            return 99;
        case KIND::HAZARD_MAP:
            return 8;
        case KIND::TUUDEN_KASAI:
            return 9;
        case KIND::ECONOMY_CLASS:
            return 10;
        case KIND::TEITAIONSYOU:
            return 11;
        case KIND::ISSANKATANSO:
            return 12;
        case KIND::HINANJO:
            return 13;
        case KIND::TAISHIN_KIJUN:
            return 14;
        default:
            return -1;
    }
}

// Co-worker ids are shifted by the offset into the person id range, so they don't collide with the
// fixed persons listed below. The list is empty when there is no PeopleData.
std::vector<int32_t> ChosenSyainJinbutuIds() {
    std::vector<int32_t> ids;
    if (const PeopleData* p = Util::GetPeopleData()) {
        for (int32_t id : p->GetSelectPeopleId())
            ids.push_back(id + PushSliderProc::SYAIN_JINBUTU_ID_OFFSET);
    }
    return ids;
}

// The persons a kind updates, and whether its banner shows. Empty for a kind that is not about
// persons.
bool JinbutuOf(KIND k, std::vector<std::pair<int32_t, ANPI>>& out, bool& silent) {
    // The fixed lists replace the contents of out, but the co-worker cases append to it, so the
    // caller must pass it empty.
    silent = false;
    switch (k) {
        case KIND::SISTER_AMANO_SEIZON:
            out = {{1, ANPI::SEIZON}, {3, ANPI::SEIZON}, {5, ANPI::HUMEI}, {6, ANPI::HUMEI}};
            return true;
        case KIND::SYAIN_PEOPLE_SYOKAI:
            for (int32_t id : ChosenSyainJinbutuIds()) out.push_back({id, ANPI::HUMEI});
            silent = true;
            return true;
        case KIND::SYATYOU_SYOKAI:
            out = {{7, ANPI::HUMEI}};
            silent = true;
            return true;
        case KIND::BANDOU:
            out = {{2, ANPI::SEIZON}};
            return true;
        case KIND::SHIKANO_00:
            out = {{0, ANPI::SEIZON}};
            return true;
        case KIND::KAKOGAWA_00:
            out = {{4, ANPI::SEIZON}};
            return true;
        case KIND::MOTHER_DEATH:
            out = {{5, ANPI::SEIZON}, {6, ANPI::SIBOU}};
            return true;
        case KIND::KAKOGAWA_01:
            out = {{4, ANPI::HUMEI}};
            return true;
        case KIND::SHIKANO_01:
            out = {{0, ANPI::HUMEI}};
            return true;
        case KIND::LAST_JINBUTSU_00:
            out = {{0, ANPI::SIBOU}, {4, ANPI::SIBOU}};
            silent = true;
            return true;
        case KIND::LAST_JINBUTSU_01:
            for (int32_t id : ChosenSyainJinbutuIds()) out.push_back({id, ANPI::SIBOU});
            silent = true;
            return true;
        case KIND::LAST_JINBUTSU_02:
            out = {{7, ANPI::SEIZON}};
            silent = true;
            return true;
        default:
            return false;
    }
}
}  // namespace

// Returns nullptr whenever no banner will show. That does not mean nothing happened: a silent kind
// has stored its persons by then.
PushSliderProc* PushSliderProc::Create(KIND kind) {
    Object* o = Util::CreateWidgetObject(RESOURCE, OBJECT_NAME, false);
    if (o == nullptr) return nullptr;
    auto* p = o->GetComponent<PushSliderProc>();
    if (p == nullptr) {
        o->Destroy();
        return nullptr;
    }
    p->SetUp(kind);
    return p->m_isSetUp ? p : nullptr;
}

void PushSliderProc::Awake() {
    m_imageTrm = GetObject().RequireChild("ImageTrm");
    m_imageTrmPos = GetObject().RequireChild("ImageTrmPos");
    m_text = GetObject().RequireChildComponent<Text>("ImageTrm/Text");
}

// Tries item, then word, then persons, and the first match ends the search. m_isSetUp turns true
// only on the paths that show a banner, and both Create and Update depend on it.
void PushSliderProc::SetUp(KIND kind) {
    m_isSetUp = false;
    if (const int32_t itemId = ItemIdOf(kind); itemId >= 0) {
        ItemData* items = Util::GetItemData();
        const FixedItemTable* master = items ? items->GetFixedItemData(itemId) : nullptr;
        // An item already owned gets no second banner. Past this check items is not null, while
        // master still may be, which leaves the name empty.
        if (items == nullptr || items->IsExistFixedItem(itemId)) {
            GetObject().Destroy();
            return;
        }
        items->SetBuyFixedItemNowParamData(itemId);
        m_text->SetText(
            WordStrings::GetPushSlideItemText(master ? master->nameText : std::string()));
        m_isSetUp = true;
        return;
    }
    if (const int32_t wordId = WordIdOf(kind); wordId >= 0) {
        SettingData* s = PhoneUiUtil::GetSettingData();
        if (s == nullptr || s->IsExistWord(wordId)) {
            GetObject().Destroy();
            return;
        }
        s->AddGetWord(wordId);
        // Word 4 comes along with word 5 under a single banner. It has its own check because it
        // may already be held.
        if (kind == KIND::CLASH_SYOUKOUGUN_HANSHINAWAJI_QWAKE && !s->IsExistWord(4))
            s->AddGetWord(4);
        m_text->SetText(WordStrings::GetPushSliderWordText());
        m_isSetUp = true;
        return;
    }
    std::vector<std::pair<int32_t, ANPI>> persons;
    bool silent = false;
    if (!JinbutuOf(kind, persons, silent)) return;  // unknown: stays hidden off-screen
    if (TetyouData* t = Util::GetTetyouData()) {
        for (const auto& [id, anpi] : persons) {
            // A person must be recorded before their state is set. The state is written for known
            // persons too, so later news overrides earlier: person 0 goes from SEIZON (SHIKANO_00)
            // to HUMEI (SHIKANO_01) to SIBOU (LAST_JINBUTSU_00).
            if (!t->IsExistJinbutu(id)) t->AddGetJinbutu(id);
            t->SetJinbutuAnpiKind(id, anpi);
        }
    }
    m_text->SetText(WordStrings::GetPushSliderJinbtsuText());
    // This comes after the loop so that a silent kind still stores its persons before the widget
    // goes.
    if (silent) {
        GetObject().Destroy();
        return;
    }
    m_isSetUp = true;
}

float PushSliderProc::X() const {
    return m_imageTrm->GetTransform().localPosition.x;
}

void PushSliderProc::SetX(float x) {
    m_imageTrm->GetTransform().localPosition.x = x;
}

void PushSliderProc::Start() {
    const TmpData* t = Util::GetTmpData();
    const float top = t ? t->GetTopSafeArea() : 0.0f;
    // The banner and its start marker shift by the same amount, so the slide stays horizontal.
    m_imageTrm->GetTransform().localPosition.y += top;
    m_imageTrmPos->GetTransform().localPosition.y += top;
    // The banner's laid-out position is its resting place, so it must be read before SetX moves
    // the banner to the marker.
    END_X_POS = X();
    START_X_POS = m_imageTrmPos->GetTransform().localPosition.x;
    SetX(START_X_POS);
    m_counter = 0;
    m_step = STEP::DISP_START;
}

void PushSliderProc::Update() {
    if (!m_isSetUp) return;
    switch (m_step) {
        case STEP::DISP_START:
            // Moves up to SPEED small steps per update and checks before each one, so the banner
            // stops at the end point. A last step that overshoots is pulled back by the next
            // check: with ADD_X 3 and 1 left to go, it lands 2 past and is then set to END_X_POS.
            for (int32_t i = 0; i < SPEED; ++i) {
                if (X() >= END_X_POS) {
                    SetX(END_X_POS);
                    m_step = STEP::WAIT;
                    break;
                }
                SetX(X() + ADD_X);
            }
            break;
        case STEP::WAIT:
            ++m_counter;
            // The comparison is strict, so the banner rests for WAIT_FRAME + 1 updates; a value of
            // 60 would give 61.
            if (m_counter > WAIT_FRAME) m_step = STEP::HIDE_START;
            break;
        case STEP::HIDE_START:
            // Checked before moving, so the widget is destroyed on the update after it reaches the
            // start. Overshoot needs no correction here, as the banner is about to go.
            if (X() <= START_X_POS) {
                GetObject().Destroy();
                break;
            }
            for (int32_t i = 0; i < SPEED; ++i) SetX(X() - ADD_X);
            break;
    }
}
