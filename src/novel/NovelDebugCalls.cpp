// The runner's view of the novel player: debug calls that start scenes and read on, the
// `novel` dump (what the reader sees now) and the condition `novel-idle`.
#include "data/ZnNovelReadedData.h"
#include "definitions/NovelDef.h"
#include "novel/TutorialDispProc.h"
#include "novel/ZnNovelDisp.h"
#include "novel/ZnNovelMain.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"

namespace {

// Looks for the player by its tag and never creates one, so a dump or a record cannot bring a
// player into being. Null when there is no world, no tagged object or no component on it.
ZnNovelMain* Existing() {
    World* w = Util::GetWorld();
    Object* o = w ? w->FindWithTag(ZnNovelMain::TAG) : nullptr;
    return o ? o->GetComponent<ZnNovelMain>() : nullptr;
}

// Turns a null player into a DebugCallError, so callers can use the reference unchecked. With
// create the player comes from ZnNovelMain::Get(), otherwise only one already in the scene will
// do.
ZnNovelMain& Need(bool create) {
    ZnNovelMain* m = create ? ZnNovelMain::Get() : Existing();
    if (m == nullptr)
        throw DebugCallError(create ? "the novel player cannot be created (prefab/ZnNovelObj)"
                                    : "there is no novel player in this scene");
    return *m;
}

// Needs a player that is already there: reading on, choosing or listing the backlog makes no sense
// before a scene was started.
VnEngine& NeedEngine() {
    VnEngine* e = Need(false).Engine();
    if (e == nullptr) throw DebugCallError("the novel player has no engine");
    return *e;
}

// The read marks sit on the object tagged GameData, not on the player, so they can be asked for
// without a player.
ZnNovelReadedData* Readed() {
    World* w = Util::GetWorld();
    Object* o = w ? w->FindWithTag("GameData") : nullptr;
    return o ? o->GetComponent<ZnNovelReadedData>() : nullptr;
}

// What the reader sees now, as the `novel` dump shows it.
std::optional<nlohmann::json> DumpNovel() {
    ZnNovelMain* m = Existing();
    // No player, or a player without an engine, is an ordinary state for a dump: it returns no
    // value where the calls below would throw.
    if (m == nullptr || m->Engine() == nullptr) return std::nullopt;
    const VnEngine& e = *m->Engine();
    nlohmann::json j;
    j["step"] = std::string(EnumToName(m->m_step));
    j["state"] = std::string(EnumToName(e.GetState()));
    j["label"] = e.GetLabel();
    j["line"] = e.GetLocation();
    j["speaker"] = RichText::Plain(e.GetSpeaker());
    j["text"] = RichText::Plain(e.GetText());
    j["visible"] = RichText::Plain(e.GetVisibleText());
    j["choices"] = nlohmann::json::array();
    for (const auto& c : e.GetChoices()) j["choices"].push_back(RichText::Plain(c));
    j["read"] = e.IsSceneRead();
    j["skipping"] = e.IsSkipping();
    j["auto"] = e.GetConfig().m_bAuto;
    j["background"] = e.GetBackground();
    j["bgm"] = e.GetBgm();
    // Only the number of entries; their contents come from the ZnNovelMain.Backlog call.
    j["backlog"] = static_cast<int32_t>(e.GetBacklog().size());
    j["selectKind"] = std::string(EnumToName(m->m_selectKind));
    j["answer"] = std::string(EnumToName(m->m_Answer));
    j["sortOrder"] = m->GetSortOrder();
    return j;
}

}  // namespace

// Calls that start a scene go through Need(true) and may create the player; those that act on a
// running scene use Need(false) or NeedEngine() and throw without one. Handlers read their
// arguments before they touch the game, so a bad argument is met before anything has changed.
void RegisterNovelDebugCalls() {
    DebugCalls::Register("ZnNovelMain.StartNovel",
                         [](DebugArgs& a) -> std::optional<nlohmann::json> {
                             const std::string label = a.String();
                             a.Done();
                             Need(true).StartNovel(label);
                             return std::nullopt;
                         });
    // NOVEL_TYPE NUMBER [CHARA_KIND]: the scene of the catalogue.
    DebugCalls::Register("ZnNovelMain.StartNovelData",
                         [](DebugArgs& a) -> std::optional<nlohmann::json> {
                             ParamDef::NOVEL_READ_DATA d;
                             d.type = a.Enum<NovelDefine::NOVEL_TYPE>();
                             d.number = a.Int();
                             // The kind may be left out; d then keeps the default that
                             // NOVEL_READ_DATA gives it.
                             if (a.HasMore()) d.kind = a.Enum<CharaDefine::CHARA_KIND>();
                             a.Done();
                             Need(true).StartNovel(d);
                             // Answers with the catalogue's label for the same data, so the caller
                             // learns which scene was asked for.
                             return NovelDef::GetNovelLavel(d);
                         });
    // NAME TEXT [NAME TEXT ...]: a generic text scene with these lines.
    DebugCalls::Register(
        "ZnNovelMain.SetUpHanyouText", [](DebugArgs& a) -> std::optional<nlohmann::json> {
            std::vector<NovelDef::HANYOU_DATA> lines;
            while (a.HasMore()) {
                // The name is read in a statement of its own because C++ does not fix the order in
                // which function arguments are evaluated: two a.String() in one call could swap
                // name and text. The loop runs until no argument is left, so the lines must come
                // in pairs.
                const std::string name = a.String();
                lines.push_back(NovelDef::CreateHanyouCommentData(name, a.String()));
            }
            Need(true).SetUpHanyouText(lines);
            return std::nullopt;
        });
    DebugCalls::Register("ZnNovelMain.Tap", [](DebugArgs& a) -> std::optional<nlohmann::json> {
        a.Done();
        NeedEngine().Tap();
        return std::nullopt;
    });
    DebugCalls::Register("ZnNovelMain.Choose", [](DebugArgs& a) -> std::optional<nlohmann::json> {
        const int32_t i = a.Int();
        a.Done();
        // The sign is tested before the cast, since -1 would turn into a huge size_t. The test
        // also comes before NeedEngine(), so a negative number reports a missing choice even when
        // there is no player.
        if (i < 0 || !NeedEngine().Choose(static_cast<size_t>(i))) {
            throw DebugCallError("there is no choice " + std::to_string(i) + " now");
        }
        return std::nullopt;
    });
    DebugCalls::Register("ZnNovelMain.IsBusy", [](DebugArgs& a) -> std::optional<nlohmann::json> {
        a.Done();
        // Asks the static function, so the question can be put without a player in the scene.
        return ZnNovelMain::IsAnyBusy();
    });
    DebugCalls::Register("ZnNovelMain.OnTouchSkipBtn",
                         [](DebugArgs& a) -> std::optional<nlohmann::json> {
                             a.Done();
                             Need(false).OnTouchSkipBtn();
                             return std::nullopt;
                         });
    DebugCalls::Register("ZnNovelMain.OnTouchSkipOnOffBtn",
                         [](DebugArgs& a) -> std::optional<nlohmann::json> {
                             a.Done();
                             Need(false).OnTouchSkipOnOffBtn();
                             return std::nullopt;
                         });
    DebugCalls::Register("ZnNovelMain.SetAuto", [](DebugArgs& a) -> std::optional<nlohmann::json> {
        const bool on = a.Bool();
        a.Done();
        // Changes the running engine's own config in place; the `novel` dump shows the same flag
        // as "auto".
        NeedEngine().GetConfig().m_bAuto = on;
        return std::nullopt;
    });
    DebugCalls::Register("ZnNovelMain.Backlog", [](DebugArgs& a) -> std::optional<nlohmann::json> {
        a.Done();
        nlohmann::json j = nlohmann::json::array();
        for (const auto& e : NeedEngine().GetBacklog()) {
            j.push_back({{"speaker", RichText::Plain(e.m_speaker)},
                         {"text", RichText::Plain(e.m_text)},
                         {"choice", e.m_isChoice}});
        }
        return j;
    });
    DebugCalls::Register("ZnNovelReadedData.IsReaded",
                         [](DebugArgs& a) -> std::optional<nlohmann::json> {
                             const std::string label = a.String();
                             a.Done();
                             ZnNovelReadedData* r = Readed();
                             // Throws instead of returning false, because false would read as
                             // "this scene has not been read yet".
                             if (r == nullptr)
                                 throw DebugCallError("there is no ZnNovelReadedData");
                             return r->IsReaded(label);
                         });
    DebugCalls::Register(
        "TutorialDispProc.Create", [](DebugArgs& a) -> std::optional<nlohmann::json> {
            const auto flag = a.Enum<GameData::EVENT_FLAG>();
            a.Done();
            TutorialDispProc* t = TutorialDispProc::Create(flag);
            if (t == nullptr)
                throw DebugCallError(
                    "the tutorial overlay cannot be created (prefab/common/TutorialObj)");
            // The value of IsDone() straight after creation; the call does not wait for the
            // overlay to end.
            return t->IsDone();
        });

    // The dump is put together afresh from player and engine, so it has no fields to write to: the
    // setter always throws, and changes go through the calls above.
    DebugRecords::Register(
        "novel", DebugRecords::Record{
                     DumpNovel, [](const std::string&, std::optional<size_t>, const std::string&) {
                         throw DebugCallError("the novel view is read-only");
                     }});
    // Both records are given a lookup instead of a pointer, so they are not tied to an object that
    // existed at registration.
    DebugRecords::RegisterVisitable<ZnNovelReadedData>("ZnNovelReadedData",
                                                       [] { return Readed(); });
    DebugRecords::RegisterVisitable<ZnNovelMain>("ZnNovelMain", [] { return Existing(); });
    // The opposite of the ZnNovelMain.IsBusy call, as a condition under a name.
    RunnerConditions::Register("novel-idle", [] { return !ZnNovelMain::IsAnyBusy(); });
}
