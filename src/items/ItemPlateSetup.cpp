/*
 * Looks up the row's buttons once, by child names ItemBtn0 to ItemBtn3, for GetBtn to index.
 */
#include "items/ItemPlateSetup.h"

#include <string>

#include "items/ItemBtnSetUp.h"
#include "platform/engine/Object.h"

void ItemPlateSetup::Awake() {
    for (int32_t i = 0; i < BTN_NUM; ++i) {
        m_itemBtns[static_cast<size_t>(i)] =
            GetObject().RequireChildComponent<ItemBtnSetUp>("ItemBtn" + std::to_string(i));
    }
}
