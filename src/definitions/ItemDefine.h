#pragma once
#include <cstdint>

class ItemDefine {
  public:
    // One consumable the player holds.
    struct CONSU_ITEM_NOW_PARAM {
        int32_t uniqueNo = 0;   // unique per held unit, from a running counter
        int32_t itemId = 0;     // master item id
        int32_t remainNum = 0;  // remaining uses
        bool isLot = false;     // the unit has gone off
        bool operator==(const CONSU_ITEM_NOW_PARAM&) const = default;
        template <class V>
        void VisitFields(V& v) {
            v("uniqueNo", uniqueNo);
            v("itemId", itemId);
            v("remainNum", remainNum);
            v("isLot", isLot);
        }
    };
};
