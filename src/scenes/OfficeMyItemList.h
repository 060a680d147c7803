#pragma once
// The side panel of the store list: the items the player picked for themself, four to a plate,
// with the count against the limit in its title. Its buttons continue the keys of the store
// list's buttons, so the item screen selects them like its own; a long press on one asks
// whether to take that pick back.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "util/EnumNames.h"

class CommonPopUpWindow;
class ItemBtnSetUp;
class ItemPlateSetup;
class Object;
class ScrollView;
class Text;

class OfficeMyItemList : public Component {
    SHINDO7_COMPONENT(OfficeMyItemList)
  public:
    enum class STEP : int32_t { NONE = 0, POP_UP = 1 };
    // The content's offset that brings the second row of picks into view.
    static constexpr float CONTENT_2LINE_POS = 150.0f;
    static constexpr float PLATE_HEIGHT = 170.0f;

    Text* m_TitleText = nullptr;
    std::vector<Ref<Object>> m_plateObj;
    std::vector<ItemPlateSetup*> m_plateSetup;
    Object* m_ContentsListParent = nullptr;
    Object* m_NoItemDispPlate = nullptr;
    ScrollView* m_Content = nullptr;
    int32_t m_nNormalItemCount = 0;
    int32_t m_cancelUniqueKey = -1;
    Ref<CommonPopUpWindow> m_popup;
    STEP m_step = STEP::NONE;

    // Wired by the owner of the item screen: a tap on a pick selects its key there, the item
    // screen's selection is shown here too, and a cancelled pick makes the owner redraw.
    std::function<void(int32_t key)> m_onSelect;
    std::function<int32_t()> m_getSelectKey;
    std::function<void()> m_onRemoved;

    // Draws the picks after the normalCount buttons of the store list.
    void Redraw(int32_t normalCount);
    ItemBtnSetUp* FindBtn(int32_t key) const;

    template <class V>
    void VisitFields(V& v) {
        v("m_nNormalItemCount", m_nNormalItemCount);
        v("m_cancelUniqueKey", m_cancelUniqueKey);
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void DestroyPlates();
};

SHINDO7_ENUM_NAMES(OfficeMyItemList::STEP, "NONE", "POP_UP");
