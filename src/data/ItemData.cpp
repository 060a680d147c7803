/*
 * Keeps a run's bought consumables and special items, ages and describes them, and moves them to
 * and from a save slot. A purchase looks its item up in the object's own copy of the master tables
 * and becomes an entry numbered from m_uniqueIdCounter; use and rot then change that entry until
 * its count runs out. The two lists and the counter are saved under separate keys, so loading
 * checks each by itself and RepairLoadedData then makes them agree. The tables must be in place
 * before a load, since saved ids are checked against them.
 */
#include "data/ItemData.h"

#include <algorithm>
#include <array>
#include <set>

#include "data/GameData.h"
#include "data/SkillGameData.h"
#include "definitions/WordStrings.h"
#include "platform/save/SaveStore.h"
#include "util/Util.h"

namespace {
using P = ParamDef::PLAYER_PARAM;
using C = ParamDef::PLAYER_CONDITION;
using Tag = WordStrings::FONT_COLOR_TAG;

// An inventory entry is saved as an object of its four fields.
nlohmann::json EncodeEntry(const ItemDefine::CONSU_ITEM_NOW_PARAM& v) {
    return nlohmann::json{{"uniqueNo", v.uniqueNo},
                          {"itemId", v.itemId},
                          {"remainNum", v.remainNum},
                          {"isLot", v.isLot}};
}

bool DecodeEntry(const nlohmann::json& j, ItemDefine::CONSU_ITEM_NOW_PARAM& out) {
    if (!j.is_object()) return false;
    const auto field = [&](const char* key) -> const nlohmann::json* {
        const auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    };
    const auto* u = field("uniqueNo");
    const auto* i = field("itemId");
    const auto* r = field("remainNum");
    const auto* l = field("isLot");
    if (u == nullptr || i == nullptr || r == nullptr || l == nullptr) return false;
    // Decoding goes into v first, so out keeps its old value when a field turns out bad.
    ItemDefine::CONSU_ITEM_NOW_PARAM v;
    if (!SaveValue::Codec<int32_t>::Decode(*u, v.uniqueNo) ||
        !SaveValue::Codec<int32_t>::Decode(*i, v.itemId) ||
        !SaveValue::Codec<int32_t>::Decode(*r, v.remainNum) ||
        !SaveValue::Codec<bool>::Decode(*l, v.isLot)) {
        return false;
    }
    out = v;
    return true;
}

nlohmann::json EncodeEntries(const std::vector<ItemDefine::CONSU_ITEM_NOW_PARAM>& list) {
    // Starting from an explicit array makes an empty inventory save as [] and not as null, which
    // DecodeEntries would refuse.
    nlohmann::json j = nlohmann::json::array();
    for (const auto& e : list) j.push_back(EncodeEntry(e));
    return j;
}

// The whole list or nothing: a damaged entry keeps the list as it was.
bool DecodeEntries(const nlohmann::json& j, std::vector<ItemDefine::CONSU_ITEM_NOW_PARAM>& out) {
    if (!j.is_array() || j.size() > SaveValue::kMaxListLength) return false;
    std::vector<ItemDefine::CONSU_ITEM_NOW_PARAM> tmp;
    tmp.reserve(j.size());
    for (const auto& e : j) {
        ItemDefine::CONSU_ITEM_NOW_PARAM v;
        if (!DecodeEntry(e, v)) return false;
        tmp.push_back(v);
    }
    out = std::move(tmp);
    return true;
}

// "5" for a fixed amount, "3～6" for a range.
std::string Amount(int32_t min, int32_t max) {
    if (min == max) return std::to_string(min);
    return std::to_string(min) + "～" + std::to_string(max);
}
}  // namespace

// m_ItemData is a copy, so a later ConsuItemMasterData::Install does not reach an ItemData that
// already exists; SetMasterData does.
ItemData::ItemData() : m_ItemData(ConsuItemMasterData::GetInstalled()) {
    Init();
}

void ItemData::Init() {
    m_itemNowParamData.clear();
    m_fixedItemNowParamData.clear();
    m_uniqueIdCounter = 0;
}

// Unlike Init, this leaves the special items alone. Numbering may restart at 0 because the entries
// with the old numbers go in the same call; a key kept from before could name a different entry
// afterwards.
void ItemData::InitItemNowParamData() {
    m_itemNowParamData.clear();
    m_uniqueIdCounter = 0;
}

void ItemData::SetBuyItemNowParamData(int32_t itemId) {
    const ConsuItemTable* t = GetConsuItemData(itemId);
    // Unique numbers are never reused; a damaged save can leave none to hand out.
    if (t == nullptr || m_uniqueIdCounter == INT32_MAX) return;
    m_itemNowParamData.push_back({m_uniqueIdCounter, itemId, t->remainNum, false});
    ++m_uniqueIdCounter;
}

void ItemData::SetBuyFixedItemNowParamData(int32_t itemId) {
    if (!IsExistFixedItem(itemId)) m_fixedItemNowParamData.push_back(itemId);
}

bool ItemData::IsExistFixedItem(int32_t itemId) const {
    return std::find(m_fixedItemNowParamData.begin(), m_fixedItemNowParamData.end(), itemId) !=
           m_fixedItemNowParamData.end();
}

bool ItemData::IsExistConsuItem(int32_t itemId) const {
    return std::any_of(m_itemNowParamData.begin(), m_itemNowParamData.end(),
                       [&](const auto& e) { return e.itemId == itemId; });
}

// The pointer leads into m_itemNowParamData, so adding or removing an entry can leave it dangling;
// use it before the next change.
const ItemDefine::CONSU_ITEM_NOW_PARAM* ItemData::FindItemNowParamData(int32_t key) const {
    const auto it = std::find_if(m_itemNowParamData.begin(), m_itemNowParamData.end(),
                                 [&](const auto& e) { return e.uniqueNo == key; });
    return it == m_itemNowParamData.end() ? nullptr : &*it;
}

// An unknown key yields a copy of the first entry, so an answer does not prove that the key
// exists; use FindItemNowParamData where a miss matters.
ItemDefine::CONSU_ITEM_NOW_PARAM ItemData::GetItemNowParamDataByUniqueKey(int32_t key) const {
    if (const auto* e = FindItemNowParamData(key)) return *e;
    if (m_itemNowParamData.empty()) return NO_ENTRY;
    return m_itemNowParamData.front();
}

const ConsuItemTable* ItemData::GetConsuItemData(int32_t itemId) const {
    // The list is indexed by id; look there first, then search in case a table was built by
    // hand out of order.
    const auto& list = m_ItemData.mConsuItemMasterData;
    // The id comparison guards against a list with a gap. If the record with id 3 were absent, id
    // 4 would sit at index 3, so index 4 would hold another id and the search below would find the
    // right one.
    if (itemId >= 0 && static_cast<size_t>(itemId) < list.size() &&
        list[static_cast<size_t>(itemId)].id == itemId) {
        return &list[static_cast<size_t>(itemId)];
    }
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& t) { return t.id == itemId; });
    return it == list.end() ? nullptr : &*it;
}

const FixedItemTable* ItemData::GetFixedItemData(int32_t itemId) const {
    const auto& list = m_ItemData.mFixedItemMasterData;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& t) { return t.id == itemId; });
    return it == list.end() ? nullptr : &*it;
}

void ItemData::AddItemNowParamRemainNum(int32_t key, int32_t num) {
    const auto it = std::find_if(m_itemNowParamData.begin(), m_itemNowParamData.end(),
                                 [&](const auto& e) { return e.uniqueNo == key; });
    if (it == m_itemNowParamData.end()) return;
    // Widened to 64 bits so that a large num cannot overflow the sum. With 3 uses left of 5, num
    // -3 gives 0 and removes the entry, -1 leaves 2, and +4 gives 7, which is cut to 5.
    const int64_t n = static_cast<int64_t>(it->remainNum) + num;
    if (n <= 0) {
        m_itemNowParamData.erase(it);
        return;
    }
    const ConsuItemTable* t = GetConsuItemData(it->itemId);
    // Without a table record the present count is the cap, so such an entry can shrink but not
    // grow.
    const int64_t cap = t != nullptr ? t->remainNum : it->remainNum;
    it->remainNum = static_cast<int32_t>(std::min(n, cap));
}

void ItemData::ConsuItemRotCheck() {
    const GameData* g = Util::GetGameData();
    if (g == nullptr) return;
    const SkillGameData* s = Util::GetSkillData();
    const int32_t per = s != nullptr && s->IsExistSkill(ROT_SKILL_ID) ? ROT_PER_SKILL : ROT_PER;
    // Day 1 counts as 0 days passed: with rotDayNum 3, day 3 gives 2 and is too early, while day 4
    // gives 3 and may rot. The count does not start at the purchase, since an entry stores no day
    // of its own.
    const int64_t daysPassed = static_cast<int64_t>(g->GetNowDay()) - 1;
    for (auto& e : m_itemNowParamData) {
        if (e.isLot) continue;
        const ConsuItemTable* t = GetConsuItemData(e.itemId);
        if (t == nullptr || t->rotDayNum == 0 || daysPassed < t->rotDayNum) continue;
        if (Util::GetKakurituResult(per)) e.isLot = true;
    }
}

std::string ItemData::GetConsuItemDataToSetumeiText(int32_t itemId, bool isRot) const {
    const ConsuItemTable* t = GetConsuItemData(itemId);
    if (t == nullptr) return {};
    if (t->special == 1) return t->infoText;

    std::array<std::string, 4> mongon;  // recovers, worsens, cured with a chance of, particle
    WordStrings::GetItemKoukaMongon(mongon);
    const std::string blue = WordStrings::GetFontColorText(Tag::LIGHT_BLUE);
    const std::string red = WordStrings::GetFontColorText(Tag::LIGHT_RED);
    const std::string close = WordStrings::GetFontColorCloseText();

    std::string s = t->infoText + "\n";
    // The lambdas append to s as they are called, so the order of the calls below is the order of
    // the text. An empty slot is skipped without ending the list, so slot 01 still shows when slot
    // 00 is empty.
    const auto effect = [&](P kind, int32_t min, int32_t max) {
        if (kind == P::COGNITION) return;
        s += blue + "[" + WordStrings::GetParamerterText(kind) + mongon[3] + Amount(min, max) +
             mongon[0] + "] " + close;
    };
    effect(t->effKind00, t->effMinNum00, t->effMaxNum00);
    effect(t->effKind01, t->effMinNum01, t->effMaxNum01);
    effect(t->effKind02, t->effMinNum02, t->effMaxNum02);

    const auto cure = [&](C kind, int32_t per) {
        if (kind == C::NONE) return;
        s += blue + "[" + WordStrings::GetPlayerConditionStr(kind) + mongon[3] +
             std::to_string(per) + "%" + mongon[2] + "] " + close;
    };
    cure(t->cureKind00, t->curePer00);
    cure(t->cureKind01, t->curePer01);

    // Downs are stored as positive amounts; the red colour and mongon[1] are what mark them as a
    // loss.
    const auto down = [&](P kind, int32_t min, int32_t max) {
        if (kind == P::COGNITION) return;
        s += red + "[" + WordStrings::GetParamerterText(kind) + mongon[3] + Amount(min, max) +
             mongon[1] + "] " + close;
    };
    down(t->downKind00, t->downMinNum00, t->downMaxNum00);
    down(t->downKind01, t->downMinNum01, t->downMaxNum01);

    s += isRot ? WordStrings::GetLotItemText() : WordStrings::GetItemRotMongonText(t->rotDayNum);
    return s;
}

// ---- persistence

void ItemData::Save(const std::string& slot_name) const {
    SaveStore& store = SaveStore::Get();
    // This key is written even for an empty inventory, and IsExistSaveData tests it alone, so it
    // stands for the whole slot.
    store.Write(SAVE_FILE, "m_itemNowParamData" + slot_name, EncodeEntries(m_itemNowParamData));
    SaveValue::Save(store, "m_fixedItemNowParamData" + slot_name, m_fixedItemNowParamData,
                    SAVE_FILE);
    SaveValue::Save(store, "m_uniqueIdCounter" + slot_name, m_uniqueIdCounter, SAVE_FILE);
}

bool ItemData::IsExistSaveData(const std::string& slot_name) const {
    return SaveStore::Get().KeyExists(SAVE_FILE, "m_itemNowParamData" + slot_name);
}

void ItemData::Load(const std::string& slot_name) {
    // A slot without saved entries leaves the present inventory as it is, not emptied.
    if (!IsExistSaveData(slot_name)) return;
    SaveStore& store = SaveStore::Get();
    // An entry is an item of the table with a number of its own, and a counted item has 1 to
    // the item's uses left (used up, it would have gone); a held item's count is its table's.
    const auto entryInRange = [this](const CONSU_ITEM_NOW_PARAM& e) {
        if (e.uniqueNo < 0 || !SaveValue::IdOf(m_ItemData.mConsuItemMasterData)(e.itemId))
            return false;
        const ConsuItemTable* t = GetConsuItemData(e.itemId);
        // A held item passes with whatever count was saved, because RepairLoadedData puts the
        // table's count back. A counted item with 5 uses passes with 1 to 5 and fails with 0 or 6.
        return t == nullptr || t->remainNum <= 0 ||
               (e.remainNum >= 1 && e.remainNum <= t->remainNum);
    };
    m_itemNowParamData =
        SaveValue::LoadWith(store, "m_itemNowParamData" + slot_name, m_itemNowParamData, SAVE_FILE,
                            DecodeEntries, SaveValue::Each(entryInRange));
    SaveValue::LoadInto(store, "m_fixedItemNowParamData" + slot_name, m_fixedItemNowParamData,
                        SAVE_FILE,
                        SaveValue::Each(SaveValue::IdOf(m_ItemData.mFixedItemMasterData)));
    SaveValue::LoadInto(store, "m_uniqueIdCounter" + slot_name, m_uniqueIdCounter, SAVE_FILE,
                        SaveValue::InRange<int32_t>(0, INT32_MAX));
    RepairLoadedData();
}

void ItemData::RepairLoadedData() {
    std::set<int32_t> numbers;
    // Kept in 64 bits because a saved uniqueNo of INT32_MAX plus 1 would overflow 32. A counter of
    // 2 with entries numbered 0, 4 and 4 drops the second 4 and ends at 5.
    int64_t nextNumber = std::max(0, m_uniqueIdCounter);
    std::erase_if(m_itemNowParamData, [&](CONSU_ITEM_NOW_PARAM& e) {
        if (!numbers.insert(e.uniqueNo).second) return true;
        nextNumber = std::max<int64_t>(nextNumber, static_cast<int64_t>(e.uniqueNo) + 1);
        const ConsuItemTable* t = GetConsuItemData(e.itemId);
        if (t != nullptr && t->remainNum <= 0) e.remainNum = t->remainNum;  // no count of its own
        return false;
    });
    // The clamp may give INT32_MAX, the value at which SetBuyItemNowParamData stops adding
    // entries.
    m_uniqueIdCounter = static_cast<int32_t>(std::min<int64_t>(nextNumber, INT32_MAX));

    std::set<int32_t> held;
    std::erase_if(m_fixedItemNowParamData, [&](int32_t id) { return !held.insert(id).second; });
}
