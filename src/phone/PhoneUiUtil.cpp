/*
 * Holds the helpers' bodies; most of them quietly do nothing when the sound manager, world, label
 * or object they need is absent.
 */
#include "phone/PhoneUiUtil.h"

#include "data/SettingData.h"
#include "platform/engine/World.h"
#include "sound/SoundManager.h"
#include "util/Util.h"

namespace PhoneUiUtil {

void PlaySe(const std::string& name) {
    if (SoundManager* s = SoundManager::Get()) s->PlaySE(name);
}

SettingData* GetSettingData() {
    World* w = Util::GetWorld();
    if (w == nullptr) return nullptr;
    Object* o = w->FindWithTag("GameData");
    return o ? o->GetComponent<SettingData>() : nullptr;
}

void SetText(Text* t, const std::string& s) {
    if (t != nullptr && t->GetText() != s) t->SetText(s);
}

void SetActive(Object* o, bool on) {
    if (o != nullptr && o->IsActiveSelf() != on) o->SetActive(on);
}

// Flips the sign of y for the engine's downward axis: y = 30 is stored as -30. The z value is
// kept.
void SetLocalXYUp(Object& o, float x, float y) {
    o.GetTransform().localPosition.x = x;
    o.GetTransform().localPosition.y = -y;
}

}  // namespace PhoneUiUtil
