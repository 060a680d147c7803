#pragma once
// One item button of the item screen: the item's picture, its count, the rotten mark, a small
// number badge, the selection frame, and a long press (the office's own picks are taken back
// with it).
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

class Image;
class Object;
class Text;

class ItemBtnSetUp : public Component {
    SHINDO7_COMPONENT(ItemBtnSetUp)
  public:
    // Frames a finger must stay on a button for a long press.
    static constexpr int32_t NAGAOSHI_FRAME = 45;

    int32_t m_uniqueKey = -1;
    bool m_isSelect = false;
    Object* m_selected = nullptr;
    Image* m_ItemImg = nullptr;
    Text* m_NumText = nullptr;
    Object* m_Attention = nullptr;
    Object* m_NumberIcon = nullptr;
    Text* m_NumberIconText = nullptr;
    int32_t m_TouchCounter = 0;
    bool m_isTouch = false;
    bool m_isNagaoshi = false;

    void SetUp(int32_t key, const std::string& sprite, const std::string& numText, bool isLot);
    void SetNumberIcon(int32_t num);
    void EnableSelect(bool on);
    // Read-and-clear: a long press happened since the last call.
    bool TakeNagaoshi();
    // "consuItemImg/consu_item_" / "fixedItemImg/fixed_item_" + the id in three digits.
    static std::string GetConsuItemSprite(int32_t itemId);
    static std::string GetFixedItemSprite(int32_t itemId);

  protected:
    void Awake() override;
    void Update() override;
};
