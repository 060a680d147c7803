/*
 * Sends init, save, load and existence requests to the data components through small tables of
 * function pointers. A slot operation goes from the public method to a record, which gets its key
 * suffix from GetSlotName and finds its component at the moment of the call. Saving methods write
 * their records first and commit the store once at the end; loading and init methods do not
 * commit. Settings and read lines take a parallel path without a suffix. The debug calls at the
 * end offer these operations to scripts, along with a file dump and a few edits of the settings.
 */
#include "data/SaveManager.h"

#include "data/EtcSaveData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PeopleData.h"
#include "data/ScenarioData.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "data/TetyouData.h"
#include "data/ZnNovelReadedData.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "platform/save/SaveStore.h"
#include "util/Util.h"

namespace {

using SAVE_KIND = SaveManager::SAVE_KIND;
using SAVE_SLOT = SaveManager::SAVE_SLOT;

// Every data component lives on the persistent object tagged "GameData"; a component that is
// not there (a test world, a record not built yet) is simply skipped.
template <class T>
T* Find() {
    // Looked up afresh on each call and not cached, so no pointer is kept from one world to the
    // next. The result is borrowed; the object owns the component.
    World* w = Util::GetWorld();
    if (w == nullptr) return nullptr;
    Object* o = w->FindWithTag("GameData");
    return o ? o->GetComponent<T>() : nullptr;
}

// How a slot-data component is saved: the kind of its suffix and its four operations.
struct SlotRecord {
    // Plain function pointers are enough because the lambdas that fill them capture nothing. A
    // null operation means there is nothing to do, and callers test for it.
    SAVE_KIND kind;
    void (*init)();
    void (*save)(const std::string& slotName);
    void (*load)(const std::string& slotName);
    bool (*exists)(const std::string& slotName);
};

// Builds the record for component T. Find runs inside the lambdas, so the table can be built
// before the component exists and stays valid when the world changes.
template <class T>
SlotRecord PlugSlotRecord(SAVE_KIND kind) {
    return {kind,
            [] {
                if (T* t = Find<T>()) t->Init();
            },
            [](const std::string& s) {
                if (T* t = Find<T>()) t->Save(s);
            },
            [](const std::string& s) {
                if (T* t = Find<T>()) t->Load(s);
            },
            [](const std::string& s) {
                // An absent component counts as having no save, even if the store does hold its
                // keys.
                T* t = Find<T>();
                return t != nullptr && t->IsExistSaveData(s);
            }};
}

// A record whose class is not written yet: nothing to init, save or load.
constexpr SlotRecord NoSlotRecord(SAVE_KIND kind) {
    return {kind, nullptr, nullptr, nullptr, nullptr};
}

// In the order of SaveAll, LoadAll and DataInit.
enum class RECORD : int32_t { GAME = 0, ITEM, SKILL, TETYOU, PEOPLE, SCENARIO, ETC, NUM };

// The enum value is the array index, so the entries must stand in the order of RECORD. An entry
// left out at the end would still compile: its pointers would be null and the record would be
// skipped without a word.
const SlotRecord& Record(RECORD r) {
    static const std::array<SlotRecord, static_cast<size_t>(RECORD::NUM)> kRecords = {
        PlugSlotRecord<GameData>(SAVE_KIND::GAME),
        PlugSlotRecord<ItemData>(SAVE_KIND::ITEM),
        PlugSlotRecord<SkillGameData>(SAVE_KIND::SKILL),
        PlugSlotRecord<TetyouData>(SAVE_KIND::TETYOU),
        PlugSlotRecord<PeopleData>(SAVE_KIND::PEOPLE),
        PlugSlotRecord<ScenarioData>(SAVE_KIND::SCENARIO),
        // The progress markers share the scenario suffix; they live in another file and never
        // share a key name with ScenarioData.
        PlugSlotRecord<EtcSaveData>(SAVE_KIND::SCENARIO),
    };
    return kRecords[static_cast<size_t>(r)];
}

// The order that SaveAll, LoadAll and DataInit really follow. A new record needs a RECORD value,
// an entry in kRecords and a place here; without the last, only its single-record methods would
// reach it.
constexpr RECORD kSlotOrder[] = {RECORD::GAME,   RECORD::ITEM,     RECORD::SKILL, RECORD::TETYOU,
                                 RECORD::PEOPLE, RECORD::SCENARIO, RECORD::ETC};

// For PEOPLE and SLOT_00 the suffix is "_PEOPLE_SLOT_00", which makes a key such as
// "m_selectPeopleId_PEOPLE_SLOT_00". The commit is left to the caller so that several records can
// share one.
void SaveRecord(RECORD r, SAVE_SLOT slot) {
    const SlotRecord& rec = Record(r);
    if (rec.save) rec.save(SaveManager::GetSlotName(rec.kind, slot));
}

// Whether missing data resets the component is up to its own Load; PeopleData, for one, keeps its
// current fields.
void LoadRecord(RECORD r, SAVE_SLOT slot) {
    const SlotRecord& rec = Record(r);
    if (rec.load) rec.load(SaveManager::GetSlotName(rec.kind, slot));
}

// A record without an existence test counts as not saved.
bool ExistsRecord(RECORD r, SAVE_SLOT slot) {
    const SlotRecord& rec = Record(r);
    return rec.exists != nullptr && rec.exists(SaveManager::GetSlotName(rec.kind, slot));
}

// The common records, which have no suffix.
struct CommonRecord {
    void (*init)();
    void (*save)();
    void (*load)();
    bool (*exists)();
};

// Same scheme as PlugSlotRecord, but the operations take no slot name because common keys have no
// suffix.
template <class T>
CommonRecord PlugCommonRecord() {
    return {[] {
                if (T* t = Find<T>()) t->Init();
            },
            [] {
                if (T* t = Find<T>()) t->Save();
            },
            [] {
                if (T* t = Find<T>()) t->Load();
            },
            [] {
                T* t = Find<T>();
                return t != nullptr && t->IsExistSaveData();
            }};
}

// The read-line record, whose existence test is named IsExistData.
template <class T>
CommonRecord PlugReadLineRecord() {
    // Init, save and load are taken over unchanged; only the existence test is replaced.
    CommonRecord r = PlugCommonRecord<T>();
    r.exists = [] {
        T* t = Find<T>();
        return t != nullptr && t->IsExistData();
    };
    return r;
}

// Built on first use and kept for good, which is fine across worlds because it holds functions and
// no component pointer.
const CommonRecord& SettingRecord() {
    static const CommonRecord r = PlugCommonRecord<SettingData>();
    return r;
}

const CommonRecord& ReadLineRecord() {
    static const CommonRecord r = PlugReadLineRecord<ZnNovelReadedData>();
    return r;
}

void Commit() {
    SaveStore::Get().Commit();
}

// Leaves the commit to the caller, so CommonSaveAll can write both records under a single one.
void SaveCommon(const CommonRecord& r) {
    if (r.save) r.save();
}

}  // namespace

std::string SaveManager::GetSlotName(SAVE_KIND kind, SAVE_SLOT slot) {
    // A negative value turns into a huge size_t, so one comparison covers both ends of the table.
    // GAME with NUM gives just "_GAME_", as 3 is past the last slot label.
    const auto k = static_cast<size_t>(kind);
    const auto s = static_cast<size_t>(slot);
    std::string name;
    if (k < SAVE_KIND_LAVEL.size()) name += SAVE_KIND_LAVEL[k];
    if (s < SAVE_SLOT_LAVEL.size()) name += SAVE_SLOT_LAVEL[s];
    return name;
}

// The commit comes after the loop so that the seven records form one save point; a commit inside
// it could leave a slot half new and half old.
void SaveManager::SaveAll(SAVE_SLOT slot) {
    for (const RECORD r : kSlotOrder) SaveRecord(r, slot);
    Commit();
}

// Neither resets nor checks anything first. Call DataInit beforehand when values of the current
// run must not show through where the slot has no data.
void SaveManager::LoadAll(SAVE_SLOT slot) {
    for (const RECORD r : kSlotOrder) LoadRecord(r, slot);
}

// Starts a new run in memory only: nothing is written or committed here.
void SaveManager::DataInit() {
    for (const RECORD r : kSlotOrder) {
        if (const SlotRecord& rec = Record(r); rec.init) rec.init();
    }
}

// The single-record saves write one component and commit at once. The slot's other records are not
// written, so they may be older than this one.
void SaveManager::SaveGameData(SAVE_SLOT slot) {
    SaveRecord(RECORD::GAME, slot);
    Commit();
}
void SaveManager::SaveItemData(SAVE_SLOT slot) {
    SaveRecord(RECORD::ITEM, slot);
    Commit();
}
void SaveManager::SaveSkillData(SAVE_SLOT slot) {
    SaveRecord(RECORD::SKILL, slot);
    Commit();
}
void SaveManager::SaveTetyouData(SAVE_SLOT slot) {
    SaveRecord(RECORD::TETYOU, slot);
    Commit();
}
// Stores the group draw together with the accepted ids; the item lists of those co-workers depend
// on both.
void SaveManager::SavePeopleData(SAVE_SLOT slot) {
    SaveRecord(RECORD::PEOPLE, slot);
    Commit();
}
void SaveManager::SaveScenarioData(SAVE_SLOT slot) {
    SaveRecord(RECORD::SCENARIO, slot);
    Commit();
}
// Uses the same suffix as SaveScenarioData, since both records are of kind SCENARIO; the key names
// have to keep them apart.
void SaveManager::SaveEtcSaveData(SAVE_SLOT slot) {
    SaveRecord(RECORD::ETC, slot);
    Commit();
}

// The single-record loads only read, so unlike their save counterparts they have no commit.
void SaveManager::LoadGameData(SAVE_SLOT slot) {
    LoadRecord(RECORD::GAME, slot);
}
void SaveManager::LoadItemData(SAVE_SLOT slot) {
    LoadRecord(RECORD::ITEM, slot);
}
void SaveManager::LoadSkillData(SAVE_SLOT slot) {
    LoadRecord(RECORD::SKILL, slot);
}
void SaveManager::LoadTetyouData(SAVE_SLOT slot) {
    LoadRecord(RECORD::TETYOU, slot);
}
// The co-worker table must be installed before this, because the accepted ids are checked against
// it.
void SaveManager::LoadPeopleData(SAVE_SLOT slot) {
    LoadRecord(RECORD::PEOPLE, slot);
}
void SaveManager::LoadScenarioData(SAVE_SLOT slot) {
    LoadRecord(RECORD::SCENARIO, slot);
}
void SaveManager::LoadEtcSaveData(SAVE_SLOT slot) {
    LoadRecord(RECORD::ETC, slot);
}

// Asks the component and not the store, so the answer is false while there is no GameData
// component. The FullLoad debug call takes this one record as the sign that the whole slot was
// saved.
bool SaveManager::IsExistSaveGameData(SAVE_SLOT slot) {
    return ExistsRecord(RECORD::GAME, slot);
}
bool SaveManager::IsExistSaveItemData(SAVE_SLOT slot) {
    return ExistsRecord(RECORD::ITEM, slot);
}
bool SaveManager::IsExistSaveSkillData(SAVE_SLOT slot) {
    return ExistsRecord(RECORD::SKILL, slot);
}
bool SaveManager::IsExistSaveTetyouData(SAVE_SLOT slot) {
    return ExistsRecord(RECORD::TETYOU, slot);
}
// True as soon as the group draw is stored; the other PeopleData keys are not looked at.
bool SaveManager::IsExistSavePeopleData(SAVE_SLOT slot) {
    return ExistsRecord(RECORD::PEOPLE, slot);
}
bool SaveManager::IsExistSaveScenarioData(SAVE_SLOT slot) {
    return ExistsRecord(RECORD::SCENARIO, slot);
}
bool SaveManager::IsExisteEtcSaveData(SAVE_SLOT slot) {
    return ExistsRecord(RECORD::ETC, slot);
}

// Both records are written before the one commit, so settings and read lines belong to the same
// save point.
void SaveManager::CommonSaveAll() {
    SaveCommon(SettingRecord());
    SaveCommon(ReadLineRecord());
    Commit();
}

void SaveManager::CommonLoadAll() {
    LoadSettingData();
    LoadNovelReadedData();
}

// Independent of DataInit: starting a new run need not touch the settings or the read lines.
void SaveManager::CommonDataInit() {
    if (SettingRecord().init) SettingRecord().init();
    if (ReadLineRecord().init) ReadLineRecord().init();
}

// Writes the settings alone; the read lines are left for their own save or for CommonSaveAll.
void SaveManager::SaveSettingData() {
    SaveCommon(SettingRecord());
    Commit();
}

void SaveManager::LoadSettingData() {
    if (SettingRecord().load) SettingRecord().load();
}

void SaveManager::SaveNovelReadedData() {
    SaveCommon(ReadLineRecord());
    Commit();
}

void SaveManager::LoadNovelReadedData() {
    if (ReadLineRecord().load) ReadLineRecord().load();
}

// Asks the store for one unsuffixed key, so unlike the slot checks it can answer while no
// SettingData component exists. Renaming that key in the settings record would make this return
// false.
bool SaveManager::IsExistSaveSettingData() {
    return SaveStore::Get().KeyExists(SaveStore::kDefaultFile, "m_BrightressNum");
}

// Also a direct store lookup, on the single key that marks the read-line record.
bool SaveManager::IsExistNovelReadedData() {
    return SaveStore::Get().KeyExists(SaveStore::kDefaultFile, "zn_novel_readed");
}

void SaveManager::FullSave() {
    // One save on the disk: a kill between the run and the settings must not load the new run
    // with the settings of the save before.
    SaveStore::CommitGroup group(SaveStore::Get());
    // SaveAll and CommonSaveAll each call Commit themselves. The group is declared before them and
    // lives until the function returns, so both commits fall inside it.
    SaveAll(SAVE_SLOT::SLOT_00);
    CommonSaveAll();
}

// ---- debug calls

namespace {

// The slot of a debug call: SLOT_00 when none is given.
SAVE_SLOT SlotArg(DebugArgs& a) {
    if (!a.HasMore()) return SAVE_SLOT::SLOT_00;
    const SAVE_SLOT s = a.Enum<SAVE_SLOT>();
    // NUM has a registered name like the real slots, so it could be passed in. Without this check
    // the keys would get a suffix with no slot part, such as "_GAME_".
    if (s == SAVE_SLOT::NUM) throw DebugCallError("NUM is the count of slots, not a slot");
    return s;
}

// Wraps a function of a slot as a debug call. The argument list is finished with Done before f
// runs, so argument handling is over before anything is saved or loaded.
template <class F>
DebugCalls::Call SlotCall(F f) {
    return [f](DebugArgs& a) -> std::optional<nlohmann::json> {
        const SAVE_SLOT slot = SlotArg(a);
        a.Done();
        return f(slot);
    };
}

// The variant for calls without arguments. An empty optional from f means that there is no value
// to report.
template <class F>
DebugCalls::Call PlainCall(F f) {
    return [f](DebugArgs& a) -> std::optional<nlohmann::json> {
        a.Done();
        return f();
    };
}

}  // namespace

void RegisterSaveDebugCalls() {
    using Result = std::optional<nlohmann::json>;
    DebugCalls::Register("SaveManager.SaveAll", SlotCall([](SAVE_SLOT s) -> Result {
                             SaveManager::SaveAll(s);
                             return std::nullopt;
                         }));
    DebugCalls::Register("SaveManager.LoadAll", SlotCall([](SAVE_SLOT s) -> Result {
                             SaveManager::LoadAll(s);
                             return std::nullopt;
                         }));
    // Returns the bool as a JSON value, where the saving and loading calls return nullopt.
    DebugCalls::Register("SaveManager.IsExistSaveGameData", SlotCall([](SAVE_SLOT s) -> Result {
                             return SaveManager::IsExistSaveGameData(s);
                         }));
    DebugCalls::Register("SaveManager.FullSave", PlainCall([]() -> Result {
                             SaveManager::FullSave();
                             return std::nullopt;
                         }));
    // What the title does at start-up; the counterpart of FullSave for scripts.
    DebugCalls::Register("SaveManager.FullLoad", PlainCall([]() -> Result {
                             // Both resets come first, so a record with no saved data is left in
                             // its initial state and not with values from before the call.
                             SaveManager::DataInit();
                             SaveManager::CommonDataInit();
                             if (SaveManager::IsExistSaveGameData(SAVE_SLOT::SLOT_00)) {
                                 SaveManager::LoadAll(SAVE_SLOT::SLOT_00);
                             }
                             // The settings key decides for both common records: without it the
                             // read lines are not loaded either.
                             if (SaveManager::IsExistSaveSettingData())
                                 SaveManager::CommonLoadAll();
                             return std::nullopt;
                         }));
    // Resets the run only; scripts that also want fresh settings must call CommonDataInit.
    DebugCalls::Register("SaveManager.DataInit", PlainCall([]() -> Result {
                             SaveManager::DataInit();
                             return std::nullopt;
                         }));
    DebugCalls::Register("SaveManager.CommonSaveAll", PlainCall([]() -> Result {
                             SaveManager::CommonSaveAll();
                             return std::nullopt;
                         }));
    DebugCalls::Register("SaveManager.CommonLoadAll", PlainCall([]() -> Result {
                             SaveManager::CommonLoadAll();
                             return std::nullopt;
                         }));
    DebugCalls::Register("SaveManager.CommonDataInit", PlainCall([]() -> Result {
                             SaveManager::CommonDataInit();
                             return std::nullopt;
                         }));
    DebugCalls::Register("SaveManager.IsExistSaveSettingData", PlainCall([]() -> Result {
                             return SaveManager::IsExistSaveSettingData();
                         }));
    // The keys of one save file as the store holds them now: what a bug report needs to show.
    DebugCalls::Register("SaveManager.DumpFile", [](DebugArgs& a) -> Result {
        const std::string file = a.String();
        a.Done();
        SaveStore& store = SaveStore::Get();
        // The store interface is not used for listing, so the concrete type decides how the
        // content is reached; any other kind of store ends in the error below.
        if (auto* files = dynamic_cast<JsonFileSaveStore*>(&store)) return files->GetDocument(file);
        if (auto* memory = dynamic_cast<MemorySaveStore*>(&store)) {
            const auto it = memory->GetFiles().find(file);
            // A file the memory store has never seen gives an empty object, not an error.
            return it == memory->GetFiles().end() ? nlohmann::json::object() : it->second;
        }
        throw DebugCallError("this save store cannot list its files");
    });
    // The settings record's lists, which `set` cannot grow.
    const auto settingCall = [](auto f) {
        // Captures f by value, because the returned call is kept by the registry long after
        // settingCall has gone.
        return [f](DebugArgs& a) -> Result {
            const int32_t id = a.Int();
            a.Done();
            SettingData* s = Find<SettingData>();
            // The save routes skip a missing component silently; here the script asked for a
            // change, so it is told that nothing could be changed.
            if (s == nullptr) throw DebugCallError("there is no SettingData now");
            f(*s, id);
            return std::nullopt;
        };
    };
    // This call and the next two edit the component in memory and make no save themselves; a
    // script that wants the change kept should follow with CommonSaveAll.
    DebugCalls::Register("SettingData.AddGetWord",
                         settingCall([](SettingData& s, int32_t id) { s.AddGetWord(id); }));
    DebugCalls::Register("SettingData.RemoveNewGetWordId",
                         settingCall([](SettingData& s, int32_t id) { s.RemoveNewGetWordId(id); }));
    DebugCalls::Register("SettingData.AddSuperSkill",
                         settingCall([](SettingData& s, int32_t id) { s.AddSuperSkill(id); }));
    DebugCalls::Register("SettingData.GetDispBrightnessRatio", PlainCall([]() -> Result {
                             SettingData* s = Find<SettingData>();
                             if (s == nullptr) throw DebugCallError("there is no SettingData now");
                             return s->GetDispBrightnessRatio();
                         }));
    // Registers a lookup and not a pointer, so each use finds the component of the world that is
    // current then, or null if there is none.
    DebugRecords::RegisterVisitable<SettingData>("SettingData", [] { return Find<SettingData>(); });
    DebugRecords::RegisterVisitable<EtcSaveData>("EtcSaveData", [] { return Find<EtcSaveData>(); });
}
