// The cost of a save point: SaveAll(SLOT_00) + CommonSaveAll() into the file store, with and
// without the flush of the disk's cache that the game does at the end of the frame, and the
// start-up load.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "data/EtcSaveData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PeopleData.h"
#include "data/SaveManager.h"
#include "data/ScenarioData.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "data/TetyouData.h"
#include "novel/ZnNovelReadedData.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "scenes/GameBoot.h"

namespace {

template <class T>
T* Record() {
    return World::Current()->FindWithTag("GameData")->GetComponent<T>();
}

// A save folder on the same disk as the player's data folder, removed afterwards.
class Folder {
  public:
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "shindo7-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// A run of some length: every record holds what a few days of play leave in it.
void FillRun() {
    GameData* g = Record<GameData>();
    g->SetPlayerName("吉澤　健");
    for (size_t i = 0; i < g->m_eventFlag.size(); i += 3) g->m_eventFlag[i] = true;
    ItemData* items = Record<ItemData>();
    for (int32_t i = 0; i < 40; ++i)
        items->m_itemNowParamData.push_back({i, 1 + i % 30, 3, i % 7 == 0});
    items->m_uniqueIdCounter = 40;
    Record<SkillGameData>()->m_NowParamSkill = {1, 3, 5, 8, 13, 14, 21};
    Record<PeopleData>()->m_MyBuyItemIdList = {1, 2, 3, 29, 33};
    SettingData* s = Record<SettingData>();
    for (int32_t w = 0; w < 60; ++w) s->AddGetWord(w);
    for (int32_t n = 0; n < 300; ++n)
        Record<ZnNovelReadedData>()->m_readedLabels.push_back(1000 + n);
}

// Changes something in every file, as the worst save point does.
void ChangeEverything(int32_t i) {
    GameData* g = Record<GameData>();
    g->m_nNowTurn = i;                                      // savedata.es3
    g->m_QwakeTurnCount = i;                                // savedata2.es3
    g->m_isDaysTitleShow = i % 2 == 1;                      // savedata7.es3
    g->m_eventFlag[1] = i % 2 == 1;                         // savedata9.es3
    g->m_nSagyouSintyoku = i;                               // savedata10.es3
    Record<ScenarioData>()->m_BatteryZeroCommentCount = i;  // savedata3.es3
    Record<TetyouData>()->m_newJinbutuGetIndex = {i};       // savedata4.es3
    Record<ItemData>()->m_uniqueIdCounter = 40 + i;         // savedata5.es3
    Record<SkillGameData>()->m_OkiniiriNo = {i};            // savedata6.es3
    Record<EtcSaveData>()->SetOfficeSave(
        static_cast<EtcSaveData::OFFICE_SAVE>(i % 5));  // SaveFile.es3
    SettingData* s = Record<SettingData>();
    s->SetReviewCount(i);              // savedata8.es3
    s->SetCameraXreverse(i % 2 == 1);  // savedata10.es3
}

struct Bench {
    Folder folder;
    World world;
    JsonFileSaveStore* store = nullptr;
    Bench() {
        auto s = std::make_unique<JsonFileSaveStore>(folder.Path());
        store = s.get();
        SaveStore::Install(std::move(s));
        GameBoot::CreateGameDataObject(world);
        FillRun();
    }
};

void BM_FullSaveEveryFileChanged(benchmark::State& state) {
    Bench b;
    int32_t i = 0;
    for (auto _ : state) {
        ChangeEverything(++i);
        SaveManager::SaveAll(SaveManager::SAVE_SLOT::SLOT_00);
        SaveManager::CommonSaveAll();
    }
}
BENCHMARK(BM_FullSaveEveryFileChanged)->Unit(benchmark::kMillisecond);

void BM_FullSaveEveryFileChangedAndFlushed(benchmark::State& state) {
    Bench b;
    int32_t i = 0;
    for (auto _ : state) {
        ChangeEverything(++i);
        SaveManager::SaveAll(SaveManager::SAVE_SLOT::SLOT_00);
        SaveManager::CommonSaveAll();
        b.store->Flush();
    }
}
BENCHMARK(BM_FullSaveEveryFileChangedAndFlushed)->Unit(benchmark::kMillisecond);

// The save at the start of an elevator turn: the clock and a counter moved.
void BM_FullSaveOfATurnAndFlushed(benchmark::State& state) {
    Bench b;
    int32_t i = 0;
    for (auto _ : state) {
        Record<GameData>()->m_nNowTurn = ++i;
        Record<GameData>()->m_BatteryDownCount = i;
        SaveManager::SaveAll(SaveManager::SAVE_SLOT::SLOT_00);
        SaveManager::CommonSaveAll();
        b.store->Flush();
    }
}
BENCHMARK(BM_FullSaveOfATurnAndFlushed)->Unit(benchmark::kMillisecond);

void BM_StartUpLoad(benchmark::State& state) {
    Bench b;
    ChangeEverything(1);
    SaveManager::FullSave();
    b.store->Flush();
    for (auto _ : state) {
        SaveStore::Install(std::make_unique<JsonFileSaveStore>(b.folder.Path()));
        SaveManager::DataInit();
        SaveManager::CommonDataInit();
        SaveManager::LoadAll(SaveManager::SAVE_SLOT::SLOT_00);
        SaveManager::CommonLoadAll();
    }
}
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMillisecond);

}  // namespace
