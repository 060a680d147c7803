/*
 * Runs one story scene at a time on top of the scenario engine, moving m_step from BOOT to IDLE,
 * then to PLAYING and back for each scene. Awake wires the display, the sound sink, the read-flag
 * hook and the scenario commands. StartNovel pushes volumes, settings and names into the engine
 * before it jumps to a label, and Update notices the end, saves and undoes what the scene left
 * behind. While a scene plays, the engine calls back through RunCommand and the sound overrides,
 * which reach game data, masks, the sound manager and the scene hooks. The skip settings live in
 * SettingData and are copied into the engine whenever they change.
 */
#include "novel/ZnNovelMain.h"

#include <algorithm>
#include <charconv>

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/SaveManager.h"
#include "data/ScenarioData.h"
#include "data/ZnNovelReadedData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "sound/SoundManager.h"
#include "util/GameContext.h"
#include "util/Util.h"
#include "widgets/BlackStatusBarMask.h"
#include "widgets/CommonBlackMask.h"

namespace {

// Gives the two-digit suffix of the generic text slots: 7 becomes "07" and 14 stays "14". Meant
// for values from 0 to 99.
std::string TwoDigits(int32_t i) {
    return (i < 10 ? "0" : "") + std::to_string(i);
}

// Looks the read record up again on each call instead of keeping a pointer; nullptr when there is
// no world, no tagged object or no such component on it.
ZnNovelReadedData* ReadedData() {
    World* w = Util::GetWorld();
    Object* o = w ? w->FindWithTag("GameData") : nullptr;
    return o ? o->GetComponent<ZnNovelReadedData>() : nullptr;
}

}  // namespace

// The whole string must be consumed, so "12a", " 12" and "+12" are refused, as is a number too
// large for 32 bits. On failure out may still have been written ("12a" leaves 12 there), so
// callers use it only after a true result.
bool ZnNovelMain::ParseDecimal(const std::string& text, int32_t& out) {
    if (text.empty()) return false;
    const char* b = text.data();
    const char* e = text.data() + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

const std::vector<ZnNovelMain::CommandInfo>& ZnNovelMain::GetCommandTable() {
    // The columns are the name, the defaults for the two arguments, whether each must be numeric,
    // and how many are read. A new command needs both a row here and a branch in RunCommand:
    // without the row it is not registered, without the branch it does nothing. Defaults such as
    // "error" are chosen to match no valid argument, so leaving the argument out changes no sound
    // or selection kind.
    static const std::vector<CommandInfo> table = {
        {"SetSelectKind", "error", "", false, false, 1},
        {"SetSelectAnswer", "error", "", false, false, 1},
        {"SetLastMessage", "", "", false, false, 0},
        {"PlayBGM", "error", "", false, true, 2},
        {"DenpaDispOn", "", "", false, false, 0},
        {"StatusBarUpdate", "", "", false, false, 0},
        {"StatusBarMask", "on", "0", false, true, 2},
        {"CameraChange", "0", "", true, false, 1},
        {"MainProcDestroyBlackMask", "", "", false, false, 0},
        {"SetKajiEff", "off", "", false, false, 1},
        {"DisibleKajiEffSoon", "", "", false, false, 0},
        {"SetRoomCondition", "null", "null", false, false, 2},
        {"CreateBlackMask", "", "", true, false, 1},
        {"DestroyBlackMask", "", "", false, false, 0},
        {"PlayerLightOnOff", "off", "", false, false, 1},
        {"SetElevatorCollider", "", "", false, false, 0},
        {"SetTaihuuSisterCall", "", "", false, false, 0},
        {"SetKajiBandouCall", "", "", false, false, 0},
        {"SetShikanoBouhanbuzerKaiwa", "", "", false, false, 0},
        {"SetPushSlide", "", "", true, false, 1},
    };
    return table;
}

ZnNovelMain* ZnNovelMain::Get() {
    Object* o = Util::GetZnNovelObj();
    return o ? o->GetComponent<ZnNovelMain>() : nullptr;
}

// Looks at every object with the tag, not just the one Get returns. BOOT counts as busy, so this
// is true until each player has finished loading; with no world or no player it is false.
bool ZnNovelMain::IsAnyBusy() {
    World* w = Util::GetWorld();
    if (w == nullptr) return false;
    for (Object* o : w->FindAllWithTag(TAG)) {
        if (const auto* m = o->GetComponent<ZnNovelMain>(); m && m->IsBusy()) return true;
    }
    return false;
}

VnEngine* ZnNovelMain::Engine() {
    if (engine_ == nullptr) engine_ = GetObject().GetComponent<VnEngineComponent>();
    return engine_ ? &engine_->GetEngine() : nullptr;
}

const VnEngine* ZnNovelMain::Engine() const {
    return const_cast<ZnNovelMain*>(this)->Engine();
}

// Fetched anew on each use and possibly nullptr, in which case the callers fall back to skipping
// off or leave the engine's values alone.
SettingData* ZnNovelMain::Settings() const {
    World* w = Util::GetWorld();
    Object* o = w ? w->FindWithTag("GameData") : nullptr;
    return o ? o->GetComponent<SettingData>() : nullptr;
}

// The order matters: the engine must exist before the hooks and commands are registered, and the
// canvas and button lists must be filled before Init, because ApplySettings walks them to set
// labels and the interactable state.
void ZnNovelMain::Awake() {
    Object& self = GetObject();
    // Util and IsAnyBusy find players by tag, so an untagged object gets the standard one; a tag
    // already set is kept.
    if (self.GetTag().empty()) self.SetTag(TAG);
    engine_ = self.GetComponent<VnEngineComponent>();
    if (engine_ == nullptr) engine_ = self.AddComponent<VnEngineComponent>();
    if (const GameContext* c = Util::GetGameContext())
        engine_->GetEngine().SetLibrary(c->scenarios.get());
    Object* ui = self.RequireChild("NovelUi");
    m_enableObj = ui->GetRef();
    m_Ui = ui->GetComponent<Canvas>();
    if (m_Ui == nullptr)
        throw LayoutError(self.GetSourceFile(), ui->GetPath(), "the novel display needs a Canvas");
    m_skipBtn = {ui->RequireChildComponent<Button>("Buttons/SkipBtn")};
    m_SkipBtnLavel = {ui->RequireChildComponent<Text>("Buttons/SkipBtn/Text")};
    m_skipOnOffBtn = {ui->RequireChildComponent<Button>("Buttons/SkipOnOffBtn")};
    m_SkipOnOffBtnLavel = {ui->RequireChildComponent<Text>("Buttons/SkipOnOffBtn/Text")};
    for (Button* b : m_skipBtn) b->AddOnClick([this] { OnTouchSkipBtn(); });
    for (Button* b : m_skipOnOffBtn) b->AddOnClick([this] { OnTouchSkipOnOffBtn(); });
    // The mask is optional, unlike the required children above; without it the StatusBarMask
    // command returns without effect.
    if (Object* mask = self.FindChild("StatusBarMask")) m_statusbarMask = mask->GetRef();

    VnEngine& e = engine_->GetEngine();
    e.SetAudioSink(this);
    // The answer tells the engine whether the label had been read before this jump. The check
    // comes before the add, so the first jump to a label answers false and the second true.
    // Without a read record every label counts as unread.
    e.SetJumpHook([](const std::string& label) {
        // The read flag of the scene jumped to, and the scene counts as read from now on.
        ZnNovelReadedData* r = ReadedData();
        if (r == nullptr) return false;
        const bool read = r->IsReaded(label);
        if (!read) r->AddLabel(label);
        return read;
    });
    RegisterCommands();

    // Taken before any caller can change the canvas order; Update goes back to this value after
    // each scene.
    m_nDefultSortOrder = m_Ui->m_sortOrder;
    Init();
}

// Puts the player into its starting state. Called at the end of Awake, it leaves m_step at BOOT,
// and Update moves on once the engine has loaded.
void ZnNovelMain::Init() {
    m_step = STEP::BOOT;
    m_HanyouTexts.clear();
    m_ReportData.clear();
    if (VnEngine* e = Engine()) e->SetLastMessageFlag(false);
    ApplySettings();
    ExcMessageInit();
    InitSelectData();
    m_isKajiEffHide = false;
}

void ZnNovelMain::ApplySettings() {
    VnEngine* e = Engine();
    const SettingData* s = Settings();
    if (e != nullptr && s != nullptr)
        e->GetConfig().m_bLastMessageSkipCancel = s->m_bLastMessageSkipCancel;
    ApplySkipSwitch();
    ApplySkipSpeed();
}

// Copies the stored switch to the engine and the display. The speed button can be pressed only
// while skipping is on, and missing settings count as off.
void ZnNovelMain::ApplySkipSwitch() {
    const SettingData* s = Settings();
    const bool on = s != nullptr && s->m_bNovelSkip;
    if (VnEngine* e = Engine()) e->GetConfig().m_bSkip = on;
    for (Button* b : m_skipBtn) b->m_interactable = on;
    for (Text* t : m_SkipOnOffBtnLavel) t->SetText(on ? "SkipOn" : "SkipOff");
}

void ZnNovelMain::ApplySkipSpeed() {
    const SettingData* s = Settings();
    VnEngine* e = Engine();
    const SKIP_STATUS status = s ? s->m_skipStatus : SKIP_STATUS::NONE;
    std::string label;
    // A negative value means that no level was chosen, so the engine's pacing is not overwritten
    // below. Higher levels give smaller pacing: 20, 5, then 0.
    int32_t pacing = -1;
    switch (status) {
        case SKIP_STATUS::LEVEL3:
            pacing = 0;
            label = "Skip×3";
            break;
        case SKIP_STATUS::LEVEL2:
            pacing = 5;
            label = "Skip×2";
            break;
        case SKIP_STATUS::LEVEL1:
            pacing = 20;
            label = "Skip×1";
            break;
        case SKIP_STATUS::NONE:
            break;  // the pacing stays as it was
    }
    if (e != nullptr && pacing >= 0) e->GetConfig().m_nSkipPacing = pacing;
    for (Text* t : m_SkipBtnLavel) t->SetText(label);
}

void ZnNovelMain::OnTouchSkipBtn() {
    SettingData* s = Settings();
    if (s == nullptr) return;
    // Cycles 1, 2, 3 and back to 1. NONE also goes to LEVEL1, so one press is enough to leave the
    // unset state.
    switch (s->m_skipStatus) {
        case SKIP_STATUS::LEVEL1:
            s->m_skipStatus = SKIP_STATUS::LEVEL2;
            break;
        case SKIP_STATUS::LEVEL2:
            s->m_skipStatus = SKIP_STATUS::LEVEL3;
            break;
        default:
            s->m_skipStatus = SKIP_STATUS::LEVEL1;
            break;
    }
    ApplySkipSpeed();
}

void ZnNovelMain::OnTouchSkipOnOffBtn() {
    SettingData* s = Settings();
    if (s == nullptr) return;
    s->m_bNovelSkip = !s->m_bNovelSkip;
    ApplySkipSwitch();
}

// Everything the scenario may read is set before the jump. The step becomes PLAYING only after the
// jump, and without an engine nothing changes. Called during BOOT, it goes straight to PLAYING, so
// the display is hidden at the end of the scene instead of at the end of loading.
void ZnNovelMain::StartNovel(const std::string& labelName) {
    VnEngine* e = Engine();
    if (e == nullptr) return;
    VnEngine::Config& c = e->GetConfig();
    c.m_fMasterVolume = 1.0f;
    // The volumes are read afresh for each scene, so a change made in between takes effect;
    // without a sound manager the engine keeps its earlier ones.
    if (SoundManager* sm = SoundManager::Get()) {
        c.m_fBgmVolume = sm->GetVolume(SoundManager::SOUCE_TYPE::BGM);
        c.m_fSeVolume = sm->GetVolume(SoundManager::SOUCE_TYPE::SE);
        c.m_fVoiceVolume = sm->GetVolume(SoundManager::SOUCE_TYPE::VOICE);
    }
    // The SetLastMessage command of an earlier scene would otherwise still be in force in this
    // one.
    e->SetLastMessageFlag(false);
    ZnNovelObjEnable(true);
    ApplySettings();
    if (const GameData* g = Util::GetGameData()) {
        ParamSet("PlayerName", g->GetPlayerName());
        ParamSet("PlayerCallName", g->GetPlayerCallName());
    }
    ApplySkipSpeed();
    e->JumpToLabel(labelName);
    m_step = STEP::PLAYING;
}

void ZnNovelMain::StartNovel(const ParamDef::NOVEL_READ_DATA& data) {
    StartNovel(NovelDef::GetNovelLavel(data));
}

// Fills the numbered parameters of the generic scene, then plays it. With two lines and one report
// entry, HanyouStrCount is 2, slots 00 and 01 carry text, ReportSe00 carries the sound, and
// ReportSe01 and slots 02 to 14 are cleared. Lines beyond HANYOU_LINE_MAX are dropped.
void ZnNovelMain::SetUpHanyouText(const std::vector<NovelDef::HANYOU_DATA>& data,
                                  const std::vector<NovelDef::REPORT_DATA>& reportData) {
    m_HanyouTexts = data;
    m_ReportData = reportData;
    const int32_t n =
        std::min<int32_t>(static_cast<int32_t>(m_HanyouTexts.size()), HANYOU_LINE_MAX);
    ParamSet("HanyouStrCount", n);
    for (int32_t i = 0; i < HANYOU_LINE_MAX; ++i) {
        // Every slot is written, so no line or sound of an earlier generic scene comes back.
        const std::string suffix = TwoDigits(i);
        const bool used = i < n;
        // One branch is a temporary, so the expression yields a copy that the reference keeps
        // alive for this pass of the loop.
        const auto& line = used ? m_HanyouTexts[static_cast<size_t>(i)] : NovelDef::HANYOU_DATA{};
        ParamSet("HanyouNameStr" + suffix, line.NameText);
        if (VnEngine* e = Engine()) e->SetRichParam("HanyouStr" + suffix, line.CommentText);
        int32_t se = 0;
        // A sound list shorter than the lines leaves the rest silent rather than reading past it.
        if (used && static_cast<size_t>(i) < m_ReportData.size()) {
            se = static_cast<int32_t>(m_ReportData[static_cast<size_t>(i)].m_seLavel);
        }
        ParamSet("ReportSe" + suffix, se);
    }
    m_HanyouTexts.clear();
    m_ReportData.clear();
    StartNovel(NovelDef::HANYOU_LABEL);
}

// A paused engine counts as finished too, and so does a missing one, so a caller waiting for the
// end cannot wait forever.
bool ZnNovelMain::IsEndNovle() const {
    const VnEngine* e = Engine();
    return e == nullptr || e->IsEndOrPause();
}

// A missing engine answers false, which lets Update leave BOOT instead of staying busy.
bool ZnNovelMain::IsWaitBootLoading() const {
    const VnEngine* e = Engine();
    return e != nullptr && e->IsWaitBootLoading();
}

void ZnNovelMain::SetSortOrder(int32_t order) {
    if (m_Ui != nullptr) m_Ui->m_sortOrder = order;
}

int32_t ZnNovelMain::GetSortOrder() const {
    return m_Ui ? m_Ui->m_sortOrder : 0;
}

void ZnNovelMain::ZnNovelObjEnable(bool enable) {
    if (Object* o = m_enableObj.Get()) o->SetActive(enable);
}

void ZnNovelMain::ParamSet(const std::string& name, bool value) {
    if (VnEngine* e = Engine()) e->SetParam(name, VnValue::Bool(value));
}

void ZnNovelMain::ParamSet(const std::string& name, int32_t value) {
    if (VnEngine* e = Engine()) e->SetParam(name, VnValue::Int(value));
}

void ZnNovelMain::ParamSet(const std::string& name, const std::string& value) {
    if (VnEngine* e = Engine()) e->SetParam(name, VnValue::Text(value));
}

void ZnNovelMain::ExcMessageSet(int32_t num, const std::string& message) {
    // Only the three slots exist; any other number (negative ones too) is ignored.
    if (num < 0 || num >= EXC_MESSAGE_MAX) return;
    // One digit after the fixed "0" is enough because the slots run from 0 to 2: EXC_MESSAGE_00 to
    // EXC_MESSAGE_02.
    if (VnEngine* e = Engine()) e->SetRichParam("EXC_MESSAGE_0" + std::to_string(num), message);
}

void ZnNovelMain::ExcMessageInit() {
    for (int32_t i = 0; i < EXC_MESSAGE_MAX; ++i) ExcMessageSet(i, "");
}

// Neither StartNovel nor the end of a scene calls this, so the selection can still be read after
// the player goes idle. A caller that must not see an earlier scene's answer clears it before
// starting.
void ZnNovelMain::InitSelectData() {
    m_selectKind = NOVEL_SELECT_KIND::NONE;
    m_Answer = NOVEL_SELECT_ANSWER::SELECT_NONE;
}

// Can be called at any time: with no mask, or one already gone, it only clears the reference.
void ZnNovelMain::DestroyBlackMask() {
    if (CommonBlackMask* m = m_blackMask.Get()) m->DestroyObj();
    m_blackMask.Reset();
}

void ZnNovelMain::StatusBarUpdate() {
    if (m_sceneHooks.StatusBarUpdate) m_sceneHooks.StatusBarUpdate();
}

void ZnNovelMain::Update() {
    switch (m_step) {
        case STEP::BOOT:
            if (!IsWaitBootLoading()) {
                // The display stays active while the engine loads and is hidden only when loading
                // is over.
                ZnNovelObjEnable(false);
                m_step = STEP::IDLE;
            }
            break;
        case STEP::PLAYING:
            if (IsEndNovle()) {
                // From here the scene's leftovers are undone: the canvas order callers may have
                // raised, the extra messages, and the lowered music that PlayVoice asked for.
                // IsBusy stays true until the step changes at the end, so pollers see the scene as
                // over only after the save.
                SaveManager::CommonSaveAll();
                ResetSortOrder();
                ExcMessageInit();
                Util::SoundDucking(false);
                // Set by the command "SetKajiEff off". The smoke is then asked to go at once, with
                // soon true, and the flag is cleared first so that it does not carry into the next
                // scene.
                if (m_isKajiEffHide) {
                    m_isKajiEffHide = false;
                    if (m_sceneHooks.KajiEff) m_sceneHooks.KajiEff(false, true);
                }
                ZnNovelObjEnable(false);
                m_step = STEP::IDLE;
            }
            break;
        case STEP::IDLE:
            break;
    }
}

// ---- the scenario's commands

void ZnNovelMain::RegisterCommands() {
    VnEngine* e = Engine();
    if (e == nullptr) return;
    for (const CommandInfo& c : GetCommandTable()) {
        // Copied into a string that the lambda captures by value, so each registered command
        // carries its own name into RunCommand.
        const std::string name = c.name;
        e->RegisterCommand(
            name,
            [this, name](const std::string& a3, const std::string& a4) {
                RunCommand(name, a3, a4);
            },
            c.default3, c.default4);
    }
}

// Carries out one scenario command. An argument that does not parse or match is mostly ignored
// rather than reported, and each target (hook, data object, sound manager) is checked first, so a
// scene without it plays on.
void ZnNovelMain::RunCommand(const std::string& name, const std::string& arg3,
                             const std::string& arg4) {
    const SceneHooks& hooks = m_sceneHooks;
    int32_t n = 0;
    if (name == "SetSelectKind") {
        // Clears the answer as well as the kind, so a scenario sets the kind first and the answer
        // after it. A number outside 1 to 19 leaves the kind at NONE.
        InitSelectData();
        if (ParseDecimal(arg3, n) && n >= 1 && n <= 19)
            m_selectKind = static_cast<NOVEL_SELECT_KIND>(n);
    } else if (name == "SetSelectAnswer") {
        m_Answer = NOVEL_SELECT_ANSWER::SELECT_NONE;
        // Takes the lowest digit from 1 to 4 found anywhere in the argument, not the first one
        // written: "A3" gives 3, and "3,1" gives 1. With none of them the answer stays
        // SELECT_NONE.
        for (int32_t k = 1; k <= 4; ++k) {
            if (arg3.find(static_cast<char>('0' + k)) != std::string::npos) {
                m_Answer = static_cast<NOVEL_SELECT_ANSWER>(k);
                break;
            }
        }
    } else if (name == "SetLastMessage") {
        if (VnEngine* e = Engine()) e->SetLastMessageFlag(true);
    } else if (name == "PlayBGM") {
        SoundManager* sm = SoundManager::Get();
        if (sm == nullptr) return;
        // "off" with "30" fades both music channels over 30 frames; "off" with no number stops
        // both at once. Any other name stops both and then starts that music, and "error", the
        // default, leaves the music alone.
        if (!arg4.empty() && arg3 == "off" && ParseDecimal(arg4, n)) {
            sm->FadeOutBGM(n);
            sm->FadeOutBGM2(n);
        } else if (arg3 != "error") {
            sm->StopBGM();
            sm->StopBGM2();
            if (arg3 != "off") sm->PlayBGM(arg3);
        }
    } else if (name == "DenpaDispOn") {
        if (GameData* g = Util::GetGameData()) g->m_bDenpaOn = true;
        StatusBarUpdate();
    } else if (name == "StatusBarUpdate") {
        StatusBarUpdate();
    } else if (name == "StatusBarMask") {
        Object* o = m_statusbarMask.Get();
        BlackStatusBarMask* mask = o ? o->GetComponent<BlackStatusBarMask>() : nullptr;
        if (mask == nullptr) return;
        // A missing, malformed or negative duration becomes 0.
        const int32_t frames = ParseDecimal(arg4, n) && n > 0 ? n : 0;
        // Runs for any argument, so a value other than "on" or "off" still resets the mask and
        // then leaves it there.
        mask->Init();
        if (arg3 == "on")
            mask->On(frames);
        else if (arg3 == "off")
            mask->Off(frames);
    } else if (name == "CameraChange") {
        if (hooks.CameraChange && ParseDecimal(arg3, n)) hooks.CameraChange(n);
    } else if (name == "MainProcDestroyBlackMask") {
        if (hooks.MainProcDestroyBlackMask) hooks.MainProcDestroyBlackMask();
    } else if (name == "SetKajiEff") {
        if (arg3 == "on") {
            if (hooks.KajiEff) hooks.KajiEff(true, false);
        } else if (arg3 == "off") {
            if (hooks.KajiEff) hooks.KajiEff(false, false);
            // Remembered for the end of the scene, where Update finishes the hiding immediately.
            m_isKajiEffHide = true;
        }
    } else if (name == "DisibleKajiEffSoon") {
        if (hooks.KajiEff) hooks.KajiEff(false, true);
    } else if (name == "SetRoomCondition") {
        // Only the fire condition is accepted, and only with "on" or "off"; the "null" defaults
        // therefore change nothing.
        if (arg3 != "火事" || (arg4 != "on" && arg4 != "off")) return;
        if (GameData* g = Util::GetGameData()) {
            g->SetRoomCondition(arg4 == "on" ? ParamDef::ROOM_CONDITION::FIRE
                                             : ParamDef::ROOM_CONDITION::NONE);
        }
        StatusBarUpdate();
    } else if (name == "CreateBlackMask") {
        // A second mask replaces the first, which would otherwise never be taken away.
        DestroyBlackMask();
        // An argument that is left out arrives as an empty string, fails to parse and gives -1.
        const int32_t fade = ParseDecimal(arg3, n) ? n : -1;
        CommonBlackMask* m = Util::CreateBlackMask(fade, 0);
        if (m == nullptr) return;
        // The canvas order is set before the mask starts to show, so it does not appear at another
        // depth first.
        if (Canvas* c = m->GetObject().GetComponent<Canvas>())
            c->m_sortOrder = BLACK_MASK_SORT_ORDER;
        m->DispStart();
        m_blackMask = m->GetRefAs<CommonBlackMask>();
    } else if (name == "DestroyBlackMask") {
        DestroyBlackMask();
    } else if (name == "PlayerLightOnOff") {
        // The phone is enabled only when the hook reports that the scene has a player's light,
        // whichever way the light was switched.
        if (hooks.PlayerLightOnOff && hooks.PlayerLightOnOff(arg3 == "on")) {
            if (hooks.SumahoUiEnable) hooks.SumahoUiEnable(true, false);
        }
    } else if (name == "SetElevatorCollider") {
        if (hooks.EnableYumeNoNakaCollider) hooks.EnableYumeNoNakaCollider(true);
    } else if (name == "SetTaihuuSisterCall") {
        if (ScenarioData* s = Util::GetScenarioData()) s->m_isTaihuuSisterCall = true;
        if (GameData* g = Util::GetGameData()) g->m_isTaihuuNagagutu = true;
    } else if (name == "SetKajiBandouCall") {
        if (ScenarioData* s = Util::GetScenarioData()) s->m_isKajiBandouCall = true;
        if (GameData* g = Util::GetGameData()) g->m_isKajiMask = true;
    } else if (name == "SetShikanoBouhanbuzerKaiwa") {
        if (ItemData* i = Util::GetItemData())
            i->SetBuyFixedItemNowParamData(ItemData::FIXED_ID_BOUHAN_BUZER);
    } else if (name == "SetPushSlide") {
        if (ParseDecimal(arg3, n)) Util::CreatePushSlider(n);
    }
}

// ---- the scenario's own sounds

void ZnNovelMain::PlayBgm(const std::string& name, float) {
    // The volume passed by the engine is not used here or in the effect and voice versions below.
    if (SoundManager* sm = SoundManager::Get()) sm->PlayBGM(name);
}

void ZnNovelMain::StopBgm(int32_t fadeFrames) {
    SoundManager* sm = SoundManager::Get();
    if (sm == nullptr) return;
    // Zero or a negative count stops the music at once. Only the first music channel is touched,
    // whereas the PlayBGM command acts on both.
    if (fadeFrames > 0) {
        sm->FadeOutBGM(fadeFrames);
    } else {
        sm->StopBGM();
    }
}

void ZnNovelMain::PlaySe(const std::string& name, float) {
    if (SoundManager* sm = SoundManager::Get()) sm->PlaySE(name);
}

void ZnNovelMain::PlayVoice(const std::string& name, float) {
    SoundManager* sm = SoundManager::Get();
    if (sm == nullptr) return;
    sm->PlayVOICE(name);
    // The music steps back for a voice; the end of the scene restores it.
    sm->SoundDucking(true);
}
