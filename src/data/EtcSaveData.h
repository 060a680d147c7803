#pragma once
// Where the run stands before the elevator: how far the player's room and the office day have
// got, so a continued game resumes those scenes at the right stage.
#include <cstdint>
#include <string>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class EtcSaveData : public Component {
    SHINDO7_COMPONENT(EtcSaveData)
  public:
    enum class PLAYER_INPUT_SAVE : int32_t {
        NONE = 0,
        NOVEL_311_END = 1,     // the first opening story of the room has been seen
        PLAYER_INPUT_END = 2,  // name and parameters are entered and confirmed
    };
    enum class OFFICE_SAVE : int32_t {
        NONE = 0,
        SYATYOU_NOVEL_END = 1,  // the boss's opening story is over
        SELECT_SYAIN_END = 2,   // the staff choice is closed
        KONBINI_NOVEL_END = 3,  // the convenience-store arrival text has been shown
        KONBINI_ALL_END = 4,    // shopping is closed
    };

    PLAYER_INPUT_SAVE m_playerInputSave = PLAYER_INPUT_SAVE::NONE;
    OFFICE_SAVE m_officeSave = OFFICE_SAVE::NONE;

    EtcSaveData() { Init(); }
    void Init();

    void SetPlayerInputSave(PLAYER_INPUT_SAVE v) { m_playerInputSave = v; }
    PLAYER_INPUT_SAVE GetPlayerInputSave() const { return m_playerInputSave; }
    void SetOfficeSave(OFFICE_SAVE v) { m_officeSave = v; }
    OFFICE_SAVE GetOfficeSave() const { return m_officeSave; }

    void Save(const std::string& slot);
    bool IsExistSaveData(const std::string& slot);
    // Nothing is read unless the existence key is there; each marker keeps its value when its key
    // is missing or damaged.
    void Load(const std::string& slot);

    template <class V>
    void VisitFields(V& v) {
        v("m_playerInputSave", m_playerInputSave);
        v("m_officeSave", m_officeSave);
    }
};

SHINDO7_ENUM_NAMES(EtcSaveData::PLAYER_INPUT_SAVE, "NONE", "NOVEL_311_END", "PLAYER_INPUT_END");
SHINDO7_ENUM_NAMES(EtcSaveData::OFFICE_SAVE, "NONE", "SYATYOU_NOVEL_END", "SELECT_SYAIN_END",
                   "KONBINI_NOVEL_END", "KONBINI_ALL_END");
