// The kill campaign: a child process plays every kind of save point again and again (the full
// save of a turn start, room, office or result; the settings and read-line save of a novel's end;
// the review count; the volume window) and is killed with SIGKILL at random moments. After every
// kill the save is loaded and must be whole: the run and the settings of one full save together,
// the notebook words and read scenes without holes, nothing a load saw before ever lost.
//
// ./test plays a short campaign; a long one is
//   SHINDO7_KILL_ROUNDS=1000 build/test/shindo7_tests --gtest_filter='SaveKillCampaign.*'
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <thread>

#include "SaveTestSupport.h"
#include "data/EtcSaveData.h"
#include "data/GameData.h"
#include "data/SaveManager.h"
#include "data/SettingData.h"
#include "data/TetyouData.h"
#include "novel/ZnNovelReadedData.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "scenes/GameBoot.h"
#include "sound/SoundManager.h"

namespace {
using SLOT = SaveManager::SAVE_SLOT;
using ST = SoundManager::SOUCE_TYPE;

template <class T>
T* Record() {
    return World::Current()->FindWithTag("GameData")->GetComponent<T>();
}

// What a load finds, each part by the number of the step that last saved it.
struct Loaded {
    int32_t run = 0;  // the run: day, work progress and the office's marker agree (-1 when not)
    int32_t settings = 0;  // the review count; the words must be those of that step
    int32_t words = 0;     // notebook words 1..words, -1 when there is a hole
    int32_t read = 0;      // read scenes 1..read, -1 when there is a hole
    int32_t volume = 0;    // the music volume, in millionths
};

// The notebook words of step i: 1..k for a k that changes with every step and stays within the
// words the story hands out (a load refuses any other), none before the first step.
int32_t WordsOfStep(int32_t i) {
    return i > 0 ? i % WordMasterData::WORD_ID_LAST + 1 : 0;
}

// The office's progress marker of step i (the way in's saves carry it, in the default file with
// the settings).
int32_t OfficeMarkerOfStep(int32_t i) {
    return i % EnumCount<EtcSaveData::OFFICE_SAVE>();
}

// 1..n in order, or -1.
int32_t CountRun(const std::vector<int32_t>& v) {
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] != static_cast<int32_t>(i) + 1) return -1;
    }
    return static_cast<int32_t>(v.size());
}

Loaded Load() {
    Loaded l;
    if (SaveManager::IsExistSaveGameData(SLOT::SLOT_00)) {
        SaveManager::LoadAll(SLOT::SLOT_00);
        const GameData* g = Record<GameData>();
        const auto marker = static_cast<int32_t>(Record<EtcSaveData>()->GetOfficeSave());
        l.run = g->m_nNowDay == g->m_nSagyouSintyoku && marker == OfficeMarkerOfStep(g->m_nNowDay)
                    ? g->m_nNowDay
                    : -1;
    }
    if (SaveManager::IsExistSaveSettingData()) SaveManager::CommonLoadAll();
    l.settings = Record<SettingData>()->GetReviewCount();
    l.words = CountRun(Record<SettingData>()->m_wordGetData);
    l.read = CountRun(Record<ZnNovelReadedData>()->m_readedLabels);
    if (SoundManager* s = SoundManager::Get()) {
        l.volume = static_cast<int32_t>(std::lround(s->GetVolume(ST::BGM) * 1e6));
    }
    return l;
}

// The child: continues from the save on disk, then for step i changes every record to show i
// and passes one save point of a random kind, telling the parent after each. Never returns.
[[noreturn]] void SaveForever(const std::string& dir, int out, uint32_t seed) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::fcntl(out, F_SETFL, O_NONBLOCK);
    World world;
    auto store = std::make_unique<JsonFileSaveStore>(dir);
    store->SetReporter([](const std::string&) {});
    SaveStore::Install(std::move(store));
    GameBoot::RegisterComponents();
    GameBoot::CreateGameDataObject(world);
    const Loaded l = Load();
    int32_t i = std::max({l.run, l.settings, l.read, l.volume / 1000, 0});
    std::mt19937 rng(seed);
    const char byte = 1;
    (void)!::write(out, &byte, 1);
    for (int32_t n = 0; n < 1000000; ++n) {
        ++i;
        GameData* g = Record<GameData>();
        g->m_nNowDay = i;          // savedata.es3
        g->m_nSagyouSintyoku = i;  // savedata10.es3, next to two settings keys
        Record<EtcSaveData>()->SetOfficeSave(
            static_cast<EtcSaveData::OFFICE_SAVE>(OfficeMarkerOfStep(i)));  // SaveFile.es3
        SettingData* s = Record<SettingData>();
        s->SetReviewCount(i);  // savedata8.es3
        // The words of step i, and the read scenes up to i, whatever was loaded.
        s->m_wordGetData.clear();
        for (int32_t w = 1; w <= WordsOfStep(i); ++w) s->m_wordGetData.push_back(w);
        auto& read = Record<ZnNovelReadedData>()->m_readedLabels;
        while (static_cast<int32_t>(read.size()) < i)
            read.push_back(static_cast<int32_t>(read.size()) + 1);
        SoundManager* sound = SoundManager::Get();
        if (sound == nullptr) ::_exit(4);
        sound->SetVolume(ST::BGM, static_cast<float>(i) * 1000.0f / 1e6f);
        switch (rng() % 4) {
            case 0:
                SaveManager::FullSave();
                break;  // the room, the office, a turn start, the ending's stories, the result
            case 1:
                SaveManager::CommonSaveAll();
                break;  // a novel's end, a settings window
            case 2:
                SaveManager::SaveSettingData();
                break;  // the review request
            default:
                sound->SaveVolume();
                break;  // the volume window
        }
        (void)!::write(out, &byte, 1);
    }
    ::_exit(3);
}

int32_t Rounds() {
    const char* env = std::getenv("SHINDO7_KILL_ROUNDS");
    const int32_t n = env != nullptr ? std::atoi(env) : 0;
    return n > 0 ? n : 120;
}

TEST(SaveKillCampaign, EveryKindOfSavePointLoadsWholeAfterAKill) {
    savetest::TempDir dir("/dev/shm");
    std::mt19937 rng(19950117);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    const int32_t rounds = Rounds();
    Loaded last;
    int32_t cutShort = 0;
    for (int32_t round = 0; round < rounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const uint32_t seed = static_cast<uint32_t>(rng());
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            SaveForever(dir.Path(), fds[1], seed);
        }
        ::close(fds[1]);
        char byte = 0;
        ASSERT_EQ(::read(fds[0], &byte, 1), 1) << "the child died before saving";
        ASSERT_EQ(::read(fds[0], &byte, 1), 1) << "the child died before finishing a save";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << status;
        ::close(fds[0]);

        World world;
        auto store = std::make_unique<JsonFileSaveStore>(dir.Path());
        savetest::Reports reports;
        reports.Attach(*store);
        SaveStore::Install(std::move(store));
        GameBoot::RegisterComponents();
        GameBoot::CreateGameDataObject(world);
        ASSERT_NE(SoundManager::Get(), nullptr);
        const Loaded got = Load();
        SCOPED_TRACE("round " + std::to_string(round) + "\n" + reports.All());
        ASSERT_NE(got.run, -1) << "the run's files come from different saves";
        ASSERT_NE(got.words, -1) << "a notebook word is missing from the middle";
        ASSERT_NE(got.read, -1) << "a read scene is missing from the middle";
        // Every settings save writes the words with the review count; a full save writes the run
        // with the settings, so the run is never newer than the settings.
        ASSERT_EQ(got.words, WordsOfStep(got.settings))
            << "the words and the review count come from different saves";
        ASSERT_LE(got.run, got.settings)
            << "a full save was loaded with the settings of an older one";
        ASSERT_GE(got.read, last.read) << "read scenes were lost";
        ASSERT_GE(got.settings, last.settings) << "settings or notebook words were lost";
        ASSERT_GE(got.run, last.run) << "an older run came back";
        ASSERT_GE(got.volume, last.volume) << "an older volume came back";
        EXPECT_FALSE(reports.AnyContains("not readable")) << reports.All();
        EXPECT_FALSE(reports.AnyContains("no whole save")) << reports.All();
        if (reports.AnyContains("not whole")) ++cutShort;
        last = got;
    }
    EXPECT_GE(last.settings, rounds);
    std::cout << "[ saves  ] " << rounds << " kills during save points, every load whole; "
              << last.settings << " steps saved, " << cutShort << " kills inside a commit\n";
}

}  // namespace
