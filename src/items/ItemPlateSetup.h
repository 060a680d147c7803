#pragma once
// One row of the item screen: four item buttons, all hidden until filled.
#include <array>
#include <cstdint>

#include "platform/engine/Component.h"

class ItemBtnSetUp;

class ItemPlateSetup : public Component {
    SHINDO7_COMPONENT(ItemPlateSetup)
  public:
    static constexpr int32_t BTN_NUM = 4;
    std::array<ItemBtnSetUp*, BTN_NUM> m_itemBtns{};
    ItemBtnSetUp* GetBtn(int32_t i) const { return m_itemBtns[static_cast<size_t>(i)]; }

  protected:
    void Awake() override;
};
