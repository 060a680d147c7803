#pragma once
// Small helpers the phone, item, skill and notebook screens share: a child's component looked
// up by path, buttons wired through weak handles, the button sound, and the objects a screen
// hangs under.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

class SettingData;

namespace PhoneUiUtil {
// Wires a child's button to a member of a component; the handle is weak, so a tap that lands
// after the component is gone does nothing.
template <class T>
void Bind(Object& root, const std::string& path, T* self, std::function<void(T&)> fn) {
    Button* b = root.RequireChildComponent<Button>(path);
    const Ref<T> ref = self->template GetRefAs<T>();
    b->AddOnClick([ref, fn] {
        if (T* t = ref.Get()) fn(*t);
    });
}
void PlaySe(const std::string& name);
inline void PlaySelect() {
    PlaySe("select");
}
// The settings record on the game data object, or nullptr.
SettingData* GetSettingData();
// Puts a label's text only when it differs, so a redraw each frame costs nothing.
void SetText(Text* t, const std::string& s);
void SetActive(Object* o, bool on);
// The y-up offset from the parent's centre that the screens' row constants are written in.
void SetLocalXYUp(Object& o, float x, float y);
}  // namespace PhoneUiUtil
