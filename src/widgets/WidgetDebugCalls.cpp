/*
 * Lets debug calls open, press and inspect widgets, the sound manager and the touch switch by
 * name. A handler reads its arguments, calls Done, then typically fetches its target through a
 * Require helper, which throws DebugCallError when the target is missing, and answers with JSON or
 * nothing. The pop-up and mask made here are remembered as handles in the game context, so later
 * calls act on those and not on widgets the game opened itself; Open or Create must therefore come
 * first. Sound and touch calls work on the game's shared managers.
 */
#include "widgets/WidgetDebugCalls.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "sound/SoundManager.h"
#include "util/GameContext.h"
#include "util/Util.h"
#include "widgets/CommonBlackMask.h"
#include "widgets/CommonPopUpWindow.h"
#include "widgets/TouchStateManager.h"

namespace {
using Json = nlohmann::json;

// The widgets opened through debug calls, kept weakly: a widget destroyed by the game reads as
// absent.
struct OpenedWidgets {
    Ref<CommonPopUpWindow> popUp;
    Ref<CommonBlackMask> mask;
};
OpenedWidgets& Opened() {
    GameContext* c = Util::GetGameContext();
    // The handles sit in a slot of the running game's context, so without a game there is nowhere
    // to keep them and the call fails.
    if (c == nullptr) throw DebugCallError("no game is running");
    return c->Slot<OpenedWidgets>();
}
// Returns the handle itself by reference, so callers can assign a new widget or Reset it in place.
Ref<CommonPopUpWindow>& OpenedPopUp() {
    return Opened().popUp;
}
Ref<CommonBlackMask>& OpenedMask() {
    return Opened().mask;
}

World& RequireWorld() {
    World* w = Util::GetWorld();
    if (w == nullptr) throw DebugCallError("no world");
    return *w;
}

// Widgets hang under the scene's top object; a bare test world gets one.
void EnsureTopObject() {
    World& w = RequireWorld();
    if (Util::GetGameMainObj() != nullptr) return;
    Object* top = w.CreateObject("GameObjTop");
    top->SetTag("GameObjTop");
    top->AddComponent<RectTransform>()->SetStretch();
}

CommonPopUpWindow& RequirePopUp() {
    // The handle is empty both before the first Open and after the pop-up has been destroyed, so
    // either case ends in this error.
    CommonPopUpWindow* p = OpenedPopUp().Get();
    if (p == nullptr) throw DebugCallError("no pop-up is open (CommonPopUpWindow.Open makes one)");
    return *p;
}

CommonBlackMask& RequireMask() {
    CommonBlackMask* m = OpenedMask().Get();
    if (m == nullptr) throw DebugCallError("no black mask (CommonBlackMask.Create makes one)");
    return *m;
}

SoundManager& RequireSound() {
    SoundManager* s = SoundManager::Get();
    if (s == nullptr) throw DebugCallError("no sound manager");
    return *s;
}

TouchStateManager& RequireTouch() {
    // GetTouchStateManager makes the manager when there is none, so this fails only without a
    // world or a usable resource.
    TouchStateManager* t = Util::GetTouchStateManager();
    if (t == nullptr) throw DebugCallError("no touch state manager");
    return *t;
}

void RegisterPopUpCalls() {
    // CommonPopUpWindow.Open TITLE TEXT TYPE [YES_LABEL NO_LABEL]: answers the paths to tap.
    DebugCalls::Register("CommonPopUpWindow.Open", [](DebugArgs& a) -> std::optional<Json> {
        CommonPopUpWindow::PopUpData data;
        data.TitleText = a.String();
        data.SetumeiText = a.String();
        data.btnType = a.Enum<CommonPopUpWindow::BTN_TYPE>();
        // The labels are positional: one extra argument sets the Yes label, and a No label can be
        // given only after it. Labels left out keep PopUpData's own defaults.
        if (a.HasMore()) data.YesBtnText = a.String();
        if (a.HasMore()) data.NoBtnText = a.String();
        a.Done();
        EnsureTopObject();
        // Only one pop-up is tracked. The old one is destroyed first, or replacing the handle
        // would leave it on screen out of reach of these calls.
        if (CommonPopUpWindow* old = OpenedPopUp().Get()) old->DestroyObj();
        CommonPopUpWindow* p = Util::CreatePopUpWindow(data);
        if (p == nullptr)
            throw DebugCallError(std::string(CommonPopUpWindow::RESOURCE) + " could not be made");
        OpenedPopUp() = p->GetRefAs<CommonPopUpWindow>();
        const std::string root = p->GetObject().GetPath();
        // With root "A/B" the Yes path is "A/B/Window/YesBtn". Both paths are given for any button
        // type; only the close path depends on the button being there.
        Json j{{"path", root}, {"yes", root + "/Window/YesBtn"}, {"no", root + "/Window/NoBtn"}};
        if (p->m_CloseBtn) j["close"] = root + "/Window/CloseBtn";
        return j;
    });
    DebugCalls::Register("CommonPopUpWindow.IsDone", [](DebugArgs& a) -> std::optional<Json> {
        a.Done();
        return RequirePopUp().IsDone();
    });
    DebugCalls::Register("CommonPopUpWindow.GetResult", [](DebugArgs& a) -> std::optional<Json> {
        a.Done();
        const CommonPopUpWindow& p = RequirePopUp();
        return Json{{"done", p.IsDone()},
                    {"result", std::string(EnumToName(p.GetResult()))},
                    {"isClose", p.IsClose()}};
    });
    DebugCalls::Register("CommonPopUpWindow.OnTouchBtn", [](DebugArgs& a) -> std::optional<Json> {
        const auto r = a.Enum<CommonPopUpWindow::RESULT>();
        a.Done();
        // The argument is parsed as the enum, then handed on as its number, the form OnTouchBtn
        // takes.
        RequirePopUp().OnTouchBtn(static_cast<int32_t>(r));
        return std::nullopt;
    });
    DebugCalls::Register("CommonPopUpWindow.DestroyObj", [](DebugArgs& a) -> std::optional<Json> {
        a.Done();
        RequirePopUp().DestroyObj();
        // Cleared at once, so the next call reports no open pop-up whether or not the object has
        // gone yet.
        OpenedPopUp().Reset();
        return std::nullopt;
    });
    // The lookup is passed as a function because the current pop-up changes with Open and
    // DestroyObj; with none open it gives null instead of RequirePopUp's error.
    DebugRecords::RegisterVisitable<CommonPopUpWindow>("CommonPopUpWindow",
                                                       [] { return OpenedPopUp().Get(); });
}

void RegisterMaskCalls() {
    DebugCalls::Register("CommonBlackMask.Create", [](DebugArgs& a) -> std::optional<Json> {
        // Read into locals first: C++ leaves the evaluation order of function arguments open, so
        // reading inside the CreateBlackMask call could swap fade and wait. A negative value in
        // either makes both the default.
        const int32_t fade = a.Int();
        const int32_t wait = a.Int();
        a.Done();
        EnsureTopObject();
        if (CommonBlackMask* old = OpenedMask().Get()) old->DestroyObj();
        CommonBlackMask* m = Util::CreateBlackMask(fade, wait);
        if (m == nullptr)
            throw DebugCallError(std::string(CommonBlackMask::RESOURCE) + " could not be made");
        OpenedMask() = m->GetRefAs<CommonBlackMask>();
        return m->GetObject().GetPath();
    });
    DebugCalls::Register("CommonBlackMask.DispStart", [](DebugArgs& a) -> std::optional<Json> {
        a.Done();
        RequireMask().DispStart();
        return std::nullopt;
    });
    DebugCalls::Register("CommonBlackMask.HideStart", [](DebugArgs& a) -> std::optional<Json> {
        a.Done();
        RequireMask().HideStart();
        return std::nullopt;
    });
    DebugCalls::Register("CommonBlackMask.IsDipsFinish", [](DebugArgs& a) -> std::optional<Json> {
        a.Done();
        return RequireMask().IsDipsFinish();
    });
    DebugCalls::Register("CommonBlackMask.IsHideFinish", [](DebugArgs& a) -> std::optional<Json> {
        a.Done();
        return RequireMask().IsHideFinish();
    });
    DebugRecords::RegisterVisitable<CommonBlackMask>("CommonBlackMask",
                                                     [] { return OpenedMask().Get(); });
}

void RegisterSoundCalls() {
    using T = SoundManager::SOUCE_TYPE;
    auto named = [](const char* call, void (SoundManager::*op)(const std::string&)) {
        // op is captured by value, because the handler runs after this call of named has returned.
        DebugCalls::Register(call, [op](DebugArgs& a) -> std::optional<Json> {
            const std::string name = a.String();
            a.Done();
            (RequireSound().*op)(name);
            return std::nullopt;
        });
    };
    named("SoundManager.PlayBGM", &SoundManager::PlayBGM);
    named("SoundManager.PlayBGM2", &SoundManager::PlayBGM2);
    named("SoundManager.PlaySE", &SoundManager::PlaySE);
    named("SoundManager.PlayVOICE", &SoundManager::PlayVOICE);
    DebugCalls::Register("SoundManager.Stop", [](DebugArgs& a) -> std::optional<Json> {
        const T t = a.Enum<T>();
        a.Done();
        RequireSound().Stop(t);
        return std::nullopt;
    });
    DebugCalls::Register("SoundManager.FadeOut", [](DebugArgs& a) -> std::optional<Json> {
        const T t = a.Enum<T>();
        const int32_t frames = a.Int();
        a.Done();
        RequireSound().FadeOut(t, frames);
        return std::nullopt;
    });
    DebugCalls::Register("SoundManager.IsEndBGM", [](DebugArgs& a) -> std::optional<Json> {
        a.Done();
        return RequireSound().IsEndBGM();
    });
    DebugCalls::Register("SoundManager.GetVolume", [](DebugArgs& a) -> std::optional<Json> {
        const T t = a.Enum<T>();
        a.Done();
        return RequireSound().GetVolume(t);
    });
    DebugCalls::Register("SoundManager.SetVolume", [](DebugArgs& a) -> std::optional<Json> {
        const T t = a.Enum<T>();
        const float v = a.Float();
        a.Done();
        RequireSound().SetVolume(t, v);
        return std::nullopt;
    });
    DebugCalls::Register("SoundManager.SoundDucking", [](DebugArgs& a) -> std::optional<Json> {
        const bool on = a.Bool();
        a.Done();
        RequireSound().SoundDucking(on);
        return std::nullopt;
    });
    // What each channel's source is doing now: clip, playing, position, volume.
    DebugCalls::Register("SoundManager.GetSourceState", [](DebugArgs& a) -> std::optional<Json> {
        const T t = a.Enum<T>();
        a.Done();
        AudioSource* src = RequireSound().GetAudioSouce(t);
        // An enum value can parse and still have no source behind it, so the result is checked
        // before use.
        if (src == nullptr) throw DebugCallError("NUM is not a channel");
        Json j{{"playing", src->IsPlaying()},
               {"position", src->GetTime()},
               {"volume", src->GetVolume()},
               {"loop", src->GetLoop()}};
        // The clip name is read from the null backend only; with another backend the key is
        // missing, so readers must not count on it.
        if (auto* null = dynamic_cast<NullAudioBackend*>(&AudioBackend::Get()))
            j["clip"] = null->GetClipName(src->GetIndex());
        return j;
    });
    // How many sounds started on a channel so far (the null backend's log), e.g. to count "select".
    DebugCalls::Register("SoundManager.CountPlays", [](DebugArgs& a) -> std::optional<Json> {
        const std::string resource = a.String();
        a.Done();
        auto* null = dynamic_cast<NullAudioBackend*>(&AudioBackend::Get());
        if (null == nullptr) throw DebugCallError("the sound backend keeps no log");
        int32_t n = 0;
        // Counts exact name matches over the whole log: with entries select, cancel, select,
        // asking for select gives 2.
        for (const auto& r : null->GetPlayLog()) n += r.resource == resource ? 1 : 0;
        return n;
    });
    // Finds the manager by tag and gives null when the world or the object is missing, where
    // RequireSound would throw.
    DebugRecords::RegisterVisitable<SoundManager>("SoundManager", [] {
        World* w = Util::GetWorld();
        Object* o = w ? w->FindWithTag(SoundManager::TAG) : nullptr;
        return o ? o->GetComponent<SoundManager>() : nullptr;
    });
}

void RegisterTouchCalls() {
    DebugCalls::Register("TouchStateManager.Enable", [](DebugArgs& a) -> std::optional<Json> {
        const bool on = a.Bool();
        a.Done();
        RequireTouch().Enable(on);
        return std::nullopt;
    });
    DebugCalls::Register("TouchStateManager.IsPossible", [](DebugArgs& a) -> std::optional<Json> {
        a.Done();
        return RequireTouch().IsPossible();
    });
    // Looks up by tag instead of through RequireTouch, which could create a manager just by being
    // asked.
    DebugRecords::RegisterVisitable<TouchStateManager>("TouchStateManager", [] {
        World* w = Util::GetWorld();
        Object* o = w ? w->FindWithTag(TouchStateManager::TAG) : nullptr;
        return o ? o->GetComponent<TouchStateManager>() : nullptr;
    });
}
}  // namespace

// Nothing here asks for a game or a world; the handlers look them up when they run.
void RegisterWidgetDebugCalls() {
    RegisterPopUpCalls();
    RegisterMaskCalls();
    RegisterSoundCalls();
    RegisterTouchCalls();
}
