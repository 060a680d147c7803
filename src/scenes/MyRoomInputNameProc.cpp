/*
 * Edits the player's name in two fields and stores it after a confirming question. Awake fills the
 * fields and hides the window; DispStart opens it, and Update then moves through typing, the error
 * or confirm pop-up, and closing. Button touches count only in IDOLE. CleanNamePart is applied
 * both when OK is touched and when the name is stored, and Focus sets the typing field, its colour
 * and focusedField_ together so that they agree. At DONE the object stays until DestroyGameObj is
 * called.
 */
#include "scenes/MyRoomInputNameProc.h"

#include <algorithm>

#include "data/GameData.h"
#include "definitions/WordStrings.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/Utf8.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
using Utf8::CharLength;

// Takes the bytes of one UTF-8 character. The bytes C2 85 (U+0085) count as control, C2 A0
// (U+00A0) do not. The casts matter: where char is signed, 0xC2 would be negative and never match.
bool IsControl(const std::string& ch) {
    const unsigned char c = static_cast<unsigned char>(ch[0]);
    if (ch.size() == 1) return c < 0x20 || c == 0x7F;
    // U+0080 … U+009F
    return ch.size() == 2 && c == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0;
}

// The field that takes the typing is lit.
constexpr Color kFieldOff{0xdd / 255.0f, 0xe1 / 255.0f, 0xe8 / 255.0f, 1.0f};
constexpr Color kFieldOn{0xff / 255.0f, 0xfb / 255.0f, 0xe6 / 255.0f, 1.0f};

bool IsSpace(const std::string& ch) {
    return ch == " " || ch == MyRoomInputNameProc::IDEOGRAPHIC_SPACE;
}
}  // namespace

// Works on whole characters, as U+3000 takes three bytes. Control characters go before the trim,
// so a space ahead of a trailing line break is still trimmed. ASCII spaces inside a part stay: two
// spaces, "A B", U+3000, "C" and a space come out as "A BC".
std::string MyRoomInputNameProc::CleanNamePart(const std::string& typed) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < typed.size();) {
        const size_t len = CharLength(typed, i);
        std::string ch = typed.substr(i, len);
        i += len;
        if (IsControl(ch)) continue;
        chars.push_back(std::move(ch));
    }
    auto first =
        std::find_if(chars.begin(), chars.end(), [](const std::string& c) { return !IsSpace(c); });
    auto last = std::find_if(chars.rbegin(), chars.rend(), [](const std::string& c) {
                    return !IsSpace(c);
                }).base();
    std::string out;
    // When nothing but spaces was typed, first is the end and last the beginning, so the test must
    // be < and not !=, which would run past the end.
    for (auto it = first; it < last; ++it) {
        if (*it == IDEOGRAPHIC_SPACE) continue;
        out += *it;
    }
    return out;
}

void MyRoomInputNameProc::Awake() {
    Object& o = GetObject();
    m_windowScaleDisp = o.RequireChildComponent<CommonWindowScaleDisp>("Window");
    m_inputField1 = o.RequireChildComponent<TextInput>("Window/InputField1");
    m_inputField2 = o.RequireChildComponent<TextInput>("Window/InputField2");
    m_blackMask = o.RequireChild("BlackMask");
    using P = MyRoomInputNameProc;
    PhoneUiUtil::Bind<P>(o, "Window/OkBtn", this, [](P& p) { p.OnTouchOkBtn(); });
    PhoneUiUtil::Bind<P>(o, "Window/ClearBtn1", this, [](P& p) { p.OnTouchClearBtn(1); });
    PhoneUiUtil::Bind<P>(o, "Window/ClearBtn2", this, [](P& p) { p.OnTouchClearBtn(2); });
    for (TextInput* f : {m_inputField1, m_inputField2}) f->m_maxLength = NAME_PART_MAX;

    // The current name, split at its ideographic space.
    const GameData* g = Util::GetGameData();
    const std::string name = g ? g->GetPlayerNameFull() : std::string();
    // The separator is three bytes in UTF-8, hence the + 3 below: after a family name of two
    // three-byte characters sep is 6 and the given name starts at byte 9. A name without a
    // separator goes whole into the first field, as substr(0, npos) takes everything.
    const size_t sep = name.find(IDEOGRAPHIC_SPACE);
    m_inputField1->SetText(name.substr(0, sep));
    m_inputField2->SetText(sep == std::string::npos ? std::string() : name.substr(sep + 3));
    Focus(0);
    o.FindChild("Window")->SetActive(false);
    m_blackMask->SetActive(false);
    m_step = STEP::NONE;
}

void MyRoomInputNameProc::Focus(int32_t field) {
    m_inputField1->SetFocused(field == 1);
    m_inputField2->SetFocused(field == 2);
    focusedField_ = field;
    for (int32_t f : {1, 2}) {
        TextInput* t = f == 1 ? m_inputField1 : m_inputField2;
        if (Image* img = t->GetObject().GetComponent<Image>())
            img->m_color = f == field ? kFieldOn : kFieldOff;
    }
}

void MyRoomInputNameProc::KeepOneFocus() {
    // A field takes the focus when it is tapped but does not give it up when the other one is;
    // the one tapped last keeps it, so typed text never goes into both.
    const bool f1 = m_inputField1->IsFocused(), f2 = m_inputField2->IsFocused();
    if (f1 && f2) {
        // With both focused, the newcomer is the one not on record: with focusedField_ at 1, a tap
        // on field 2 gives Focus(2).
        Focus(focusedField_ == 1 ? 2 : 1);
    } else if (const int32_t now = f1 ? 1 : (f2 ? 2 : 0); now != focusedField_) {
        Focus(now);
    }
}

void MyRoomInputNameProc::DispStart() {
    GetObject().FindChild("Window")->SetActive(true);
    m_blackMask->SetActive(true);
    m_windowScaleDisp->SetDispStart(true);
    m_step = STEP::DISP_START;
}

void MyRoomInputNameProc::OnTouchClearBtn(int32_t field) {
    if (m_step != STEP::IDOLE) return;
    PhoneUiUtil::PlaySelect();
    (field == 1 ? m_inputField1 : m_inputField2)->SetText("");
    Focus(field == 1 ? 1 : 2);
}

void MyRoomInputNameProc::OpenPopUp(const std::string& text, bool isConfirm) {
    CommonPopUpWindow::PopUpData d;
    d.SetumeiText = text;
    d.btnType = isConfirm ? CommonPopUpWindow::BTN_TYPE::YES_AND_NO
                          : CommonPopUpWindow::BTN_TYPE::CLOSE_ONLY;
    // An earlier handle must not stand in for a pop-up that could not be made; Update takes an
    // empty handle as a closed one.
    m_popup.Reset();
    if (CommonPopUpWindow* p = Util::CreatePopUpWindow(d)) {
        p->SetSortOrder(CommonPopUpWindow::SORT_ORDER_TOP);
        m_popup = p->GetRefAs<CommonPopUpWindow>();
    }
}

void MyRoomInputNameProc::OnTouchOkBtn() {
    if (m_step != STEP::IDOLE) return;
    PhoneUiUtil::PlaySelect();
    // Nothing typed while the question is open goes into a field.
    Focus(0);
    const std::string family = CleanNamePart(m_inputField1->GetText());
    const std::string given = CleanNamePart(m_inputField2->GetText());
    std::string texts[2];
    WordStrings::GetMyRoomInputMyNameText(texts);
    if (family.empty() || given.empty()) {
        OpenPopUp(texts[0], false);
        m_step = STEP::INPUT_ERORR;
        return;
    }
    // The fields show what will be stored.
    m_inputField1->SetText(family);
    m_inputField2->SetText(given);
    // Only the typed name is escaped; texts[1] is appended as it is, so markup in it is left
    // alone.
    OpenPopUp(RichText::Escape(family + IDEOGRAPHIC_SPACE + given) + texts[1], true);
    m_step = STEP::INPUT_CONFIRM;
}

void MyRoomInputNameProc::DestroyGameObj() {
    GetObject().Destroy();
}

void MyRoomInputNameProc::Update() {
    switch (m_step) {
        case STEP::DISP_START:
            if (m_windowScaleDisp->IsFinish()) m_step = STEP::IDOLE;
            break;
        case STEP::IDOLE:
            KeepOneFocus();
            break;
        case STEP::INPUT_ERORR: {
            CommonPopUpWindow* p = m_popup.Get();
            if (p != nullptr && !p->IsDone()) break;
            if (p != nullptr) p->DestroyObj();
            m_popup.Reset();
            m_step = STEP::IDOLE;
            break;
        }
        case STEP::INPUT_CONFIRM: {
            CommonPopUpWindow* p = m_popup.Get();
            if (p != nullptr && !p->IsDone()) break;
            // The answer is read before DestroyObj. A pop-up that is gone counts as no, so a name
            // is not stored without a YES.
            const bool yes = p != nullptr && p->GetResult() == CommonPopUpWindow::RESULT::YES;
            if (p != nullptr) p->DestroyObj();
            m_popup.Reset();
            if (!yes) {
                m_step = STEP::IDOLE;
                break;
            }
            if (GameData* g = Util::GetGameData()) {
                // Cleaning again changes nothing in an already cleaned part, since no control
                // character, outer space or ideographic space is left in it.
                g->SetPlayerName(CleanNamePart(m_inputField1->GetText()) + IDEOGRAPHIC_SPACE +
                                 CleanNamePart(m_inputField2->GetText()));
            }
            m_windowScaleDisp->SetDispEnd();
            m_step = STEP::HIDE_START;
            break;
        }
        case STEP::HIDE_START:
            if (!m_windowScaleDisp->IsFinish()) break;
            m_blackMask->SetActive(false);
            m_step = STEP::DONE;
            break;
        default:
            break;
    }
}
