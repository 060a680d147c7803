/*
 * Keeps two progress markers of a run and carries them to and from the save store, so that Load
 * gives back what Save wrote under the same slot name.
 */
#include "data/EtcSaveData.h"

#include "platform/save/SaveStore.h"

void EtcSaveData::Init() {
    m_playerInputSave = PLAYER_INPUT_SAVE::NONE;
    m_officeSave = OFFICE_SAVE::NONE;
}

// Both markers live in the default file, under the field name followed by the slot name.
void EtcSaveData::Save(const std::string& slot) {
    SaveStore& store = SaveStore::Get();
    SaveValue::Save(store, "m_playerInputSave" + slot, m_playerInputSave, SaveStore::kDefaultFile);
    SaveValue::Save(store, "m_officeSave" + slot, m_officeSave, SaveStore::kDefaultFile);
}

// The key of m_playerInputSave stands for both markers, because Save writes the two together; Load
// asks here first.
bool EtcSaveData::IsExistSaveData(const std::string& slot) {
    return SaveStore::Get().KeyExists(SaveStore::kDefaultFile, "m_playerInputSave" + slot);
}

void EtcSaveData::Load(const std::string& slot) {
    if (!IsExistSaveData(slot)) return;
    SaveStore& store = SaveStore::Get();
    SaveValue::LoadInto(store, "m_playerInputSave" + slot, m_playerInputSave,
                        SaveStore::kDefaultFile);
    SaveValue::LoadInto(store, "m_officeSave" + slot, m_officeSave, SaveStore::kDefaultFile);
}
