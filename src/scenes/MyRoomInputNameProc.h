#pragma once
// The name window of the player's room: two one-line fields (family name, given name) filled
// with the current name, each with a button that empties it, and a button that asks to confirm.
// The stored name is the two parts joined by exactly one ideographic space (U+3000).
//
// What the player types is cleaned before it is used: line breaks and other control characters
// are dropped, spaces (ASCII or U+3000) at either end are trimmed and an ideographic space inside
// a part is removed, since it is the separator of the two parts. A part that is empty after
// this cannot be confirmed. Each field holds at most NAME_PART_MAX characters, so the name always
// fits the story window's name plate (300 units wide at a font size of 30: ten full-width
// characters; eight leave a margin on either side), whether the plate shows the whole name (up
// to seven characters) or, for a longer one, the family name alone. The name is shown as text
// everywhere, never read as markup.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "util/EnumNames.h"

class CommonPopUpWindow;
class CommonWindowScaleDisp;
class Object;
class TextInput;

class MyRoomInputNameProc : public Component {
    SHINDO7_COMPONENT(MyRoomInputNameProc)
  public:
    enum class STEP : int32_t {
        NONE = 0,
        DISP_START = 1,
        IDOLE = 2,
        INPUT_ERORR = 3,
        INPUT_CONFIRM = 4,
        HIDE_START = 5,
        DONE = 6,
    };
    static constexpr int32_t NAME_PART_MAX = 8;
    static constexpr const char* IDEOGRAPHIC_SPACE = "\xE3\x80\x80";

    STEP m_step = STEP::NONE;
    CommonWindowScaleDisp* m_windowScaleDisp = nullptr;
    TextInput* m_inputField1 = nullptr;  // family name
    TextInput* m_inputField2 = nullptr;  // given name
    Ref<CommonPopUpWindow> m_popup;
    Object* m_blackMask = nullptr;

    // One part of a name as it will be stored (see above); empty when nothing is left.
    static std::string CleanNamePart(const std::string& typed);

    void DispStart();
    void OnTouchOkBtn();
    // Empties a field (1 or 2) and puts the typing into it.
    void OnTouchClearBtn(int32_t field);
    bool IsDone() const { return m_step == STEP::DONE; }
    void DestroyGameObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    // The field typed text went to last frame (0 none, 1, 2): a tap on the other moves it.
    int32_t focusedField_ = 0;
    void Focus(int32_t field);
    void KeepOneFocus();
    void OpenPopUp(const std::string& text, bool isConfirm);
};

SHINDO7_ENUM_NAMES(MyRoomInputNameProc::STEP, "NONE", "DISP_START", "IDOLE", "INPUT_ERORR",
                   "INPUT_CONFIRM", "HIDE_START", "DONE");
