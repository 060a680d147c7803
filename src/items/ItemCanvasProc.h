#pragma once
// The item screen. In the elevator it lists the consumables (to use one, thrifty or lavish) and
// the special items; in the office it shows shopping lists: a co-worker's wishes (accept or
// decline), every accepted list, and the store from which the player picks their own items.
// The opener polls IsDone(), reads IsUse()/GetResult() and destroys it.
#include <cstdint>
#include <functional>
#include <vector>

#include "definitions/ScreenDef.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Button;
class Canvas;
class CommonPopUpWindow;
class ItemBtnSetUp;
class ItemPlateSetup;
class ItemUseKakuninPopup;
class Object;
class ScrollView;
class Text;
class TutorialDispProc;

class ItemCanvasProc : public Component {
    SHINDO7_COMPONENT(ItemCanvasProc)
  public:
    using DISP_TYPE = ScreenDef::ITEM_DISP_TYPE;
    enum class STEP : int32_t {
        STEP_STARTING = 0,
        STEP_IDLE = 1,
        STEP_POPUP_WAIT = 2,
        STEP_ENDING = 3,
        STEP_DONE = 4,
        STEP_TUTORIAL = 5,
        STEP_NO_BUY_POPUP = 6,
    };
    enum class RESULT : int32_t { NONE = 0, NO = 1, YES = 2 };
    static constexpr const char* RESOURCE = "prefab/items/ItemCanvas";
    static constexpr const char* OBJECT_NAME = "ItemCanvas";
    static constexpr const char* PLATE_RESOURCE = "prefab/items/ItemCanvasPlate";
    static constexpr const char* SHAIN_LIST_RESOURCE = "prefab/office/ItemBuyPeopleList";
    static constexpr const char* MY_BUY_LIST_RESOURCE = "prefab/office/OfficeMyItemList";
    static constexpr float PLATE_HEIGHT = 170.0f;
    // Buttons of a two-button office list stand this far from the centre.
    static constexpr float BUY_BTN_OFFSET_X = 100.0f;
    // The store list rebuilds itself with this id (no co-worker).
    static constexpr int32_t MY_BUY_LIST_ID = 999;
    // Store items that are never offered for the player's own picks.
    static constexpr int32_t NOT_BUY_ITEM_IDS[] = {43, 44, 45, 47, 48, 52, 54};

    DISP_TYPE m_dispType = DISP_TYPE::TYPE_CONSU;
    STEP m_step = STEP::STEP_STARTING;
    RESULT m_result = RESULT::NONE;
    std::vector<Ref<Object>> m_plateObj;
    std::vector<ItemPlateSetup*> m_plateSetup;
    int32_t m_selectUniqueID = -1;
    bool m_isSetUpFinish = false;
    int32_t m_nAlphaCount = 0;
    std::vector<int32_t> m_nItemListUniqueKey;
    std::vector<char> m_itemListLetter;  // office "all" list: the co-worker's letter per button
    bool m_isListAll = false;
    bool m_isMyBuyList = false;
    int32_t m_buyListId = -1;
    Ref<Object> m_shainList;
    Ref<Object> m_MyBuyList;
    bool m_isUse = false;
    bool m_isTutorial = false;
    bool m_isSyokaiTouch = false;
    Ref<ItemUseKakuninPopup> m_kakuninPopupScript;
    Ref<CommonPopUpWindow> m_popup;
    Ref<TutorialDispProc> m_tutorial;

    Canvas* m_canvas = nullptr;
    Text* m_TitleText = nullptr;
    Text* m_NameText = nullptr;
    Text* m_SetumeiText = nullptr;
    Button* m_KirikaeBtn = nullptr;
    Text* m_KirikaeBtnText = nullptr;
    Button* m_UseBtn = nullptr;
    Text* m_UseBtnText = nullptr;
    Button* m_CloseBtn = nullptr;
    Text* m_CloseBtnText = nullptr;
    Object* m_NoItemDispPlate = nullptr;
    Object* m_SudeniNumberIcon = nullptr;
    ScrollView* m_scroll = nullptr;
    Object* m_content = nullptr;

    void SetBuyList(int32_t id, bool isAll);
    void SetMyBuyList();
    // Rebuilds the office list shown; MY_BUY_LIST_ID for the store.
    void SetUpBuyItemListDisp(int32_t id);
    void OnTouchKirikae();
    void OnTouchUseBtn();
    void OnTouchCloseBtn(bool isSe);
    bool IsDone() const { return m_step == STEP::STEP_DONE; }
    bool IsUse() const { return m_isUse; }
    RESULT GetResult() const { return m_result; }
    void DestroyObj();
    // The button with that key, or nullptr.
    ItemBtnSetUp* FindBtn(int32_t key) const;
    int32_t GetBtnCount() const;
    // An own pick was taken back from the store's side panel (a long press there).
    void OnMyBuyItemRemoved() { SetUpBuyItemListDisp(MY_BUY_LIST_ID); }
    // A button of an office side panel was tapped: its key (past the list's own buttons)
    // becomes the selection.
    void SelectKey(int32_t key);
    // Set by the office: told the number of the list's own buttons after each office list is
    // built, so its side panel can number its buttons after them.
    std::function<void(int32_t normalCount)> m_onOfficeListBuilt;

    template <class V>
    void VisitFields(V& v) {
        v("m_dispType", m_dispType);
        v("m_step", m_step);
        v("m_result", m_result);
        v("m_selectUniqueID", m_selectUniqueID);
        v("m_isUse", m_isUse);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SetUpConsuItemDisp();
    void SetUpFixedItemDisp();
    void DestroyPlates();
    ItemBtnSetUp* AddBtn();
    void FinishList(bool useBtnShown);
    void StepSelect();
    void ShowDetail();
    void SetAlpha(float a);
    bool IsMyListFull() const;
    void HandOnItemUse(bool isSetuyaku);
};

SHINDO7_ENUM_NAMES(ItemCanvasProc::STEP, "STEP_STARTING", "STEP_IDLE", "STEP_POPUP_WAIT",
                   "STEP_ENDING", "STEP_DONE", "STEP_TUTORIAL", "STEP_NO_BUY_POPUP");
SHINDO7_ENUM_NAMES(ItemCanvasProc::RESULT, "NONE", "NO", "YES");
