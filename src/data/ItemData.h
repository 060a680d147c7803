#pragma once
// The inventory of the run: consumables (each bought item one entry with its own unique
// number, uses left and a rotten flag) and special items (kept, never used up), together with
// the item master tables they refer to.
#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemMasterData.h"
#include "definitions/ItemDefine.h"
#include "definitions/SkillDefine.h"
#include "platform/engine/Component.h"

class ItemData : public Component {
    SHINDO7_COMPONENT(ItemData)
  public:
    using CONSU_ITEM_NOW_PARAM = ItemDefine::CONSU_ITEM_NOW_PARAM;

    static constexpr const char* SAVE_FILE = "savedata5.es3";
    // Chance of an entry going off each turn once its item may rot (a check at this value).
    static constexpr int32_t ROT_PER = 10;
    static constexpr int32_t ROT_PER_SKILL = 5;  // with the food-keeping skill
    static constexpr int32_t ROT_SKILL_ID = SkillDefine::SKILL_ID::FOOD_KEEPING;
    // The items the rules test, by their id in the item tables (assets/data).
    static constexpr int32_t CONSU_ID_GUNTE = 56;        // work gloves: the escape work goes better
    static constexpr int32_t FIXED_ID_BOUHAN_BUZER = 3;  // Shikano's personal alarm

    ConsuItemMasterData m_ItemData;                                    // the master tables
    std::vector<ItemDefine::CONSU_ITEM_NOW_PARAM> m_itemNowParamData;  // in the order acquired
    std::vector<int32_t> m_fixedItemNowParamData;                      // special item ids held
    int32_t m_uniqueIdCounter = 0;                                     // uniqueNo of the next entry

    // Starts with the tables read at start-up and an empty inventory.
    ItemData();
    // Empty inventory, counter 0. The master tables stay.
    void Init();
    // Empties the consumables and restarts their numbering (before the day's purchases).
    void InitItemNowParamData();
    // Replaces the master tables (start-up, tests).
    void SetMasterData(const ConsuItemMasterData& data) { m_ItemData = data; }

    // Appends a new entry with the item's full uses. An id the table lacks adds nothing: such an
    // entry could be neither shown nor used.
    void SetBuyItemNowParamData(int32_t itemId);
    // Adds a special item unless it is already held.
    void SetBuyFixedItemNowParamData(int32_t itemId);
    bool IsExistFixedItem(int32_t itemId) const;
    // Whether any consumable entry has this item id (rotten entries count).
    bool IsExistConsuItem(int32_t itemId) const;
    const std::vector<CONSU_ITEM_NOW_PARAM>& GetItemNowParamData() const {
        return m_itemNowParamData;
    }
    const std::vector<int32_t>& GetFixedItemNowParamData() const { return m_fixedItemNowParamData; }

    // The entry with this unique number; the first entry when none has it. With no entries at
    // all it answers NO_ENTRY (unique number -1, item -1), which names no master record.
    CONSU_ITEM_NOW_PARAM GetItemNowParamDataByUniqueKey(int32_t key) const;
    static constexpr CONSU_ITEM_NOW_PARAM NO_ENTRY{-1, -1, 0, false};
    // The entry with this unique number, or nullptr.
    const CONSU_ITEM_NOW_PARAM* FindItemNowParamData(int32_t key) const;

    // The master record with that id, or nullptr; without an id, the whole list.
    const ConsuItemTable* GetConsuItemData(int32_t itemId) const;
    const std::vector<ConsuItemTable>& GetConsuItemData() const {
        return m_ItemData.mConsuItemMasterData;
    }
    const FixedItemTable* GetFixedItemData(int32_t itemId) const;
    const std::vector<FixedItemTable>& GetFixedItemData() const {
        return m_ItemData.mFixedItemMasterData;
    }

    // Changes the uses of entry `key` by num: at 0 or below the entry goes, otherwise it is
    // capped at the item's uses. A key no entry has changes nothing.
    void AddItemNowParamRemainNum(int32_t key, int32_t num);
    // Once a turn: every entry not yet rotten whose item may rot today goes off on a check at
    // 10 (5 with skill 29). Items that never rot draw nothing.
    void ConsuItemRotCheck();
    // The item screen's description: the item's text, its effects, cures and downs in colour,
    // and the rot note. Empty for an id the table lacks.
    std::string GetConsuItemDataToSetumeiText(int32_t itemId, bool isRot) const;

    // Every key is the field name followed by the slot name, all in "savedata5.es3".
    void Save(const std::string& slot_name) const;
    void Load(const std::string& slot_name);
    bool IsExistSaveData(const std::string& slot_name) const;

    template <class V>
    void VisitFields(V& v) {
        v("m_itemNowParamData", m_itemNowParamData);
        v("m_fixedItemNowParamData", m_fixedItemNowParamData);
        v("m_uniqueIdCounter", m_uniqueIdCounter);
    }

  private:
    // What the load's range checks leave to mend: a repeated unique number or special item is
    // dropped, a held item carries its table's count, and the counter never hands out a number
    // in use.
    void RepairLoadedData();
};
