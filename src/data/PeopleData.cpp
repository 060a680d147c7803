/*
 * Turns the co-worker JSON into a checked table, shares one such table per world, and keeps a
 * run's choices against it. LoadFromFile builds the rows, Install publishes them, and Master picks
 * the table that the lookups below read. SetUpPeopleItemGourpKind then draws one shopping group
 * per row, so the table has to be in place first. Accepted co-workers and own picks are plain id
 * lists whose items are worked out again from the table when asked for. Save and Load carry only
 * the draw, the two lists and the finish flag, never the rows themselves.
 */
#include "data/PeopleData.h"

#include "data/StoryTableReader.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "util/Util.h"

namespace {
// U+3000 in UTF-8, three bytes long; CheckName steps over it with a literal 3.
constexpr const char* kIdeographicSpace = "\xE3\x80\x80";
// Consumable ids the story is written against, for when the item table is not at hand.
constexpr int32_t kConsuItemIdMax = 56;

// The table of the running game's world (read at its start-up); gone with the world.
std::shared_ptr<const PeopleMasterData>& InstalledSlot() {
    using Slot = std::shared_ptr<const PeopleMasterData>;
    // Starts as an empty shared_ptr, so a world in which nothing was installed yields null here.
    // The reference goes to the slot itself, which lets Install assign through it.
    return World::CurrentPart<Slot>("the co-worker table",
                                    [](World&) { return std::make_unique<Slot>(); });
}

// Ties a JSON key to the member it fills, so the loader and GetGroupSlots walk the same table and
// cannot disagree about slot order.
struct SlotField {
    const char* key;
    int32_t PeopleDataEntry::*field;
};
// The row index is the numeric value of ITEM_GROUP_KIND and the column is the slot, so neither may
// be reordered on its own.
constexpr SlotField kSlots[3][PeopleData::ITEM_SLOT_NUM] = {
    {{"itemA00", &PeopleDataEntry::itemA00},
     {"itemA01", &PeopleDataEntry::itemA01},
     {"itemA02", &PeopleDataEntry::itemA02},
     {"itemA03", &PeopleDataEntry::itemA03},
     {"itemA04", &PeopleDataEntry::itemA04}},
    {{"itemB00", &PeopleDataEntry::itemB00},
     {"itemB01", &PeopleDataEntry::itemB01},
     {"itemB02", &PeopleDataEntry::itemB02},
     {"itemB03", &PeopleDataEntry::itemB03},
     {"itemB04", &PeopleDataEntry::itemB04}},
    {{"itemC00", &PeopleDataEntry::itemC00},
     {"itemC01", &PeopleDataEntry::itemC01},
     {"itemC02", &PeopleDataEntry::itemC02},
     {"itemC03", &PeopleDataEntry::itemC03},
     {"itemC04", &PeopleDataEntry::itemC04}},
};
constexpr const char* kGroupNames[3] = {"A", "B", "C"};

// Works on byte offsets. With a family name of two three-byte characters the space is found at 6
// and the given name starts at 9; a size of 9 means that the given name is empty.
void CheckName(StoryRecordReader& r, const std::string& name) {
    const size_t at = name.find(kIdeographicSpace);
    // npos has to be tested first: at + 3 would wrap round to 2 and the later tests would mean
    // nothing.
    if (at == std::string::npos || at == 0 || at + 3 >= name.size() ||
        name.find(kIdeographicSpace, at + 3) != std::string::npos) {
        r.Fail(
            "\"name\" must be a family and a given name with one ideographic space between them");
    }
}
}  // namespace

// ---- master table

PeopleMasterData PeopleMasterData::LoadFromFile(const std::string& file,
                                                const std::set<int32_t>* itemIds,
                                                const std::set<int32_t>* notForSale) {
    PeopleMasterData data;
    const nlohmann::json doc = StoryTableReader::ReadFile(file);
    const nlohmann::json& list = StoryTableReader::List(doc, file, "peopleMasterData");
    for (size_t i = 0; i < list.size(); ++i) {
        StoryRecordReader r(list[i], file, "peopleMasterData", i);
        PeopleDataEntry e;
        e.id = r.Int("id");
        r.SetId(e.id);
        // The carousel's plates and the drawn groups are indexed by id.
        if (e.id != static_cast<int32_t>(i)) {
            // At position 2, id 1 gets the first message and id 5 the second.
            // GetPeopleItemGroupKind also depends on id and position being equal.
            r.Fail(e.id < static_cast<int32_t>(i) ? "duplicate or out-of-order id"
                                                  : "ids must equal the position");
        }
        e.name = r.Text("name");
        CheckName(r, e.name);
        e.setumei = r.Text("setumei");
        e.comment = r.Text("comment");
        e.yesComment = r.Text("yesComment");
        e.noComment = r.Text("noComment");
        for (int32_t g = 0; g < 3; ++g) {
            int32_t held = 0;
            for (const SlotField& s : kSlots[g]) {
                const int32_t id = r.Int(s.key);
                e.*(s.field) = id;
                // The negative value is already stored in the row; it just counts as empty and
                // needs no item behind it.
                if (id < 0) continue;
                ++held;
                // The conditional covers both tests: with a set, the id must be in it; without
                // one, 0 to 56 pass and 57 fails.
                if (itemIds != nullptr ? itemIds->count(id) == 0 : id > kConsuItemIdMax) {
                    r.Fail(std::string("field \"") + s.key + "\": no consumable item has id " +
                           std::to_string(id));
                }
            }
            // A drawn group with nothing in it would send the player shopping for nobody.
            if (held == 0) r.Fail(std::string("item group ") + kGroupNames[g] + " holds no item");
        }
        e.gender = r.IntInRange("gender", 0, 1);
        r.Finish();
        data.peopleMasterData.push_back(std::move(e));
    }
    // Fewer co-workers would leave the morning without its four requests, or the dream without
    // its five talks: no run could get past the office.
    if (data.peopleMasterData.size() < static_cast<size_t>(PeopleData::OFFICE_PEOPLE_MIN)) {
        throw StoryTableError(file + ": " + std::to_string(data.peopleMasterData.size()) +
                              " co-workers; the office needs at least " +
                              std::to_string(PeopleData::OFFICE_PEOPLE_MIN) +
                              " (four requests to take on and five different talks in the dream)");
    }
    // Office errands are not on the store's shelves for the player: a co-worker's request is the
    // only way such an item reaches the elevator, so some co-worker must ask for each.
    if (notForSale != nullptr) {
        // Looks through all three groups of every row, whatever a run later draws. It proves that
        // a request for the item can occur, not that each run has one.
        for (const int32_t item : *notForSale) {
            bool asked = false;
            for (const PeopleDataEntry& e : data.peopleMasterData) {
                for (int32_t g = 0; g < 3 && !asked; ++g) {
                    for (const int32_t slot : PeopleData::GetGroupSlots(
                             e, static_cast<PeopleData::ITEM_GROUP_KIND>(g))) {
                        asked = asked || slot == item;
                    }
                }
            }
            if (!asked) {
                throw StoryTableError(file + ": item " + std::to_string(item) +
                                      " is not sold at the store and no co-worker asks for it, so "
                                      "no run can hold it");
            }
        }
    }
    return data;
}

// Replaces the table for the whole world. Holders of the previous shared_ptr keep their old rows,
// and installing null makes Master fall back to its empty table.
void PeopleMasterData::Install(std::shared_ptr<const PeopleMasterData> data) {
    InstalledSlot() = std::move(data);
}

// Refers to the live slot, so a later Install shows through it; copy the shared_ptr to hold on to
// one table.
const std::shared_ptr<const PeopleMasterData>& PeopleMasterData::Installed() {
    return InstalledSlot();
}

// ---- the run's choices

int32_t PeopleData::GetMyItemMaxByLevel(ParamDef::GAME_LEVEL level) {
    // Any level other than EASY and NORMAL gets the smallest allowance, 4.
    switch (level) {
        case ParamDef::GAME_LEVEL::EASY:
            return 6;
        case ParamDef::GAME_LEVEL::NORMAL:
            return 5;
        default:
            return 4;
    }
}

// Clears the run's choices only. The table pointer and MY_ITEM_MAX keep their values.
void PeopleData::Init() {
    m_peopleItemGourpKind.clear();
    m_selectPeopleId.clear();
    m_MyBuyItemIdList.clear();
    m_isFinishSelectShain = false;
}

// The component's own table wins over the installed one, and the static empty table means callers
// get a valid reference even when neither is set. The reference does not keep the table alive.
const PeopleMasterData& PeopleData::Master() const {
    static const PeopleMasterData empty;
    if (m_peopleMasterData) return *m_peopleMasterData;
    const auto& installed = PeopleMasterData::Installed();
    return installed ? *installed : empty;
}

const std::vector<PeopleDataEntry>& PeopleData::GetPeopleMasterDataList() const {
    return Master().peopleMasterData;
}

// One draw per row, stored at the row's position, which is also its id in a loaded table. A second
// call discards the first draw and so may change what accepted co-workers ask for.
void PeopleData::SetUpPeopleItemGourpKind() {
    m_peopleItemGourpKind.clear();
    for (size_t i = 0; i < GetPeopleMasterDataList().size(); ++i) {
        m_peopleItemGourpKind.push_back(static_cast<ITEM_GROUP_KIND>(Util::GetRandom(0, 2)));
    }
}

// Searches by the id field instead of indexing, so it also works for a table set directly whose
// ids do not match their positions.
const PeopleDataEntry& PeopleData::GetPeopleMasterData(int32_t id) const {
    static const PeopleDataEntry none;
    const auto& list = GetPeopleMasterDataList();
    for (const PeopleDataEntry& e : list) {
        if (e.id == id) return e;
    }
    return list.empty() ? none : list.front();
}

// Before the draw, or for an id past its end, the answer is group A: with 5 kinds held, id 5 gives
// KIND_A.
PeopleData::ITEM_GROUP_KIND PeopleData::GetPeopleItemGroupKind(int32_t id) const {
    if (id < 0 || static_cast<size_t>(id) >= m_peopleItemGourpKind.size())
        return ITEM_GROUP_KIND::KIND_A;
    return m_peopleItemGourpKind[static_cast<size_t>(id)];
}

std::array<int32_t, PeopleData::ITEM_SLOT_NUM> PeopleData::GetGroupSlots(const PeopleDataEntry& row,
                                                                         ITEM_GROUP_KIND kind) {
    // A kind outside 0 to 2 reads group A instead of running past kSlots.
    const int32_t g = static_cast<int32_t>(kind);
    const auto& slots = kSlots[(g >= 0 && g < 3) ? g : 0];
    std::array<int32_t, ITEM_SLOT_NUM> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = row.*(slots[i].field);
    return out;
}

// Drops the empty slots: 3, -1, 7, -1, -1 becomes 3, 7. An unknown id gets the first row's items,
// because GetPeopleMasterData falls back to that row.
std::vector<int32_t> PeopleData::GetPeopleItemList(int32_t id) const {
    std::vector<int32_t> items;
    for (const int32_t item : GetGroupSlots(GetPeopleMasterData(id), GetPeopleItemGroupKind(id))) {
        if (item >= 0) items.push_back(item);
    }
    return items;
}

// Takes a position in acceptance order, not a co-worker id. Later entries move down by one, so
// positions held by a caller go stale.
void PeopleData::RemoveSelectPeopleIdtoIndex(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= m_selectPeopleId.size()) return;
    m_selectPeopleId.erase(m_selectPeopleId.begin() + index);
}

// Keeps acceptance order, then slot order, and keeps duplicates: two co-workers who both want item
// 4 put it in the list twice.
std::vector<int32_t> PeopleData::GetSelectPeopleAllItemId() const {
    std::vector<int32_t> all;
    for (const int32_t id : m_selectPeopleId) {
        const std::vector<int32_t> items = GetPeopleItemList(id);
        all.insert(all.end(), items.begin(), items.end());
    }
    return all;
}

// Removes one pick, the earliest: taking 3 from 3, 7, 3 leaves 7, 3. It must return straight after
// erase, which invalidates the iterator.
void PeopleData::RemoveMyBuyItemList(int32_t id) {
    for (auto it = m_MyBuyItemIdList.begin(); it != m_MyBuyItemIdList.end(); ++it) {
        if (*it == id) {
            m_MyBuyItemIdList.erase(it);
            return;
        }
    }
}

void PeopleData::RemoveMyBuyItemListToIndex(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= m_MyBuyItemIdList.size()) return;
    m_MyBuyItemIdList.erase(m_MyBuyItemIdList.begin() + index);
}

// ---- persistence

void PeopleData::Save(const std::string& slot) {
    // Does not commit; SaveManager does that once its records are written. MY_ITEM_MAX is not
    // among the saved fields.
    SaveStore& store = SaveStore::Get();
    const std::string file = SaveStore::kDefaultFile;
    SaveValue::Save(store, "m_peopleItemGourpKind" + slot, m_peopleItemGourpKind, file);
    SaveValue::Save(store, "m_selectPeopleId" + slot, m_selectPeopleId, file);
    SaveValue::Save(store, "m_MyBuyItemIdList" + slot, m_MyBuyItemIdList, file);
    SaveValue::Save(store, "m_isFinishSelectShain" + slot, m_isFinishSelectShain, file);
}

// The key of the group draw stands for the whole record, so Save has to go on writing it.
bool PeopleData::IsExistSaveData(const std::string& slot) {
    return SaveStore::Get().KeyExists(SaveStore::kDefaultFile, "m_peopleItemGourpKind" + slot);
}

// With no saved draw for the slot every field stays as it was, so call Init first if old choices
// must not survive. The table must be reachable by now, since accepted ids are checked against it.
void PeopleData::Load(const std::string& slot) {
    if (!IsExistSaveData(slot)) return;
    SaveStore& store = SaveStore::Get();
    const std::string file = SaveStore::kDefaultFile;
    SaveValue::LoadInto(store, "m_peopleItemGourpKind" + slot, m_peopleItemGourpKind, file);
    // Co-workers of the table; the own picks are item ids, which this record has no table of.
    SaveValue::LoadInto(store, "m_selectPeopleId" + slot, m_selectPeopleId, file,
                        SaveValue::Each(SaveValue::IdOf(GetPeopleMasterDataList())));
    // Only the sign is checked: a pick may be any id from 0 up.
    SaveValue::LoadInto(store, "m_MyBuyItemIdList" + slot, m_MyBuyItemIdList, file,
                        SaveValue::Each(SaveValue::InRange<int32_t>(0, INT32_MAX)));
    SaveValue::LoadInto(store, "m_isFinishSelectShain" + slot, m_isFinishSelectShain, file);
}
