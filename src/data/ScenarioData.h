#pragma once
// How far the player has got in each story character's conversations, and the choice of the
// label of the next talk or call with that character: by the character's own progress, by the
// story situation in force (typhoon, fire, the mother's death, Shikano's death), by the player's
// depression and by one-shot flags that scenes set.
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/CharaDef.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class ScenarioData : public Component {
    SHINDO7_COMPONENT(ScenarioData)
  public:
    using CHARA_KIND = CharaDefine::CHARA_KIND;

    enum class SCENARIO_SETTING : int32_t {
        NONE = 0,
        TAIHUU = 1,
        KAJI = 2,
        MOTHER_DEATH = 3,
        SHIKANO_DEATH = 4
    };

    static constexpr int32_t END_SCENARIO_NUM = 3;
    static constexpr int32_t TAIHUU_SCENARIO_NUM = 3;
    static constexpr int32_t KAJI_SCENARIO_NUM = 3;
    static constexpr int32_t MOTHER_DEATH_MAIN_SCENARIO_NUM = 10;
    static constexpr int32_t SHIKANO_DEATH_MAIN_SCENARIO_NUM = 5;
    // Main and sub series have ten scenes per character.
    static constexpr int32_t CHARA_SCENARIO_END_INDEX = 10;
    static constexpr const char* SAVE_FILE = "savedata3.es3";

    // Per character, indexed by CHARA_KIND; entry 0 is never used.
    std::vector<int32_t> m_CharaMainScenario;
    std::vector<int32_t> m_CharaSubScenario;
    std::vector<int32_t> m_CharaMainScenarioEndIndex;
    std::vector<int32_t> m_CharaSubScenarioEndIndex;
    std::vector<int32_t> m_CharaTaihuuScenario;
    std::vector<int32_t> m_CharaKajiScenario;
    std::vector<int32_t> m_CharaMainScenario_MotherDeath;
    std::vector<int32_t> m_CharaMainScenario_ShikanoDeath;
    bool m_isKakogawaKeitaiKasu = false;
    int32_t m_ShikanoDeathYobikakeCount = 0;
    int32_t m_BatteryZeroCommentCount = 0;
    bool m_isUtsuScenario = false;
    bool m_isTaihuuSisterCall = false;
    bool m_isKajiBandouCall = false;
    bool m_isShikanoItai = false;
    SCENARIO_SETTING m_ScenarioSetting = SCENARIO_SETTING::NONE;

    ScenarioData() { Init(); }
    void Init();

    // The label of the next talk or call with chara; advances that character's counters.
    std::string GetScenarioLabel(CHARA_KIND chara);
    std::string GetTaihuuScenarioLavel(CHARA_KIND chara);
    std::string GetKajiScenarioLavel(CHARA_KIND chara);
    std::string GetDeathScenarioLabel(CHARA_KIND chara);
    std::string GetShikanoItaiAfterLabel();
    std::string GetShikanoDeathYobikakeNovelLabel();
    std::string GetBatteryZeroPlayerCommentLabel();
    void SetBatteryZeroCommentCount(int32_t n);

    void SetScenarioSetting(SCENARIO_SETTING s) { m_ScenarioSetting = s; }
    SCENARIO_SETTING GetScenarioSetting() const { return m_ScenarioSetting; }

    bool IsOverIndexCharaMainScenario(CHARA_KIND chara) const;
    bool IsOverIndexCharaSubScenario(CHARA_KIND chara) const;
    int32_t GetIndexCharaMainScenario(CHARA_KIND chara) const;
    int32_t GetIndexCharaSubScenario(CHARA_KIND chara) const;
    void AddIndexCharaMainScenario(CHARA_KIND chara);
    void AddIndexCharaSubScenario(CHARA_KIND chara);

    bool IsKajiKaiwaEndAmano() const;
    bool IsKajiKakogawaSaki() const;
    bool IsShikanoDeathKaiwaAll() const;

    void SetKakogawaKeitaiKasuFlag(bool flag) { m_isKakogawaKeitaiKasu = flag; }
    bool IsKakogawaKeitaiKasuFlag() const { return m_isKakogawaKeitaiKasu; }
    void SetShikanoItaiFlag(bool flag) { m_isShikanoItai = flag; }

    // Read once: each returns its flag and clears it.
    bool IsUtsuScenario();
    bool IsTaihuuSisterCall();
    bool IsKajiBandouCall();
    void SetTaihuuSisterCall(bool flag) { m_isTaihuuSisterCall = flag; }
    void SetKajiBandouCall(bool flag) { m_isKajiBandouCall = flag; }

    // num + 1 as two digits at least: 0 gives "01", 9 gives "10".
    static std::string ConvIntToString(int32_t num);

    // Every key is the field name followed by the slot name.
    void Save(const std::string& slot);
    void Load(const std::string& slot);
    bool IsExistSaveData(const std::string& slot);

    template <class V>
    void VisitFields(V& v) {
        v("m_CharaMainScenario", m_CharaMainScenario);
        v("m_CharaSubScenario", m_CharaSubScenario);
        v("m_CharaMainScenarioEndIndex", m_CharaMainScenarioEndIndex);
        v("m_CharaSubScenarioEndIndex", m_CharaSubScenarioEndIndex);
        v("m_CharaTaihuuScenario", m_CharaTaihuuScenario);
        v("m_CharaKajiScenario", m_CharaKajiScenario);
        v("m_CharaMainScenario_MotherDeath", m_CharaMainScenario_MotherDeath);
        v("m_CharaMainScenario_ShikanoDeath", m_CharaMainScenario_ShikanoDeath);
        v("m_isKakogawaKeitaiKasu", m_isKakogawaKeitaiKasu);
        v("m_ShikanoDeathYobikakeCount", m_ShikanoDeathYobikakeCount);
        v("m_BatteryZeroCommentCount", m_BatteryZeroCommentCount);
        v("m_isUtsuScenario", m_isUtsuScenario);
        v("m_isTaihuuSisterCall", m_isTaihuuSisterCall);
        v("m_isKajiBandouCall", m_isKajiBandouCall);
        v("m_isShikanoItai", m_isShikanoItai);
        v("m_ScenarioSetting", m_ScenarioSetting);
    }

  private:
    // Index into the per-character arrays; anyone outside them reads as entry 0 (nobody).
    static size_t Slot(CHARA_KIND chara);
    std::string TakeCharaScenario(CHARA_KIND chara, bool isMain);
};

SHINDO7_ENUM_NAMES(ScenarioData::SCENARIO_SETTING, "NONE", "TAIHUU", "KAJI", "MOTHER_DEATH",
                   "SHIKANO_DEATH");
