#pragma once
// The one place that decides under which keys and in which order the data components are
// written and read. It owns no game data: it names the slots and routes Save, Load, Init and the
// existence checks to the components on the persistent "GameData" object.
//
// Slot data (the run) is saved per slot by SaveAll; every key carries the slot name
// (kind label + slot label) as its suffix. Common data (settings, read lines) is saved by
// CommonSaveAll without a suffix. Each Save* operation below is one save: it ends with a commit
// of the store, so the files of one save point are written together or not at all.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/debug/EnumNames.h"

class SaveManager {
  public:
    enum class SAVE_KIND : int32_t {
        GAME = 0,
        ITEM = 1,
        SKILL = 2,
        TETYOU = 3,
        SETTING = 4,  // never used: common data has no suffix
        PEOPLE = 5,
        SCENARIO = 6,
    };
    enum class SAVE_SLOT : int32_t { SLOT_00 = 0, SLOT_01 = 1, SLOT_02 = 2, NUM = 3 };

    static constexpr std::array<std::string_view, 7> SAVE_KIND_LAVEL = {
        "_GAME_", "_ITEM_", "_SKILL_", "_TETYOU_", "_SETING_", "_PEOPLE_", "_SCENARIO_"};
    static constexpr std::array<std::string_view, 3> SAVE_SLOT_LAVEL = {"SLOT_00", "SLOT_01",
                                                                        "SLOT_02"};

    // Kind label followed by slot label: "_GAME_SLOT_00". A value outside the tables gives an
    // empty part rather than reading past them.
    static std::string GetSlotName(SAVE_KIND kind, SAVE_SLOT slot);

    // Slot data, in this order: GameData, ItemData, SkillGameData, TetyouData, PeopleData,
    // ScenarioData, EtcSaveData.
    static void SaveAll(SAVE_SLOT slot);
    static void LoadAll(SAVE_SLOT slot);
    // New-game state of every slot-data component (common data is left alone).
    static void DataInit();

    static void SaveGameData(SAVE_SLOT slot);
    static void SaveItemData(SAVE_SLOT slot);
    static void SaveSkillData(SAVE_SLOT slot);
    static void SaveTetyouData(SAVE_SLOT slot);
    static void SavePeopleData(SAVE_SLOT slot);
    static void SaveScenarioData(SAVE_SLOT slot);
    static void SaveEtcSaveData(SAVE_SLOT slot);
    static void LoadGameData(SAVE_SLOT slot);
    static void LoadItemData(SAVE_SLOT slot);
    static void LoadSkillData(SAVE_SLOT slot);
    static void LoadTetyouData(SAVE_SLOT slot);
    static void LoadPeopleData(SAVE_SLOT slot);
    static void LoadScenarioData(SAVE_SLOT slot);
    static void LoadEtcSaveData(SAVE_SLOT slot);

    static bool IsExistSaveGameData(SAVE_SLOT slot);
    static bool IsExistSaveItemData(SAVE_SLOT slot);
    static bool IsExistSaveSkillData(SAVE_SLOT slot);
    static bool IsExistSaveTetyouData(SAVE_SLOT slot);
    static bool IsExistSavePeopleData(SAVE_SLOT slot);
    static bool IsExistSaveScenarioData(SAVE_SLOT slot);
    static bool IsExisteEtcSaveData(SAVE_SLOT slot);

    // Common data: SettingData, then the read-line record.
    static void CommonSaveAll();
    static void CommonLoadAll();
    static void CommonDataInit();
    static void SaveSettingData();
    static void LoadSettingData();
    static void SaveNovelReadedData();
    static void LoadNovelReadedData();
    static bool IsExistSaveSettingData();
    static bool IsExistNovelReadedData();

    // The full save of the room, the office, the elevator and the endings: SaveAll(SLOT_00)
    // followed by CommonSaveAll().
    static void FullSave();
};

SHINDO7_ENUM_NAMES(SaveManager::SAVE_KIND, "GAME", "ITEM", "SKILL", "TETYOU", "SETTING", "PEOPLE",
                   "SCENARIO");
SHINDO7_ENUM_NAMES(SaveManager::SAVE_SLOT, "SLOT_00", "SLOT_01", "SLOT_02", "NUM");

// The runner's save and load commands and the other save debug calls ("SaveManager.SaveAll",
// "SaveManager.LoadAll", ...), and the records SettingData and EtcSaveData for dump and set.
void RegisterSaveDebugCalls();
