#pragma once
// The banner that slides in to announce a new special item, notebook word or person. Making
// the notice makes the addition; a notice for something already held shows nothing at all.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class Object;
class Text;

class PushSliderProc : public Component {
    SHINDO7_COMPONENT(PushSliderProc)
  public:
    enum class KIND : int32_t {
        EISEI_ADAPTER = 0,
        HAND_RAIL = 1,
        BOUHAN_BUZER = 2,
        MAGNITUDE = 3,
        ELEVATOR_QWAKE = 4,
        QWAKE_DENWA = 5,
        CALL_171 = 6,
        CLASH_SYOUKOUGUN_HANSHINAWAJI_QWAKE = 7,
        KAJI = 8,
        HIGASHI_NIHON_QWAKE = 9,
        Harmoszent = 10,
        HAZARD_MAP = 11,
        TUUDEN_KASAI = 12,
        ECONOMY_CLASS = 13,
        TEITAIONSYOU = 14,
        ISSANKATANSO = 15,
        HINANJO = 16,
        TAISHIN_KIJUN = 17,
        SISTER_AMANO_SEIZON = 18,
        SYAIN_PEOPLE_SYOKAI = 19,
        SYATYOU_SYOKAI = 20,
        BANDOU = 21,
        SHIKANO_00 = 22,
        KAKOGAWA_00 = 23,
        MOTHER_DEATH = 24,
        KAKOGAWA_01 = 25,
        SHIKANO_01 = 26,
        LAST_JINBUTSU_00 = 27,
        LAST_JINBUTSU_01 = 28,
        LAST_JINBUTSU_02 = 29,
    };
    enum class STEP : int32_t { DISP_START = 0, WAIT = 1, HIDE_START = 2 };
    static constexpr const char* RESOURCE = "prefab/common/PushSliderCanvas";
    static constexpr const char* OBJECT_NAME = "PushSliderCanvas";
    static constexpr float ADD_X = 10.0f;
    static constexpr int32_t SPEED = 2;
    static constexpr int32_t WAIT_FRAME = 240;
    // Co-workers follow the story's persons in the notebook.
    static constexpr int32_t SYAIN_JINBUTU_ID_OFFSET = 8;

    Object* m_imageTrm = nullptr;
    Object* m_imageTrmPos = nullptr;
    Text* m_text = nullptr;
    float START_X_POS = 0;
    float END_X_POS = 0;
    int32_t m_counter = 0;
    STEP m_step = STEP::DISP_START;
    // False until SetUp found something to announce; the banner then stays off-screen.
    bool m_isSetUp = false;

    // Makes a notice under the scene's top object and sets it up; nullptr when nothing is shown
    // (already held, a silent kind, or an unknown kind).
    static PushSliderProc* Create(KIND kind);
    void SetUp(KIND kind);

    template <class V>
    void VisitFields(V& v) {
        v("START_X_POS", START_X_POS);
        v("END_X_POS", END_X_POS);
        v("m_counter", m_counter);
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    float X() const;
    void SetX(float x);
};

SHINDO7_ENUM_NAMES(PushSliderProc::KIND, "EISEI_ADAPTER", "HAND_RAIL", "BOUHAN_BUZER", "MAGNITUDE",
                   "ELEVATOR_QWAKE", "QWAKE_DENWA", "CALL_171",
                   "CLASH_SYOUKOUGUN_HANSHINAWAJI_QWAKE", "KAJI", "HIGASHI_NIHON_QWAKE",
                   "Harmoszent", "HAZARD_MAP", "TUUDEN_KASAI", "ECONOMY_CLASS", "TEITAIONSYOU",
                   "ISSANKATANSO", "HINANJO", "TAISHIN_KIJUN", "SISTER_AMANO_SEIZON",
                   "SYAIN_PEOPLE_SYOKAI", "SYATYOU_SYOKAI", "BANDOU", "SHIKANO_00", "KAKOGAWA_00",
                   "MOTHER_DEATH", "KAKOGAWA_01", "SHIKANO_01", "LAST_JINBUTSU_00",
                   "LAST_JINBUTSU_01", "LAST_JINBUTSU_02");
SHINDO7_ENUM_NAMES(PushSliderProc::STEP, "DISP_START", "WAIT", "HIDE_START");
