// A child process saves the run again and again and is killed (SIGKILL) at random moments; after
// every kill the save on disk must load as one whole save, never a mix of two, and never older
// than one seen before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "SaveTestSupport.h"
#include "data/EtcSaveData.h"
#include "data/GameData.h"
#include "data/SaveManager.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "scenes/GameBoot.h"

namespace {
using SLOT = SaveManager::SAVE_SLOT;
using OFFICE = EtcSaveData::OFFICE_SAVE;

template <class T>
T* Record() {
    return World::Current()->FindWithTag("GameData")->GetComponent<T>();
}

std::string NameOf(int32_t i) {
    return "\"吉澤\\" + std::to_string(i) + "\"　健";
}

// Puts the save number i into every file SaveAll writes, so a load can tell whether its files
// come from one save.
void Stamp(int32_t i) {
    GameData* g = Record<GameData>();
    g->m_nNowDay = i;                                                  // savedata.es3
    g->SetPlayerName(NameOf(i));                                       // savedata.es3
    g->m_TaihuuData.m_TaihuuComeCount = i;                             // savedata2.es3
    g->m_isDaysTitleShow = i % 2 == 1;                                 // savedata7.es3
    g->SetEventFlag(GameData::EVENT_FLAG::DUMMY_07, i % 2 == 1);       // savedata9.es3
    g->m_nSagyouSintyoku = i;                                          // savedata10.es3
    Record<EtcSaveData>()->SetOfficeSave(static_cast<OFFICE>(i % 5));  // SaveFile.es3
}

// The save number the loaded files agree on (0 for no save), or -1 when they disagree.
int32_t LoadedStamp() {
    if (!SaveManager::IsExistSaveGameData(SLOT::SLOT_00)) return 0;
    SaveManager::LoadAll(SLOT::SLOT_00);
    const GameData* g = Record<GameData>();
    const int32_t i = g->m_nNowDay;
    const bool same = g->GetPlayerNameFull() == NameOf(i) &&
                      g->m_TaihuuData.m_TaihuuComeCount == i &&
                      g->m_isDaysTitleShow == (i % 2 == 1) &&
                      g->IsEventFlag(GameData::EVENT_FLAG::DUMMY_07) == (i % 2 == 1) &&
                      g->m_nSagyouSintyoku == i &&
                      Record<EtcSaveData>()->GetOfficeSave() == static_cast<OFFICE>(i % 5);
    return same ? i : -1;
}

// The child: continues from the save on disk and saves forever, telling the parent through the
// pipe when it is ready and after each finished save. Never returns.
[[noreturn]] void SaveForever(const std::string& dir, int out) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::fcntl(out, F_SETFL, O_NONBLOCK);  // a full pipe must not hold the saves back
    World world;
    auto store = std::make_unique<JsonFileSaveStore>(dir);
    store->SetReporter([](const std::string&) {});
    SaveStore::Install(std::move(store));
    GameBoot::CreateGameDataObject(world);
    int32_t i = std::max(0, LoadedStamp());
    const char byte = 1;
    (void)!::write(out, &byte, 1);
    for (int32_t n = 0; n < 1000000; ++n) {
        Stamp(++i);
        SaveManager::SaveAll(SLOT::SLOT_00);
        (void)!::write(out, &byte, 1);
    }
    ::_exit(3);
}

TEST(SaveKillTest, EveryLoadAfterAKillIsOneWholeSave) {
    // A kill never loses what the kernel already holds, so flushing the disk's cache has no part
    // in this test; on a memory file system a save takes a millisecond instead of the disk's
    // flush time, and the kills land all over the commit.
    savetest::TempDir dir("/dev/shm");
    std::mt19937 rng(20110311);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    constexpr int32_t kRounds = 160;
    int32_t last = 0;
    int32_t cutShort = 0;
    for (int32_t round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            SaveForever(dir.Path(), fds[1]);
        }
        ::close(fds[1]);
        char byte = 0;
        ASSERT_EQ(::read(fds[0], &byte, 1), 1) << "the child died before saving";
        // One whole save first: the child's first writes after the fork run slowly (its pages
        // are copied as it touches them), so the kill is meant for the saves after it.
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
        GameBoot::CreateGameDataObject(world);
        const int32_t got = LoadedStamp();
        ASSERT_NE(got, -1) << "round " << round << ": the files come from different saves\n"
                           << reports.All();
        ASSERT_GE(got, last) << "round " << round << ": an older save came back";
        EXPECT_FALSE(reports.AnyContains("not readable")) << reports.All();
        if (reports.AnyContains("not whole")) ++cutShort;
        last = got;
    }
    EXPECT_GE(last, kRounds);
    std::cout << "[ saves  ] " << kRounds << " kills, " << last << " whole saves, " << cutShort
              << " kills between the renames of a commit\n";
}

}  // namespace
