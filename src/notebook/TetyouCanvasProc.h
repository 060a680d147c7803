#pragma once
// The notebook screen: words or persons as plates; a touch shows the entry's explanation and
// clears its "new" mark. The owner polls IsDone() and destroys it.
#include <cstdint>
#include <vector>

#include "definitions/ScreenDef.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CommonWindowScaleDisp;
class Object;
class ScrollView;
class TetyouData;
class TetyouWordPlate;
class Text;

class TetyouCanvasProc : public Component {
    SHINDO7_COMPONENT(TetyouCanvasProc)
  public:
    enum class STEP : int32_t { DISP_START = 0, IDLE = 1, DISP_END = 2, DONE = 3 };
    using DISP_TYPE = ScreenDef::TETYOU_DISP_TYPE;
    static constexpr const char* RESOURCE = "prefab/notebook/TetyouCanvas";
    static constexpr const char* OBJECT_NAME = "TetyouCanvas";
    static constexpr const char* WORD_PLATE_RESOURCE = "prefab/notebook/WordPlate";
    static constexpr const char* JINBUTU_PLATE_RESOURCE = "prefab/notebook/JinbutuPlate";
    static constexpr float PLATE_HEIGHT = 112.0f;
    // Co-workers follow the story's persons in the notebook.
    static constexpr int32_t SYAIN_ID_START = 8;

    CommonWindowScaleDisp* m_Parent = nullptr;
    Object* m_ContentsParent = nullptr;
    ScrollView* m_scroll = nullptr;
    Text* m_SetumeiText = nullptr;
    Text* m_infoText = nullptr;
    Text* m_KirikaeBtn = nullptr;
    std::vector<Ref<TetyouWordPlate>> m_tetyouPlateList;
    Object* m_NothingMask = nullptr;
    Text* m_NothingText = nullptr;  // on the mask: what the empty list will hold
    Object* m_BlackMask = nullptr;
    Object* m_CloseBtn = nullptr;
    Object* m_KirikaeBtnObj = nullptr;
    TetyouData* m_tetyouData = nullptr;
    int32_t m_WordselectId = 0;
    int32_t m_JinbutuselectId = -1;
    STEP m_step = STEP::DISP_START;
    DISP_TYPE m_dispType = DISP_TYPE::WORD;

    void OnTouchKirikaeBtn();
    void OnTouchCloseBtn();
    bool IsDone() const { return m_step == STEP::DONE; }
    void DestroyObj();
    // The title menu's variant: words only, no switch.
    void TitleMenuCallSet();
    TetyouWordPlate* FindPlate(int32_t id) const;

    template <class V>
    void VisitFields(V& v) {
        v("m_WordselectId", m_WordselectId);
        v("m_JinbutuselectId", m_JinbutuselectId);
        v("m_step", m_step);
        v("m_dispType", m_dispType);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SetUpList();
    void SetUpWordList();
    void SetUpJinbutuList();
    void DestroyPlates();
    TetyouWordPlate* CreatePlate(const char* resource, const std::string& name);
    void OnPlateSelected(TetyouWordPlate& plate);
};

SHINDO7_ENUM_NAMES(TetyouCanvasProc::STEP, "DISP_START", "IDLE", "DISP_END", "DONE");
