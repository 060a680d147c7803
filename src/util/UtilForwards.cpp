// The toolbox's doors into other subsystems: the web links and the slide-in notices.
#include "data/EtcSaveData.h"
#include "data/SettingData.h"
#include "items/PushSliderProc.h"
#include "platform/engine/World.h"
#include "util/Util.h"
#include "util/WebLinks.h"

void Util::OpenWeb(const std::string& url) {
    WebLinks::OpenWeb(url);
}

PushSliderProc* Util::CreatePushSlider(int32_t kind) {
    // Scenario sheets name kinds by number: an unknown one shows nothing.
    if (kind < 0 || kind >= EnumCount<PushSliderProc::KIND>()) return nullptr;
    return PushSliderProc::Create(static_cast<PushSliderProc::KIND>(kind));
}

SettingData* Util::GetSettingData() {
    World* w = Util::GetWorld();
    Object* o = w ? w->FindWithTag("GameData") : nullptr;
    return o ? o->GetComponent<SettingData>() : nullptr;
}

EtcSaveData* Util::GetEtcSaveData() {
    World* w = Util::GetWorld();
    Object* o = w ? w->FindWithTag("GameData") : nullptr;
    return o ? o->GetComponent<EtcSaveData>() : nullptr;
}
