/*
 * Watches the save store on each update and raises a panel when saving turns from working to
 * failing; Install makes the notice, Awake wires it and Update drives it.
 */
#include "widgets/SaveFailNotice.h"

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"

SaveFailNotice* SaveFailNotice::Install(World& world) {
    // A second call finds the first notice by its tag, which Awake sets if the layout left it
    // empty.
    if (Object* o = world.FindWithTag(TAG)) return o->GetComponent<SaveFailNotice>();
    Object* o = world.Instantiate(RESOURCE);
    if (o == nullptr) return nullptr;  // the world has reported the broken layout
    world.DontDestroyOnLoad(o);
    auto* n = o->GetComponent<SaveFailNotice>();
    if (n == nullptr) world.ReportError(std::string(RESOURCE) + ": no SaveFailNotice component");
    return n;
}

void SaveFailNotice::Awake() {
    Object& self = GetObject();
    if (self.GetTag().empty()) self.SetTag(TAG);
    panel_ = self.RequireChild("Panel");
    body_ = self.RequireChildComponent<Text>("Panel/Body");
    self.RequireChildComponent<Button>("Panel")->AddOnClick([this] { panel_->SetActive(false); });
    // Only the child panel is hidden, so the component's own object stays active and Update keeps
    // watching.
    panel_->SetActive(false);
}

bool SaveFailNotice::IsShown() const {
    return panel_ != nullptr && panel_->IsActiveSelf();
}

std::string SaveFailNotice::BodyText(const std::string& location) {
    std::string text = "保存先に書き込めないため、進行状況が残りません。";
    if (!location.empty()) text += "\n保存先：" + location;
    return text;
}

void SaveFailNotice::Update() {
    SaveStore& store = SaveStore::Get();
    const bool failing = store.IsFailing();
    // Acts on the change only: two failing frames in a row show the panel once, so a tap's closing
    // holds.
    if (failing && !wasFailing_) {
        body_->SetText(BodyText(store.GetLocation()));
        panel_->SetActive(true);
    }
    wasFailing_ = failing;
}
