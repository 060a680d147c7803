// The save router: slot names, the exact keys in the exact files, which records a load reads,
// what a new game keeps, and that every save operation is one save of the store.
#include <gtest/gtest.h>

#include <functional>

#include "SaveTestSupport.h"
#include "data/EtcSaveData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PeopleData.h"
#include "data/SaveManager.h"
#include "data/ScenarioData.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "data/TetyouData.h"
#include "data/ZnNovelReadedData.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/GameBoot.h"

namespace {
using nlohmann::json;
using KIND = SaveManager::SAVE_KIND;
using SLOT = SaveManager::SAVE_SLOT;
using F = GameData::EVENT_FLAG;

// The World argument is not used: the lookup goes through World::Current(), so the records
// returned belong to whichever world is current at the time of the call. The result is null when
// no object carries the "GameData" tag, and the helpers below dereference it straight away, so
// GameBoot::CreateGameDataObject must have run on the current world first.
template <class T>
T* Get(World&) {
    Object* o = World::Current()->FindWithTag("GameData");
    return o ? o->GetComponent<T>() : nullptr;
}

// Every saved record as the runner's dump shows it.
json DumpAll() {
    json out;
    // Each record gets its own DumpVisitor, so fields of the same name in two records cannot
    // overwrite each other. The record's name becomes the top-level key, which lets a test compare
    // one record at a time as well as the whole dump.
    const auto dump = [&](const char* name, auto* record) {
        DebugFields::DumpVisitor v;
        record->VisitFields(v);
        out[name] = v.out;
    };
    World& w = *World::Current();
    dump("GameData", Get<GameData>(w));
    dump("ItemData", Get<ItemData>(w));
    dump("SkillGameData", Get<SkillGameData>(w));
    dump("TetyouData", Get<TetyouData>(w));
    dump("PeopleData", Get<PeopleData>(w));
    dump("ScenarioData", Get<ScenarioData>(w));
    dump("SettingData", Get<SettingData>(w));
    dump("EtcSaveData", Get<EtcSaveData>(w));
    dump("ZnNovelReadedData", Get<ZnNovelReadedData>(w));
    return out;
}

// What the title does when it is created.
void StartUpLoad() {
    // The resets come before the loads because a load leaves a record alone when its existence key
    // is absent. What then remains in memory is whatever these two calls put there.
    SaveManager::DataInit();
    SaveManager::CommonDataInit();
    // The run and the settings are checked separately, so a folder holding only settings still
    // gets them loaded while the run stays at its reset values.
    if (SaveManager::IsExistSaveGameData(SLOT::SLOT_00)) SaveManager::LoadAll(SLOT::SLOT_00);
    if (SaveManager::IsExistSaveSettingData()) SaveManager::CommonLoadAll();
}

// A run well under way, with something in every saved record.
void PlayALittle() {
    World& w = *World::Current();
    GameData* g = Get<GameData>(w);
    // Quotes, a backslash, a full-width space and kanji in one name make the round trip depend on
    // correct JSON escaping and on the UTF-8 bytes passing through unchanged.
    g->SetPlayerName("\"吉澤\"\\　健");
    g->m_nNowDay = 3;
    g->m_nNowTime = ParamDef::TIME_KIND::NOON;
    g->m_nNowTurn = 7;
    g->SetEventFlag(F::GET_TESURI, true);
    g->SetEventFlag(F::DUMMY_07, true);
    g->m_TaihuuData.m_TaihuuEndCount = 4;
    g->m_isDaysTitleShow = true;
    g->SetGameLavel(ParamDef::GAME_LEVEL::HARD);
    g->m_NowScene = CommonSceneLoader::SCENE::ELEVATOR;
    g->m_PlayerCondition = {ParamDef::PLAYER_CONDITION::INJURY, ParamDef::PLAYER_CONDITION::COLD};
    ItemData* items = Get<ItemData>(w);
    // The fields are uniqueNo, itemId, remainNum and isLot in that order. The second entry is the
    // one AFullSaveWritesEveryKeyInItsFile expects as uniqueNo 1, itemId 29, remainNum 1, isLot
    // true, so a change here must be made there too.
    items->m_itemNowParamData = {{0, 1, 3, false}, {1, 29, 1, true}};
    // Real special-item ids: a load drops ids the catalogue does not know once it is loaded,
    // and whether an earlier test in the same process loaded it must not matter here.
    items->m_fixedItemNowParamData = {2, 4};
    // The list above uses the unique numbers 0 and 1, so the counter stands at 2, the next free
    // one.
    items->m_uniqueIdCounter = 2;
    SkillGameData* skills = Get<SkillGameData>(w);
    skills->m_NowParamSkill = {14, 3};
    skills->m_existPoint[1] = 25;
    skills->m_OkiniiriNo = {3};
    Get<PeopleData>(w)->m_isFinishSelectShain = true;
    Get<PeopleData>(w)->m_MyBuyItemIdList = {1, 29};
    Get<ScenarioData>(w)->m_ShikanoDeathYobikakeCount = 2;
    SettingData* s = Get<SettingData>(w);
    s->SetDispBrightness(5);
    // LEVEL3 is stored as the number 3 and differs from the LEVEL1 of a fresh installation, so a
    // skip status that was not loaded shows up in a comparison.
    s->SetNovelSkipStatus(SettingData::SKIP_STATUS::LEVEL3);
    // Two words are added and only 12 is then taken off the new ones. The two word lists are saved
    // under separate keys, and handling the words differently helps to show a load that confuses
    // them.
    s->AddGetWord(12);
    s->AddGetWord(4);
    s->RemoveNewGetWordId(12);
    s->AddSuperSkill(14);
    s->SetReviewCount(2);
    s->SetCameraXreverse(true);
    s->SetClearFlag(true);
    EtcSaveData* etc = Get<EtcSaveData>(w);
    etc->SetPlayerInputSave(EtcSaveData::PLAYER_INPUT_SAVE::PLAYER_INPUT_END);
    etc->SetOfficeSave(EtcSaveData::OFFICE_SAVE::KONBINI_NOVEL_END);
    Get<ZnNovelReadedData>(w)->m_readedLabels = {1001, 5};
}

// Every test works in a scratch folder of its own with one world and one store. Install takes
// ownership of the store, and the member `store` is only a plain pointer to it that Restart
// replaces, so a copy of that pointer must not be kept across a Restart. Whatever has to survive a
// Restart must be on disk or in a local dump.
class SaveManagerTest : public ::testing::Test {
  protected:
    savetest::TempDir dir;
    std::unique_ptr<World> world;
    JsonFileSaveStore* store = nullptr;

    void SetUp() override { Restart(); }
    // The world is destroyed here, ahead of the fixture's members, so the records are gone before
    // `dir` removes the folder.
    void TearDown() override { world.reset(); }
    // A new start of the game on the same data folder.
    void Restart() {
        // Resetting first makes sure that the old world is destroyed before the new one is
        // constructed. With the assignment alone, make_unique would build the second world while
        // the first was still alive.
        world.reset();
        world = std::make_unique<World>();
        auto s = std::make_unique<JsonFileSaveStore>(dir.Path());
        // The pointer has to be taken before the move, since `s` is empty once Install has
        // received it.
        store = s.get();
        SaveStore::Install(std::move(s));
        // Nothing is loaded here. The new records hold the values they were created with until the
        // test calls StartUpLoad or one of the load functions.
        GameBoot::CreateGameDataObject(*world);
    }
    json FileOnDisk(const std::string& name) const {
        // Reading the text and parsing it here goes around the store, so the tests see what really
        // reached the disk. The saved values sit under "keys", beside bookkeeping such as
        // "generation". A file that does not exist reads as empty text, which json::parse rejects
        // with an exception, and the test fails.
        return json::parse(savetest::ReadText(dir.File(name)))["keys"];
    }
};

// The name is two labels joined, and each is looked up by itself: GAME with the out-of-range NUM
// still gives "_GAME_", and kind 42 with SLOT_01 still gives "SLOT_01". The result is the suffix
// of the slot keys on disk, so the labels belong to the file format, including the spelling
// "_SETING".
TEST_F(SaveManagerTest, SlotNamesAreTheKindLabelFollowedByTheSlotLabel) {
    struct Case {
        KIND kind;
        SLOT slot;
        const char* name;
    };
    const Case cases[] = {
        {KIND::GAME, SLOT::SLOT_00, "_GAME_SLOT_00"},
        {KIND::ITEM, SLOT::SLOT_01, "_ITEM_SLOT_01"},
        {KIND::SKILL, SLOT::SLOT_02, "_SKILL_SLOT_02"},
        {KIND::TETYOU, SLOT::SLOT_00, "_TETYOU_SLOT_00"},
        {KIND::SETTING, SLOT::SLOT_00, "_SETING_SLOT_00"},
        {KIND::PEOPLE, SLOT::SLOT_00, "_PEOPLE_SLOT_00"},
        {KIND::SCENARIO, SLOT::SLOT_02, "_SCENARIO_SLOT_02"},
        // Values outside the tables add nothing rather than reading past them.
        {KIND::GAME, SLOT::NUM, "_GAME_"},
        {static_cast<KIND>(42), SLOT::SLOT_01, "SLOT_01"},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveManager::GetSlotName(c.kind, c.slot), c.name);
}

// The file a key lives in is as much part of the format as the key itself, so both are listed by
// hand instead of being derived from the code under test. One record may be spread out: keys
// ending in _GAME_SLOT_00 are expected in savedata.es3 and in files 2, 7, 9 and 10.
TEST_F(SaveManagerTest, AFullSaveWritesEveryKeyInItsFile) {
    PlayALittle();
    SaveManager::FullSave();
    struct Where {
        const char* file;
        const char* key;
    };
    const Where expected[] = {
        {"savedata.es3", "m_PlayerParam_GAME_SLOT_00"},
        {"savedata.es3", "m_nNowDay_GAME_SLOT_00"},
        {"savedata.es3", "m_PlayerName_GAME_SLOT_00"},
        {"savedata.es3", "m_MainBgmKind_GAME_SLOT_00"},
        {"savedata2.es3", "m_TaihuuData_m_TaihuuEndCount_GAME_SLOT_00"},
        {"savedata2.es3", "m_fTotalPlayTime_GAME_SLOT_00"},
        {"savedata3.es3", "m_CharaMainScenario_SCENARIO_SLOT_00"},
        {"savedata3.es3", "m_isShikanoItai_SCENARIO_SLOT_00"},
        {"savedata4.es3", "m_jinbutuGetData_TETYOU_SLOT_00"},
        {"savedata4.es3", "m_jinbutuAnpiData_TETYOU_SLOT_00"},
        {"savedata5.es3", "m_itemNowParamData_ITEM_SLOT_00"},
        {"savedata5.es3", "m_uniqueIdCounter_ITEM_SLOT_00"},
        {"savedata6.es3", "m_NowParamSkill_SKILL_SLOT_00"},
        {"savedata6.es3", "m_SortData_SKILL_SLOT_00"},
        {"savedata7.es3", "m_isDaysTitleShow_GAME_SLOT_00"},
        {"savedata8.es3", "m_GettingSkill"},
        {"savedata8.es3", "m_isSetumeiSuperSkill"},
        {"savedata8.es3", "m_nReviewCount"},
        {"savedata9.es3", "m_eventFlag_GAME_SLOT_00"},
        {"savedata10.es3", "m_gameLevel_GAME_SLOT_00"},
        {"savedata10.es3", "m_nSagyouSintyoku_GAME_SLOT_00"},
        {"savedata10.es3", "m_isCameraXreverse"},
        {"savedata10.es3", "m_isCameraYreverse"},
        {"SaveFile.es3", "m_BrightressNum"},
        {"SaveFile.es3", "m_bNovelSkip"},
        {"SaveFile.es3", "m_skipStatus"},
        {"SaveFile.es3", "m_bLastMessageSkipCancel"},
        {"SaveFile.es3", "m_isClear"},
        {"SaveFile.es3", "m_wordGetData"},
        {"SaveFile.es3", "m_newWordGetIndex"},
        {"SaveFile.es3", "m_bNovelAllSkip"},
        {"SaveFile.es3", "m_isSyokaiSettingEnd"},
        {"SaveFile.es3", "zn_novel_readed"},
        {"SaveFile.es3", "m_peopleItemGourpKind_PEOPLE_SLOT_00"},
        {"SaveFile.es3", "m_isFinishSelectShain_PEOPLE_SLOT_00"},
        {"SaveFile.es3", "m_playerInputSave_SCENARIO_SLOT_00"},
        {"SaveFile.es3", "m_officeSave_SCENARIO_SLOT_00"},
    };
    for (const auto& w : expected) {
        EXPECT_TRUE(FileOnDisk(w.file).contains(w.key)) << w.file << " lacks " << w.key;
    }
    // Values keep their own types: enumerations as their number, arrays whole.
    EXPECT_EQ(FileOnDisk("savedata.es3")["m_nNowTime_GAME_SLOT_00"], 1);
    // PlayALittle sets only two flags, yet 96 cells are expected: the array is written whole, with
    // the unset flags included.
    EXPECT_EQ(FileOnDisk("savedata9.es3")["m_eventFlag_GAME_SLOT_00"].size(), 96u);
    EXPECT_EQ(FileOnDisk("SaveFile.es3")["m_skipStatus"], 3);
    EXPECT_EQ(FileOnDisk("SaveFile.es3")["m_officeSave_SCENARIO_SLOT_00"], 3);
    EXPECT_EQ(FileOnDisk("savedata5.es3")["m_itemNowParamData_ITEM_SLOT_00"][1],
              json::parse(R"({"uniqueNo":1,"itemId":29,"remainNum":1,"isLot":true})"));
    // Common data has no suffix anywhere.
    for (const char* f : {"SaveFile.es3", "savedata8.es3", "savedata10.es3"}) {
        // The parsed keys need a named variable because items() only refers to the object it is
        // called on. Calling it on the temporary inside the loop header could leave the loop
        // walking a destroyed object.
        const json keys = FileOnDisk(f);
        for (const auto& [key, value] : keys.items()) {
            // Any key containing "SLOT_" counts as slot data and must match one of the two
            // exceptions below. Those demand the full ending _SLOT_00, so a key of another slot
            // would fail, and savedata8.es3 has no exception at all.
            const bool common = key.find("SLOT_") == std::string::npos;
            const bool slotFile = std::string(f) == "savedata10.es3" &&
                                  key.find("_GAME_SLOT_00") != std::string::npos;
            const bool slotDefault = std::string(f) == "SaveFile.es3" &&
                                     (key.find("_SCENARIO_SLOT_00") != std::string::npos ||
                                      key.find("_PEOPLE_SLOT_00") != std::string::npos);
            EXPECT_TRUE(common || slotFile || slotDefault) << f << ": " << key;
        }
    }
}

TEST_F(SaveManagerTest, ARestartLoadsEveryRecordAsItWasSaved) {
    PlayALittle();
    SaveManager::FullSave();
    const json saved = DumpAll();
    Restart();
    // This shows that the restart really dropped the played values. Without it, the equality at
    // the end would also hold if the records had simply stayed in memory and nothing had been
    // loaded.
    EXPECT_NE(DumpAll(), saved);
    StartUpLoad();
    EXPECT_EQ(DumpAll(), saved);
}

// Each record's existence key: without it the record is not read at all, even though all its
// other keys are there.
TEST_F(SaveManagerTest, AMissingExistenceKeyKeepsTheWholeRecordAtItsInitValues) {
    struct Case {
        const char* record;
        const char* file;
        const char* existenceKey;
        const char* otherKey;
    };
    // The two keys of a row belong to the same record and the same file, so removing the first
    // leaves the second readable. TetyouData and ZnNovelReadedData have no row and take part only
    // as records that must load normally each time.
    const Case cases[] = {
        {"GameData", "savedata.es3", "m_PlayerParam_GAME_SLOT_00", "m_nNowDay_GAME_SLOT_00"},
        {"ItemData", "savedata5.es3", "m_itemNowParamData_ITEM_SLOT_00",
         "m_uniqueIdCounter_ITEM_SLOT_00"},
        {"SkillGameData", "savedata6.es3", "m_NowParamSkill_SKILL_SLOT_00",
         "m_OkiniiriNo_SKILL_SLOT_00"},
        {"PeopleData", "SaveFile.es3", "m_peopleItemGourpKind_PEOPLE_SLOT_00",
         "m_isFinishSelectShain_PEOPLE_SLOT_00"},
        {"ScenarioData", "savedata3.es3", "m_CharaMainScenario_SCENARIO_SLOT_00",
         "m_ShikanoDeathYobikakeCount_SCENARIO_SLOT_00"},
        {"EtcSaveData", "SaveFile.es3", "m_playerInputSave_SCENARIO_SLOT_00",
         "m_officeSave_SCENARIO_SLOT_00"},
        {"SettingData", "SaveFile.es3", "m_BrightressNum", "m_isClear"},
    };
    PlayALittle();
    SaveManager::FullSave();
    const json saved = DumpAll();
    // These resets change memory only and the files keep the played run. That gives two reference
    // dumps, `saved` and `fresh`, and every record loaded below has to equal its part of one or
    // the other.
    SaveManager::DataInit();
    SaveManager::CommonDataInit();
    const json fresh = DumpAll();
    for (const auto& c : cases) {
        // No DataInit runs between this restart and the load, yet the skipped record is compared
        // with a dump taken after the resets. The test therefore also needs a newly started record
        // to end up with the same values as a reset one.
        Restart();
        // Proves that the record's other data is still there, so a record left unread can only be
        // due to the existence key. It is an ASSERT because the comparison would mean nothing
        // otherwise.
        ASSERT_TRUE(store->KeyExists(c.file, c.otherKey)) << c.otherKey;
        // The loads below use this same store with no Restart between, so they rely on the
        // deletion being visible in it at once.
        store->DeleteKey(c.file, c.existenceKey);
        // Every record's own load, not the title's (which skips all slot data without GameData's
        // key and the read lines without the settings' key).
        SaveManager::LoadAll(SLOT::SLOT_00);
        SaveManager::CommonLoadAll();
        const json got = DumpAll();
        // One of the nine records must match `fresh` and the other eight `saved`. Three rows
        // remove a key from SaveFile.es3, so this also shows that records sharing a file do not
        // affect one another.
        for (const auto& [record, fields] : got.items()) {
            const json& want = record == c.record ? fresh[record] : saved[record];
            EXPECT_EQ(fields, want) << "without " << c.existenceKey << ", record " << record;
        }
        // Put the key back for the next case.
        Restart();
        // PlayALittle sets only some fields and adds to some lists, so it gives the values held in
        // `saved` only when it starts from clean records.
        SaveManager::DataInit();
        SaveManager::CommonDataInit();
        PlayALittle();
        SaveManager::FullSave();
    }
}

TEST_F(SaveManagerTest, ASlotNeverWrittenLoadsNothing) {
    PlayALittle();
    SaveManager::SaveAll(SLOT::SLOT_00);
    SaveManager::DataInit();
    // CommonDataInit is not called here, so this dump is the state just before the load rather
    // than that of a fresh start. The comparison at the end asks that loading an unwritten slot
    // changes nothing in any record.
    const json fresh = DumpAll();
    EXPECT_TRUE(SaveManager::IsExistSaveGameData(SLOT::SLOT_00));
    EXPECT_FALSE(SaveManager::IsExistSaveGameData(SLOT::SLOT_01));
    EXPECT_FALSE(SaveManager::IsExisteEtcSaveData(SLOT::SLOT_02));
    // The load is called without asking IsExistSaveGameData first, to show that the records' own
    // key checks are enough to leave them untouched.
    SaveManager::LoadAll(SLOT::SLOT_01);
    EXPECT_EQ(DumpAll(), fresh);
}

TEST_F(SaveManagerTest, AFreshInstallationHasNothingToLoadAndWritesNothing) {
    StartUpLoad();
    EXPECT_FALSE(SaveManager::IsExistSaveGameData(SLOT::SLOT_00));
    EXPECT_FALSE(SaveManager::IsExistSaveSettingData());
    EXPECT_FALSE(SaveManager::IsExistNovelReadedData());
    const SettingData* s = Get<SettingData>(*world);
    // Nothing was found to load, so the values checked from here on are those the resets in
    // StartUpLoad gave.
    EXPECT_EQ(s->GetDispBrightnessRatio(), 1.0f);
    EXPECT_EQ(s->GetNovelSkipStatus(), SettingData::SKIP_STATUS::LEVEL1);
    EXPECT_TRUE(s->IsNovelLastMessageSkipCancel());
    EXPECT_FALSE(s->IsCameraXreverse() || s->IsCameraYreverse() || s->IsCleared());
    EXPECT_FALSE(s->IsExistNewWord() || s->IsExistSuperSkill());
    EXPECT_EQ(Get<EtcSaveData>(*world)->GetPlayerInputSave(), EtcSaveData::PLAYER_INPUT_SAVE::NONE);
    // TempDir has created the folder itself, so an empty listing means that neither opening the
    // store, nor the resets, nor the existence checks produced a file.
    EXPECT_TRUE(savetest::ListDir(dir.Path()).empty());
}

TEST_F(SaveManagerTest, ANewGameOverwritesTheRunAndKeepsTheCommonData) {
    PlayALittle();
    SaveManager::FullSave();
    const json played = DumpAll();
    // The title's new game: reset the run, save it at once; common data is not saved here.
    SaveManager::DataInit();
    // SaveFile.es3 and savedata10.es3 hold slot keys and common keys side by side. Saving only the
    // slot must therefore carry the common keys over, or the settings compared at the end would be
    // lost along with the old run.
    SaveManager::SaveAll(SLOT::SLOT_00);
    const json newGame = DumpAll();
    Restart();
    StartUpLoad();
    const json got = DumpAll();
    for (const char* run : {"GameData", "ItemData", "SkillGameData", "TetyouData", "PeopleData",
                            "ScenarioData", "EtcSaveData"}) {
        EXPECT_EQ(got[run], newGame[run]) << run;
    }
    EXPECT_EQ(got["SettingData"], played["SettingData"]);
    EXPECT_EQ(got["ZnNovelReadedData"], played["ZnNovelReadedData"]);
    EXPECT_EQ(FileOnDisk("savedata.es3")["m_nNowDay_GAME_SLOT_00"],
              newGame["GameData"]["m_nNowDay"]);
}

// A save point is one generation of the files, so a crash can only ever cost the whole of it.
TEST_F(SaveManagerTest, EverySaveOperationIsOneCommit) {
    PlayALittle();
    // The counts are taken relative to this value, so the test does not depend on the number at
    // which a new store starts.
    const int64_t g0 = store->GetGeneration();
    SaveManager::SaveAll(SLOT::SLOT_00);
    EXPECT_EQ(store->GetGeneration(), g0 + 1);
    // Data is changed before each further save, so the expected step of one does not rest on what
    // the store does when a save brings nothing new.
    Get<SettingData>(*world)->SetReviewCount(5);
    Get<ZnNovelReadedData>(*world)->m_readedLabels.push_back(7);
    SaveManager::CommonSaveAll();
    EXPECT_EQ(store->GetGeneration(), g0 + 2);
    Get<SettingData>(*world)->SetReviewCount(SettingData::REVIEW_COUNT_AGREED);
    SaveManager::SaveSettingData();
    EXPECT_EQ(store->GetGeneration(), g0 + 3);
    // One change goes to the run and one to the common data, so the full save has something new to
    // write in both parts and a commit for each would show as two steps.
    Get<GameData>(*world)->m_nNowTurn = 8;
    Get<SettingData>(*world)->SetCameraYreverse(true);
    SaveManager::FullSave();
    EXPECT_EQ(store->GetGeneration(), g0 + 4);
    // The slot part and the common part of the full save are one save: a kill can never load
    // the new run with the settings before it. savedata10.es3 holds keys of both parts.
    const json game = json::parse(savetest::ReadText(dir.File("savedata.es3")));
    const json common = json::parse(savetest::ReadText(dir.File("savedata10.es3")));
    EXPECT_EQ(game["generation"], g0 + 4);
    EXPECT_EQ(common["generation"], g0 + 4);
    // Besides its own generation, savedata10.es3 records that of savedata.es3. Equal numbers tie
    // the two files to the same save.
    EXPECT_EQ(common["files"]["savedata.es3"], g0 + 4);
}

TEST_F(SaveManagerTest, TheDebugCallsSaveAndLoadAnySlot) {
    RegisterSaveDebugCalls();
    // An unknown name becomes a DebugCallError here, because Find returns null and the pointer
    // must not be called. The arguments are moved into a named DebugArgs, which is then handed to
    // the call.
    const auto call = [](const std::string& name, std::vector<std::string> args) {
        const DebugCalls::Call* c = DebugCalls::Find(name);
        if (c == nullptr) throw DebugCallError("no debug call " + name);
        DebugArgs a(std::move(args));
        return (*c)(a);
    };
    Get<GameData>(*world)->m_nNowDay = 4;
    // Without an argument the call uses SLOT_00, so day 4 goes there and day 6 goes to SLOT_02
    // below. Loading the two in turn must bring back 4 and then 6. A call with nothing to return
    // gives nullopt.
    EXPECT_EQ(call("SaveManager.SaveAll", {}), std::nullopt);
    Get<GameData>(*world)->m_nNowDay = 6;
    call("SaveManager.SaveAll", {"SLOT_02"});
    // A slot may also be given by number: "1" means SLOT_01, which was never written, so the
    // answer is false.
    EXPECT_EQ(call("SaveManager.IsExistSaveGameData", {"1"}), json(false));
    call("SaveManager.LoadAll", {});
    EXPECT_EQ(Get<GameData>(*world)->m_nNowDay, 4);
    call("SaveManager.LoadAll", {"SLOT_02"});
    EXPECT_EQ(Get<GameData>(*world)->m_nNowDay, 6);
    // NUM is a member of the enumeration but not a usable slot, and a surplus argument is refused
    // too. Both calls have already succeeded under these names, so the errors can only come from
    // the arguments.
    EXPECT_THROW(call("SaveManager.SaveAll", {"NUM"}), DebugCallError);
    EXPECT_THROW(call("SaveManager.LoadAll", {"SLOT_00", "x"}), DebugCallError);
    EXPECT_EQ((*call("SaveManager.DumpFile", {"savedata.es3"}))["m_nNowDay_GAME_SLOT_02"], 6);
    ASSERT_NE(DebugRecords::Find("SettingData"), nullptr);
    // The value is set as text through the debug record and read back through the component, which
    // shows that the record works on the live SettingData and not on a copy.
    DebugRecords::Find("SettingData")->set("m_BrightressNum", std::nullopt, "7");
    EXPECT_EQ(Get<SettingData>(*world)->GetDispBrightness(), 7);
}

}  // namespace

namespace {
// Stored numbers outside what play can reach (damage that kept the file readable, a hand edit,
// a bug of an older build) take the value of the save before when that one is sound, else the
// default; each is reported by file and key.
TEST_F(SaveManagerTest, OutOfRangeOrWrongTypedValuesTakeTheSaveBeforeElseTheDefault) {
    using P = ParamDef::PLAYER_PARAM;
    // Most values depend on the day, so they tell which save they came from: day 2 gives a play
    // time of 200 and LIFE 32, day 3 gives 300 and 33. The turn and HUNGER are the same in both.
    const auto setUp = [](GameData& g, int32_t day) {
        g.m_nNowDay = day;
        g.m_nNowTurn = 4;
        g.m_fTotalPlayTime = 100.0f * static_cast<float>(day);
        g.SetPlayerParam(P::LIFE, 30 + day);
        g.SetPlayerParam(P::HUNGER, 20);
    };
    struct Case {
        const char* what;
        // An empty function marks the case whose damage cannot be made through GameData, since it
        // needs a value of another type. The loop then writes that value into the store directly.
        std::function<void(GameData&)> damage;
        const char* key;
        std::function<bool(const GameData&)> expect;  // on the game after the load
    };
    // Player parameters are replaced as a whole. With HUNGER at -50, the newest save still has a
    // sound LIFE of 33, but 32 is expected because the entire array comes from the save before.
    const Case cases[] = {
        {"day -3", [](GameData& g) { g.m_nNowDay = -3; }, "m_nNowDay",
         [](const GameData& g) { return g.m_nNowDay == 2; }},
        {"turn 2147483647", [](GameData& g) { g.m_nNowTurn = INT32_MAX; }, "m_nNowTurn",
         [](const GameData& g) { return g.m_nNowTurn == 4; }},
        {"negative play time", [](GameData& g) { g.m_fTotalPlayTime = -5; }, "m_fTotalPlayTime",
         [](const GameData& g) { return g.m_fTotalPlayTime == 200.0f; }},
        {"HUNGER -50", [](GameData& g) { g.SetPlayerParam(P::HUNGER, -50); }, "m_PlayerParam",
         [](const GameData& g) { return g.GetPlayerParam(P::LIFE) == 32; }},
        {"LIFE above its maximum", [](GameData& g) { g.SetPlayerParam(P::LIFE, 5000); },
         "m_PlayerParam", [](const GameData& g) { return g.GetPlayerParam(P::LIFE) == 32; }},
        {"parameters of the wrong type", nullptr, "m_PlayerParam",
         [](const GameData& g) { return g.GetPlayerParam(P::LIFE) == 32; }},
    };
    for (const auto& c : cases) {
        // Files left by the previous case would otherwise serve as the save before. remove_all
        // deletes the folder too, so it is created again before Restart opens a store on it.
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        Restart();
        // Day 2 is saved undamaged and becomes the save to fall back on. Day 3 follows with the
        // damage in it.
        setUp(*Get<GameData>(*world), 2);
        SaveManager::FullSave();
        setUp(*Get<GameData>(*world), 3);
        if (c.damage) {
            c.damage(*Get<GameData>(*world));
            SaveManager::SaveAll(SLOT::SLOT_00);
        } else {
            // The group holds back SaveAll's commit until the end of this block, so the run and
            // the text written over its parameters form one save. Committed separately, the sound
            // day 3 parameters would become the save before and LIFE would come back as 33 instead
            // of 32.
            SaveStore::CommitGroup group(*store);
            SaveManager::SaveAll(SLOT::SLOT_00);
            store->Write("savedata.es3", "m_PlayerParam_GAME_SLOT_00", "lots");
        }
        Restart();
        // Restart installs a new store, so the collector has to be attached after it, and before
        // the load that makes the reports.
        savetest::Reports r;
        r.Attach(*store);
        SaveManager::LoadAll(SLOT::SLOT_00);
        EXPECT_TRUE(c.expect(*Get<GameData>(*world))) << c.what;
        // The quotes on both sides make the match cover the whole key name and not just part of a
        // longer one.
        EXPECT_TRUE(r.AnyContains(std::string("key \"") + c.key + "_GAME_SLOT_00\""))
            << c.what << "\n"
            << r.All();
        EXPECT_TRUE(r.AnyContains("using the value of the save before") ||
                    r.AnyContains("using the parameters of the save before"))
            << c.what << "\n"
            << r.All();
        EXPECT_EQ(Get<GameData>(*world)->m_nNowDay, std::string(c.key) == "m_nNowDay" ? 2 : 3)
            << c.what << ": the sound keys of the newest save still load";
    }

    // With no save before, the default (the new-game value) is taken and reported.
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    Restart();
    // The default is read from the newly created records, so the test follows a change of the
    // starting turn by itself.
    const int32_t initialTurn = Get<GameData>(*world)->m_nNowTurn;
    Get<GameData>(*world)->m_nNowTurn = -1;
    Get<GameData>(*world)->m_nNowDay = 5;
    SaveManager::FullSave();
    Restart();
    savetest::Reports r;
    r.Attach(*store);
    SaveManager::LoadAll(SLOT::SLOT_00);
    EXPECT_EQ(Get<GameData>(*world)->m_nNowTurn, initialTurn);
    EXPECT_EQ(Get<GameData>(*world)->m_nNowDay, 5);
    EXPECT_TRUE(r.AnyContains(
        "m_nNowTurn_GAME_SLOT_00\": value of the wrong type or out of range; using the default"))
        << r.All();
}
}  // namespace
