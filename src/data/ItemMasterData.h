#pragma once
// The item master tables: what every consumable does when used (or held), and the names of
// the special items. They are read once at start-up from assets/data/consu_items.json and
// assets/data/fixed_items.json and never change while the game runs.
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/ParamDef.h"

// One consumable item kind. Slot kind 0 marks an empty slot, so COGNITION is never an item
// effect and NONE is never cured.
struct ConsuItemTable {
    using PLAYER_PARAM = ParamDef::PLAYER_PARAM;
    using PLAYER_CONDITION = ParamDef::PLAYER_CONDITION;

    int32_t id = 0;
    std::string nameText;
    std::string infoText;
    int32_t remainNum = 0;  // uses one bought item holds; 0 or less: it works by being held
    int32_t maxUseNum = 0;  // units one lavish use takes
    int32_t rotDayNum = 0;  // 0: never rots; otherwise it may rot from day rotDayNum + 1
    PLAYER_PARAM effKind00 = PLAYER_PARAM::COGNITION;
    int32_t effMinNum00 = 0;
    int32_t effMaxNum00 = 0;
    PLAYER_PARAM effKind01 = PLAYER_PARAM::COGNITION;
    int32_t effMinNum01 = 0;
    int32_t effMaxNum01 = 0;
    PLAYER_PARAM effKind02 = PLAYER_PARAM::COGNITION;
    int32_t effMinNum02 = 0;
    int32_t effMaxNum02 = 0;
    PLAYER_PARAM downKind00 = PLAYER_PARAM::COGNITION;
    int32_t downMinNum00 = 0;
    int32_t downMaxNum00 = 0;
    PLAYER_PARAM downKind01 = PLAYER_PARAM::COGNITION;
    int32_t downMinNum01 = 0;
    int32_t downMaxNum01 = 0;
    PLAYER_CONDITION cureKind00 = PLAYER_CONDITION::NONE;
    int32_t curePer00 = 0;
    PLAYER_CONDITION cureKind01 = PLAYER_CONDITION::NONE;
    int32_t curePer01 = 0;
    int32_t special = 0;  // 1: the description is infoText alone

    bool operator==(const ConsuItemTable&) const = default;

    template <class V>
    void VisitFields(V& v) {
        v("id", id);
        v("nameText", nameText);
        v("infoText", infoText);
        v("remainNum", remainNum);
        v("maxUseNum", maxUseNum);
        v("rotDayNum", rotDayNum);
        v("effKind00", effKind00);
        v("effMinNum00", effMinNum00);
        v("effMaxNum00", effMaxNum00);
        v("effKind01", effKind01);
        v("effMinNum01", effMinNum01);
        v("effMaxNum01", effMaxNum01);
        v("effKind02", effKind02);
        v("effMinNum02", effMinNum02);
        v("effMaxNum02", effMaxNum02);
        v("downKind00", downKind00);
        v("downMinNum00", downMinNum00);
        v("downMaxNum00", downMaxNum00);
        v("downKind01", downKind01);
        v("downMinNum01", downMinNum01);
        v("downMaxNum01", downMaxNum01);
        v("cureKind00", cureKind00);
        v("curePer00", curePer00);
        v("cureKind01", cureKind01);
        v("curePer01", curePer01);
        v("special", special);
    }
};

// One special (kept) item kind.
struct FixedItemTable {
    int32_t id = 0;
    std::string nameText;
    std::string infoText;

    bool operator==(const FixedItemTable&) const = default;

    template <class V>
    void VisitFields(V& v) {
        v("id", id);
        v("nameText", nameText);
        v("infoText", infoText);
    }
};

class ConsuItemMasterData {
  public:
    std::vector<ConsuItemTable> mConsuItemMasterData;  // record i has id i
    std::vector<FixedItemTable> mFixedItemMasterData;  // record i has id i

    // The rules name these consumables by id, so every table must hold at least ids 0..56.
    static constexpr int32_t CONSU_ITEM_MIN_NUM = 57;
    // Special items 0, 3 and 4 are granted by name in the story; the table holds 0..4.
    static constexpr int32_t FIXED_ITEM_MIN_NUM = 5;
    // Largest numbers a table may hold: far above any sensible item, far below an overflow.
    static constexpr int32_t ITEM_NUM_LIMIT = 999;

    // Parse and check one file's text. Faults go to `errors` (with `file` and the record);
    // the result holds the records that were read whole. True when there was no fault.
    static bool ParseConsuItemTable(const std::string& file, const std::string& text,
                                    std::vector<ConsuItemTable>& out,
                                    std::vector<std::string>& errors);
    static bool ParseFixedItemTable(const std::string& file, const std::string& text,
                                    std::vector<FixedItemTable>& out,
                                    std::vector<std::string>& errors);
    // Reads "<dataDir>/consu_items.json" and "<dataDir>/fixed_items.json".
    static bool LoadFromDir(const std::string& dataDir, ConsuItemMasterData& out,
                            std::vector<std::string>& errors);

    // The tables read at start-up; every ItemData created afterwards starts with them.
    static const ConsuItemMasterData& GetInstalled();
    static void Install(ConsuItemMasterData data);
};
