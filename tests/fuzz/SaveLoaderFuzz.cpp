// Nothing in a save file can crash the game: a fuzz target for libFuzzer (tests/fuzz/fuzz.sh, run
// by `./test fuzz`, builds and runs it over the real save files as seeds), and a test that feeds it
// those seeds and a fixed series of their mutations in every ordinary test run.
//
// One input is one file's text. It is put under every save file name of the game, loaded the way
// the title loads at start-up, checked, and saved back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "data/EtcSaveData.h"
#include "data/GameData.h"
#include "data/SaveManager.h"
#include "data/SettingData.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "scenes/GameBoot.h"

namespace {

constexpr const char* kSaveFiles[] = {"SaveFile.es3",  "savedata.es3",  "savedata2.es3",
                                      "savedata3.es3", "savedata4.es3", "savedata5.es3",
                                      "savedata6.es3", "savedata7.es3", "savedata8.es3",
                                      "savedata9.es3", "savedata10.es3"};

// A scratch folder for the whole run, on a memory file system when there is one; removed when the
// program ends.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "shindo7-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

const std::string& Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

template <class T>
T* Record() {
    return World::Current()->FindWithTag("GameData")->GetComponent<T>();
}

template <NamedEnum E>
bool InRange(E e) {
    return static_cast<int32_t>(e) >= 0 && static_cast<int32_t>(e) < EnumCount<E>();
}

// What a load must guarantee before the game indexes anything.
bool LoadedStateIsSound() {
    const GameData* g = Record<GameData>();
    const bool arrays = g->m_PlayerParam.size() == 8 && g->m_PlayerAddMaxParam.size() == 8 &&
                        g->m_eventFlag.size() == static_cast<size_t>(GameData::EVENT_FLAG::NUM) &&
                        g->m_ActionEnable.size() == g->m_ActionKakuritu.size() &&
                        g->m_CharaShinraido.size() == g->m_isCharaShinraidoBonus.size();
    const bool enums = InRange(g->m_nNowTime) && InRange(g->m_RoomCondition) &&
                       InRange(g->m_NowScene) && InRange(g->m_gameLevel) &&
                       InRange(g->m_PlayStatus) && InRange(g->m_MainBgmKind);
    const SettingData* s = Record<SettingData>();
    const bool settings = s->m_BrightressNum >= SettingData::BRIGHTNESS_MIN_NUM &&
                          s->m_BrightressNum <= SettingData::BRIGHTNESS_MAX_NUM &&
                          InRange(s->m_skipStatus);
    const EtcSaveData* e = Record<EtcSaveData>();
    return arrays && enums && settings && InRange(e->m_playerInputSave) && InRange(e->m_officeSave);
}

// Loads the bytes as every save file, checks the result, and saves it again. False when a load
// left something the game could trip over.
bool RunOne(std::string_view text) {
    const std::string& dir = Folder();
    if (dir.empty()) return true;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(e.path(), ec);
    for (const char* name : kSaveFiles) {
        std::ofstream(dir + "/" + name, std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    bool sound = true;
    {
        World world;
        auto store = std::make_unique<JsonFileSaveStore>(dir);
        store->SetReporter([](const std::string&) {});
        SaveStore::Install(std::move(store));
        GameBoot::CreateGameDataObject(world);
        SaveManager::DataInit();
        SaveManager::CommonDataInit();
        if (SaveManager::IsExistSaveGameData(SaveManager::SAVE_SLOT::SLOT_00)) {
            SaveManager::LoadAll(SaveManager::SAVE_SLOT::SLOT_00);
        }
        if (SaveManager::IsExistSaveSettingData()) SaveManager::CommonLoadAll();
        sound = LoadedStateIsSound();
        SaveManager::FullSave();
        SaveStore::Get().Flush();
    }
    return sound;
}

}  // namespace

// The libFuzzer entry exists only in the fuzz build: every fuzz target defines it, and the
// test program links them all.
#ifdef SHINDO7_FUZZING
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!RunOne(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
    return 0;
}
#endif

#ifndef SHINDO7_FUZZING
#include <gtest/gtest.h>

namespace {
std::string ReadSeed(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(SaveLoaderFuzz, RealSavesAndAFixedSeriesOfTheirMutationsLoadSoundly) {
    const std::filesystem::path seeds =
        std::filesystem::path(SHINDO7_TEST_FIXTURES) / "saves" / "good";
    std::vector<std::string> texts;
    for (const auto& e : std::filesystem::directory_iterator(seeds))
        texts.push_back(ReadSeed(e.path()));
    ASSERT_GE(texts.size(), 11u) << "the real save files are missing from " << seeds;
    for (const auto& t : texts) EXPECT_TRUE(RunOne(t));
    // A fixed generator, so a failure here repeats exactly.
    uint32_t x = 311;
    auto next = [&x] {
        x = x * 1103515245u + 12345u;
        return (x >> 8) & 0xFFFFFF;
    };
    static const char kBytes[] = "{}[]\",:\\0123456789-.eE truefalsnul\xE3\x80\x80\xFF";
    for (int round = 0; round < 200; ++round) {
        std::string s = texts[next() % texts.size()];
        const int edits = 1 + static_cast<int>(next() % 6);
        for (int k = 0; k < edits && !s.empty(); ++k) {
            const size_t at = next() % s.size();
            switch (next() % 4) {
                case 0:
                    s[at] = kBytes[next() % (sizeof(kBytes) - 1)];
                    break;
                case 1:
                    s.erase(at, 1 + next() % 16);
                    break;
                case 2:
                    s.insert(at, 1, kBytes[next() % (sizeof(kBytes) - 1)]);
                    break;
                default:
                    s.insert(at, s.substr(next() % s.size(), 1 + next() % 40));
                    break;
            }
        }
        ASSERT_TRUE(RunOne(s)) << "mutation round " << round;
    }
}
#endif
