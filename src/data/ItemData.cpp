#include "data/ItemData.h"

#include <algorithm>

void ItemData::Init() {
    m_itemNowParamData.clear();
    m_fixedItemNowParamData.clear();
    m_uniqueIdCounter = 0;
}

bool ItemData::IsExistConsuItem(int32_t itemId) const {
    return std::any_of(m_itemNowParamData.begin(), m_itemNowParamData.end(),
                       [&](const auto& e) { return e.itemId == itemId; });
}
