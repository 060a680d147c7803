#pragma once
// The inventory of the run: consumables (each unit with its own unique number) and special
// items. The master tables and the rot rule join this record with the item data.
#include <cstdint>
#include <vector>

#include "definitions/ItemDefine.h"
#include "platform/engine/Component.h"

class ItemData : public Component {
    SHINDO7_COMPONENT(ItemData)
public:
    std::vector<ItemDefine::CONSU_ITEM_NOW_PARAM> m_itemNowParamData;  // in the order acquired
    std::vector<int32_t> m_fixedItemNowParamData;                      // special item ids held
    int32_t m_uniqueIdCounter = 0;

    ItemData() { Init(); }
    void Init();
    // Whether any consumable entry has this item id (rotten entries count).
    bool IsExistConsuItem(int32_t itemId) const;

    template <class V>
    void VisitFields(V& v) {
        v("m_itemNowParamData", m_itemNowParamData);
        v("m_fixedItemNowParamData", m_fixedItemNowParamData);
        v("m_uniqueIdCounter", m_uniqueIdCounter);
    }
};
