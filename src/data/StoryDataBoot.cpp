/*
 * Loads the notebook, co-worker and quiz tables at start-up, and registers the debug calls that
 * read and drive the story data. Loading runs in stages: each table is read on its own, the
 * notebook is compared with the co-workers, and the tables are installed together only if no stage
 * added an error. Loaders report a fault by throwing StoryTableError, which Collect turns into an
 * entry in the caller's error list. The debug calls look up the game's records when they are
 * invoked, so registering them needs no game in progress.
 */
#include "data/StoryDataBoot.h"

#include <filesystem>
#include <optional>
#include <set>

#include "data/ParamInputData.h"
#include "data/PeopleData.h"
#include "data/ScenarioData.h"
#include "data/StoryTableReader.h"
#include "data/TetyouData.h"
#include "definitions/NovelDef.h"
#include "definitions/ScreenDef.h"
#include "platform/debug/DebugCalls.h"
#include "util/Util.h"

namespace {
// The notebook adds this to a co-worker's plate explanation.
constexpr const char* kSyainJinbutuSuffix = "昼食の買い出しを頼まれた。";
// The store sells every consumable but these (office items and the like).
const std::set<int32_t> kNotForSale{43, 44, 45, 47, 48, 52, 54};

// The ids of the consumable table, read only as far as the cross-check needs; the item table's
// own loader checks the rest of it.
std::set<int32_t> ReadConsuItemIds(const std::string& file) {
    const nlohmann::json doc = StoryTableReader::ReadFile(file);
    // The shape is tested by hand so that a wrong file ends in a StoryTableError, the one
    // exception type Collect turns into a message. contains() must come before doc["items"],
    // because operator[] on a const JSON object requires the key to exist.
    if (!doc.is_object() || !doc.contains("items") || !doc["items"].is_array()) {
        throw StoryTableError(file + ": no list \"items\" to check the co-workers' items against");
    }
    std::set<int32_t> ids;
    const nlohmann::json& items = doc["items"];
    for (size_t i = 0; i < items.size(); ++i) {
        const nlohmann::json& rec = items[i];
        if (!rec.is_object() || !rec.contains("id") || !rec["id"].is_number_integer()) {
            throw StoryTableError(file + ": items[" + std::to_string(i) + "]: no integer \"id\"");
        }
        // A set is enough because only membership matters to the cross-check; an id listed twice
        // simply collapses into one entry here.
        ids.insert(rec["id"].get<int32_t>());
    }
    return ids;
}

template <class F>
void Collect(std::vector<std::string>& errors, F&& f) {
    // Runs one loading step and lets the next go ahead even if this one throws, so a single start
    // can report faults from several tables. A step stops at its first StoryTableError and so adds
    // at most one message. Other exception types pass through to the caller.
    try {
        f();
    } catch (const StoryTableError& e) {
        errors.emplace_back(e.what());
    }
}
}  // namespace

// Matches by position: co-worker record i belongs to the notebook person at JINBUTU_SYAIN_ID_START
// + i, so if the start were 10, record 2 would pair with person 12. Names must be equal and the
// notebook text must be the co-worker's text plus the suffix, byte for byte. Editing or reordering
// one table therefore means changing the other.
void CheckNotebookCoworkers(const WordMasterData& notebook, const PeopleMasterData& people,
                            const std::string& personsFile) {
    const auto& persons = notebook.jinbutu;
    const size_t first = static_cast<size_t>(WordMasterData::JINBUTU_SYAIN_ID_START);
    for (size_t i = 0; i < people.peopleMasterData.size(); ++i) {
        const PeopleDataEntry& p = people.peopleMasterData[i];
        const size_t at = first + i;
        const std::string where =
            "jinbutu[" + std::to_string(at) + "] (id " + std::to_string(at) + ")";
        // Fail has to leave the function here, because the comparisons below index persons[at]
        // without another bounds test.
        if (at >= persons.size()) {
            StoryTableReader::Fail(personsFile, where,
                                   "missing: co-worker " + std::to_string(p.id) + " (" + p.name +
                                       ") needs a notebook person");
        }
        if (persons[at].name != p.name) {
            StoryTableReader::Fail(personsFile, where,
                                   "name \"" + persons[at].name + "\" differs from co-worker " +
                                       std::to_string(p.id) + " \"" + p.name + "\"");
        }
        // The plate's explanation is the co-worker's own, with the errand added.
        if (persons[at].setumei != p.setumei + kSyainJinbutuSuffix) {
            StoryTableReader::Fail(personsFile, where,
                                   "setumei must be co-worker " + std::to_string(p.id) +
                                       "'s setumei followed by \"" + kSyainJinbutuSuffix + "\"");
        }
    }
    // The loop has covered every co-worker, so what remains is a notebook list that runs too long.
    // With 5 co-workers the first surplus person sits at first + 5, and the message names the
    // absent co-worker as 5. Persons before the start index are not compared with anyone.
    const size_t expected = first + people.peopleMasterData.size();
    if (persons.size() > expected) {
        StoryTableReader::Fail(
            personsFile,
            "jinbutu[" + std::to_string(expected) + "] (id " + std::to_string(expected) + ")",
            "no co-worker " + std::to_string(expected - first) + " stands behind this person");
    }
}

// Returns true only after installing all three tables; on false none of them has been installed
// and the reasons are appended to errors. Messages already in errors are kept and do not affect
// the result.
bool LoadStoryMasterTables(const std::string& assetsDir, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    const std::string dir = assetsDir + "/data/";
    const std::string wordFile = dir + "notebook_words.json";
    const std::string personFile = dir + "notebook_persons.json";
    const std::string peopleFile = dir + "coworkers.json";
    const std::string quizFile = dir + "quiz.json";
    const std::string itemFile = dir + "consu_items.json";

    std::optional<std::set<int32_t>> itemIds;
    // An absent item file is not an error at this point: itemIds stays empty and the co-worker
    // loader receives a null pointer instead of a set. A file that exists but cannot be used does
    // add an error, and the co-workers are still loaded so that their own faults show up too.
    if (std::filesystem::exists(itemFile))
        Collect(errors, [&] { itemIds = ReadConsuItemIds(itemFile); });

    std::optional<WordMasterData> notebook;
    std::optional<PeopleMasterData> people;
    std::optional<ParamInputMasterData> quiz;
    Collect(errors, [&] { notebook = WordMasterData::LoadFromFiles(wordFile, personFile); });
    Collect(errors, [&] {
        people =
            PeopleMasterData::LoadFromFile(peopleFile, itemIds ? &*itemIds : nullptr, &kNotForSale);
    });
    Collect(errors, [&] { quiz = ParamInputMasterData::LoadFromFile(quizFile); });
    // The comparison needs both tables. If either failed to load, its error is already recorded
    // and dereferencing the empty optional would be undefined.
    if (notebook && people)
        Collect(errors, [&] { CheckNotebookCoworkers(*notebook, *people, personFile); });

    // An optional is still empty here only if its loader threw, and then Collect has added an
    // error. An unchanged count thus also proves that the three dereferences below have a value.
    // Installing any table earlier could leave a mixed set behind when a later check fails.
    if (errors.size() != before) return false;
    WordMasterData::Install(std::make_shared<const WordMasterData>(std::move(*notebook)));
    PeopleMasterData::Install(std::make_shared<const PeopleMasterData>(std::move(*people)));
    ParamInputMasterData::Install(std::make_shared<const ParamInputMasterData>(std::move(*quiz)));
    return true;
}

// ---- debug calls

namespace {
using Json = std::optional<nlohmann::json>;
using CHARA_KIND = CharaDefine::CHARA_KIND;

// Turns a missing game object into a DebugCallError that names it, so the wrappers below can
// return references and the calls need no null checks of their own.
template <class T>
T& Need(T* p, const char* what) {
    if (p == nullptr) throw DebugCallError(std::string("there is no ") + what);
    return *p;
}
ScenarioData& Scenario() {
    return Need(Util::GetScenarioData(), "ScenarioData");
}
TetyouData& Tetyou() {
    return Need(Util::GetTetyouData(), "TetyouData");
}
PeopleData& People() {
    return Need(Util::GetPeopleData(), "PeopleData");
}

// An empty list becomes an empty JSON array, which a caller can tell apart from the std::nullopt
// of a call that answers nothing.
nlohmann::json ToJson(const std::vector<int32_t>& v) {
    return nlohmann::json(v);
}

// A call on ScenarioData taking one character and answering a label.
template <class F>
void OnScenarioChara(const char* name, F f) {
    // f is captured by copy because the registered call outlives this function. The character is
    // read and Done() is called before Scenario() is looked up, an order the other calls here
    // follow too, so a problem with the arguments comes up before any game data is touched.
    DebugCalls::Register(name, [f](DebugArgs& a) -> Json {
        const CHARA_KIND chara = a.Enum<CHARA_KIND>();
        a.Done();
        return f(Scenario(), chara);
    });
}

// A call on ScenarioData taking nothing.
template <class F>
void OnScenario(const char* name, F f) {
    // The declared Json return type converts whatever f gives, so the same helper serves calls
    // that answer a value and calls such as Init that return std::nullopt.
    DebugCalls::Register(name, [f](DebugArgs& a) -> Json {
        a.Done();
        return f(Scenario());
    });
}
}  // namespace

// Only stores callbacks under their names. Each one fetches its record when it runs, so it works
// on the objects of that moment and must not keep a pointer from registration time.
void RegisterStoryDataDebugCalls() {
    // These three getters hand over the pointer as it is, without Need(), so a null reaches
    // DebugRecords instead of raising a DebugCallError here.
    DebugRecords::RegisterVisitable<ScenarioData>("ScenarioData",
                                                  [] { return Util::GetScenarioData(); });
    DebugRecords::RegisterVisitable<TetyouData>("TetyouData", [] { return Util::GetTetyouData(); });
    DebugRecords::RegisterVisitable<PeopleData>("PeopleData", [] { return Util::GetPeopleData(); });

    // The scene catalogue: a NOVEL_READ_DATA given as its fields, kind, type and number.
    DebugCalls::Register("NovelDef.GetNovelLavel", [](DebugArgs& a) -> Json {
        ParamDef::NOVEL_READ_DATA d;
        d.kind = a.Enum<CHARA_KIND>();
        d.type = a.Enum<NovelDef::NOVEL_TYPE>();
        d.number = a.Int();
        a.Done();
        return NovelDef::GetNovelLavel(d);
    });
    DebugCalls::Register("NovelDef.GetCharaScenarioLabel", [](DebugArgs& a) -> Json {
        // The arguments are read into locals, one statement each, because C++ does not fix the
        // order in which the arguments of a single call are evaluated. Reading them inside the
        // call below could swap type and kind.
        const auto type = a.Enum<NovelDef::CHARA_SCENARIO_TYPE>();
        const auto kind = a.Enum<CHARA_KIND>();
        a.Done();
        return NovelDef::GetCharaScenarioLabel(type, kind);
    });
    DebugCalls::Register("NovelDef.GetUtsuScenarioLabel", [](DebugArgs& a) -> Json {
        const auto kind = a.Enum<CHARA_KIND>();
        a.Done();
        return NovelDef::GetUtsuScenarioLabel(kind);
    });

    // Scenario progress.
    OnScenarioChara("ScenarioData.GetScenarioLabel",
                    [](ScenarioData& s, CHARA_KIND c) { return s.GetScenarioLabel(c); });
    OnScenarioChara("ScenarioData.GetTaihuuScenarioLavel",
                    [](ScenarioData& s, CHARA_KIND c) { return s.GetTaihuuScenarioLavel(c); });
    OnScenarioChara("ScenarioData.GetKajiScenarioLavel",
                    [](ScenarioData& s, CHARA_KIND c) { return s.GetKajiScenarioLavel(c); });
    OnScenarioChara("ScenarioData.GetDeathScenarioLabel",
                    [](ScenarioData& s, CHARA_KIND c) { return s.GetDeathScenarioLabel(c); });
    OnScenarioChara("ScenarioData.IsOverIndexCharaMainScenario", [](ScenarioData& s, CHARA_KIND c) {
        return s.IsOverIndexCharaMainScenario(c);
    });
    OnScenarioChara("ScenarioData.IsOverIndexCharaSubScenario",
                    [](ScenarioData& s, CHARA_KIND c) { return s.IsOverIndexCharaSubScenario(c); });
    OnScenario("ScenarioData.GetShikanoItaiAfterLabel",
               [](ScenarioData& s) { return s.GetShikanoItaiAfterLabel(); });
    OnScenario("ScenarioData.GetShikanoDeathYobikakeNovelLabel",
               [](ScenarioData& s) { return s.GetShikanoDeathYobikakeNovelLabel(); });
    OnScenario("ScenarioData.GetBatteryZeroPlayerCommentLabel",
               [](ScenarioData& s) { return s.GetBatteryZeroPlayerCommentLabel(); });
    OnScenario("ScenarioData.IsUtsuScenario", [](ScenarioData& s) { return s.IsUtsuScenario(); });
    OnScenario("ScenarioData.IsTaihuuSisterCall",
               [](ScenarioData& s) { return s.IsTaihuuSisterCall(); });
    OnScenario("ScenarioData.IsKajiBandouCall",
               [](ScenarioData& s) { return s.IsKajiBandouCall(); });
    OnScenario("ScenarioData.IsShikanoDeathKaiwaAll",
               [](ScenarioData& s) { return s.IsShikanoDeathKaiwaAll(); });
    OnScenario("ScenarioData.Init", [](ScenarioData& s) -> Json {
        s.Init();
        return std::nullopt;
    });
    DebugCalls::Register("ScenarioData.SetScenarioSetting", [](DebugArgs& a) -> Json {
        const auto setting = a.Enum<ScenarioData::SCENARIO_SETTING>();
        a.Done();
        Scenario().SetScenarioSetting(setting);
        return std::nullopt;
    });
    DebugCalls::Register("ScenarioData.SetShikanoItaiFlag", [](DebugArgs& a) -> Json {
        const bool flag = a.Bool();
        a.Done();
        Scenario().SetShikanoItaiFlag(flag);
        return std::nullopt;
    });
    // Calls a static function, so it works even when there is no ScenarioData, unlike the other
    // ScenarioData calls.
    DebugCalls::Register("ScenarioData.ConvIntToString", [](DebugArgs& a) -> Json {
        const int32_t n = a.Int();
        a.Done();
        return ScenarioData::ConvIntToString(n);
    });

    // The notebook's persons.
    DebugCalls::Register("TetyouData.AddGetJinbutu", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        Tetyou().AddGetJinbutu(id);
        return std::nullopt;
    });
    DebugCalls::Register("TetyouData.SetJinbutuAnpiKind", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        const auto kind = a.Enum<ScreenDef::ANPI_KIND>();
        a.Done();
        Tetyou().SetJinbutuAnpiKind(id, kind);
        return std::nullopt;
    });
    DebugCalls::Register("TetyouData.GetJinbutuAnpiKind", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        // The state goes out as its enumerator name, so the answer does not depend on the numeric
        // values of the enum.
        return std::string(EnumToName(Tetyou().GetJinbutuAnpiKind(id)));
    });
    DebugCalls::Register("TetyouData.RemoveNewGetJinbutuId", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        Tetyou().RemoveNewGetJinbutuId(id);
        return std::nullopt;
    });
    DebugCalls::Register("TetyouData.IsExistNewJinbutsu", [](DebugArgs& a) -> Json {
        a.Done();
        return Tetyou().IsExistNewJinbutsu();
    });
    DebugCalls::Register("TetyouData.GetJinbutuMasterData", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        const JinbutuEntry& e = Tetyou().GetJinbutuMasterData(id);
        // Builds the answer by copying the fields, so nothing in it refers back to the table
        // entry. The table is reached through Tetyou(), which means this call fails when there is
        // no TetyouData even though it only reads master data.
        return nlohmann::json{
            {"id", e.id}, {"iconNo", e.iconNo}, {"name", e.name}, {"setumei", e.setumei}};
    });
    DebugCalls::Register("TetyouData.GetWordMasterData", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        const WordEntry& e = Tetyou().GetWordMasterData(id);
        return nlohmann::json{{"id", e.id}, {"title", e.title}, {"setumei", e.setumei}};
    });

    // The office's choices.
    DebugCalls::Register("PeopleData.SetUpPeopleItemGourpKind", [](DebugArgs& a) -> Json {
        a.Done();
        People().SetUpPeopleItemGourpKind();
        return std::nullopt;
    });
    DebugCalls::Register("PeopleData.AddSelectPeopleId", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        People().AddSelectPeopleId(id);
        return std::nullopt;
    });
    DebugCalls::Register("PeopleData.RemoveSelectPeopleIdtoIndex", [](DebugArgs& a) -> Json {
        const int32_t index = a.Int();
        a.Done();
        // The argument is passed on as an index, whereas AddSelectPeopleId takes an id; mixing
        // them up would address a different entry.
        People().RemoveSelectPeopleIdtoIndex(index);
        return std::nullopt;
    });
    DebugCalls::Register("PeopleData.AddMyBuyItemList", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        People().AddMyBuyItemList(id);
        return std::nullopt;
    });
    DebugCalls::Register("PeopleData.GetPeopleItemList", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        return ToJson(People().GetPeopleItemList(id));
    });
    DebugCalls::Register("PeopleData.GetSelectPeopleAllItemId", [](DebugArgs& a) -> Json {
        a.Done();
        return ToJson(People().GetSelectPeopleAllItemId());
    });
    DebugCalls::Register("PeopleData.GetPeopleMasterData", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        const PeopleDataEntry& e = People().GetPeopleMasterData(id);
        return nlohmann::json{{"id", e.id},
                              {"name", e.name},
                              {"setumei", e.setumei},
                              {"comment", e.comment},
                              {"yesComment", e.yesComment},
                              {"noComment", e.noComment},
                              {"gender", e.gender}};
    });

    // The room's questions.
    DebugCalls::Register("ParamInputData.GetDataNum", [](DebugArgs& a) -> Json {
        a.Done();
        // Uses a temporary ParamInputData, so this call does not go through a Util getter and has
        // no missing-object case to report.
        return ParamInputData().GetDataNum();
    });
    DebugCalls::Register("ParamInputData.GetParamInputMasterData", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        const ParamInputEntry& e = ParamInputData().GetParamInputMasterData(id);
        // Each of the two answers, 00 and 01, carries a Plus pair and a Down pair. The kinds are
        // written as enumerator names and the amounts as plain numbers, so a field added to
        // ParamInputEntry has to be listed here by hand to appear.
        return nlohmann::json{{"id", e.id},
                              {"ShitumonText", e.ShitumonText},
                              {"KaitouText00", e.KaitouText00},
                              {"Plus00Kind", std::string(EnumToName(e.Plus00Kind))},
                              {"Plus00Num", e.Plus00Num},
                              {"Down00Kind", std::string(EnumToName(e.Down00Kind))},
                              {"Down00Num", e.Down00Num},
                              {"KaitouText01", e.KaitouText01},
                              {"Plus01Kind", std::string(EnumToName(e.Plus01Kind))},
                              {"Plus01Num", e.Plus01Num},
                              {"Down01Kind", std::string(EnumToName(e.Down01Kind))},
                              {"Down01Num", e.Down01Num}};
    });
}
