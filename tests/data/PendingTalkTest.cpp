// The one rule for the conversations the story holds the player to: which one is pending when
// several are, and what each refuses with.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "data/GameData.h"
#include "data/PendingTalk.h"
#include "definitions/WordStrings.h"
#include "platform/engine/World.h"
#include "scenes/GameBoot.h"
#include "util/Util.h"

namespace {
using F = GameData::EVENT_FLAG;
using K = PendingTalk::KIND;
using L = PendingTalk::LOCK_LINE;

// Each test builds its own world and game data object, so flags raised in one test never reach
// another. The assertion in SetUp stops a test before it can use a null g.
class PendingTalkTest : public ::testing::Test {
  protected:
    World world;
    GameData* g = nullptr;
    void SetUp() override {
        GameBoot::CreateGameDataObject(world);
        g = Util::GetGameData();
        ASSERT_NE(g, nullptr);
    }
};

// Every row starts from the same untouched flags, so rows can be added or moved freely. The fire
// rows show how a story line advances: KAJI_START alone gives KAJI_START, Shikano's talk plus the
// sprinkler flag gives KAJI_SPRINKLER, and KAJI_END on top gives nothing.
TEST_F(PendingTalkTest, TheFirstPendingConversationWinsAndNamesItsLine) {
    struct Case {
        const char* name;
        std::vector<F> flags;
        PendingTalk::STATE state;
        K kind;
        L line;
    };
    // The second pair of braces is the state passed beside the flags. Its second value marks the
    // dream: the same YUME_NO_NAKA_SHIKANO_KAIWA flag gives DREAM_TALKED with it and no row
    // without it.
    const Case cases[] = {
        {"nothing waits", {}, {}, K::NONE, L::NONE},
        {"Kakogawa's first call",
         {F::TAIHUU_FLOOD_START},
         {true, false},
         K::KAKOGAWA_SYOKAI_WAIT,
         L::KAKOGAWA_SYOKAI},
        {"Kakogawa talking comes before Shikano's mother",
         {F::MOTHER_DEATH_WAIT_SHIKANO, F::KAKOGAWA_ZATUDAN_START},
         {},
         K::KAKOGAWA_ZATUDAN,
         L::KAKOGAWA_ZATUDAN},
        {"Kakogawa leaving in the aftershock",
         {F::KAKOGAWA_RIDATU_QWAKE},
         {},
         K::KAKOGAWA_ZATUDAN,
         L::KAKOGAWA_ZATUDAN},
        {"Kakogawa gone", {F::KAKOGAWA_RIDATU_QWAKE, F::KAKOGAWA_RIDATU}, {}, K::NONE, L::NONE},
        {"the dream before Shikano", {}, {false, true}, K::DREAM_SHIKANO, L::SHIKANO_KAIWA},
        {"the dream after Shikano",
         {F::YUME_NO_NAKA_SHIKANO_KAIWA},
         {false, true},
         K::DREAM_TALKED,
         L::YUME_NO_NAKA},
        {"the dream's talk holds nothing once awake",
         {F::YUME_NO_NAKA_SHIKANO_KAIWA},
         {},
         K::NONE,
         L::NONE},
        {"the flood", {F::TAIHUU_FLOOD_START}, {}, K::TAIHUU_FLOOD, L::TAIHUU_SHIKANO},
        {"the flood talked through, the typhoon over",
         {F::TAIHUU_FLOOD_START, F::TAIHUU_SHIKANO_KAIWA, F::TAIHUU_END},
         {},
         K::TAIHUU_END,
         L::SHIKANO_LATER},
        {"the fire", {F::KAJI_START}, {}, K::KAJI_START, L::SHIKANO_KAIWA},
        {"the sprinkler",
         {F::KAJI_START, F::KAJI_START_SHIKANO_KAIWA, F::KAJI_SPRINKRER_ON},
         {},
         K::KAJI_SPRINKLER,
         L::SHIKANO_LATER},
        {"the fire out",
         {F::KAJI_START, F::KAJI_START_SHIKANO_KAIWA, F::KAJI_SPRINKRER_ON, F::KAJI_END},
         {},
         K::NONE,
         L::NONE},
        {"the mother's death",
         {F::MOTHER_DEATH_WAIT_SHIKANO},
         {},
         K::MOTHER_DEATH,
         L::MOTHER_DEATH},
        {"Shikano's last words", {F::SHIKANO_DEATH_KAIWA}, {}, K::SHIKANO_DEATH, L::SHIKANO_KAIWA},
        {"after the great aftershock",
         {F::QWAKE_AFTER_SHIKANO_KAIWA},
         {},
         K::QWAKE_AFTER,
         L::SHIKANO_KAIWA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A full copy of the flags is put back at the end of the pass. The checks in between are
        // EXPECT, not ASSERT, so a failing row still reaches the restore.
        const std::vector<bool> keep = g->m_eventFlag;
        for (F f : c.flags) g->SetEventFlag(f, true);
        const PendingTalk::ROW* row = PendingTalk::Find(*g, c.state);
        // Find returns null when nothing is pending, which the table writes as NONE for both kind
        // and line.
        EXPECT_EQ(row != nullptr ? row->kind : K::NONE, c.kind);
        EXPECT_EQ(row != nullptr ? row->lockLine : L::NONE, c.line);
        g->m_eventFlag = keep;
    }
}

// The third argument makes Find pass over Kakogawa's own rows, though both his chat flag and the
// first state value ask for him. Other conversations still count, so the fire is found.
TEST_F(PendingTalkTest, KakogawasOwnConversationsLeaveHisIntercomOpen) {
    g->SetEventFlag(F::KAKOGAWA_ZATUDAN_START, true);
    EXPECT_EQ(PendingTalk::Find(*g, {true, false}, true), nullptr);
    g->SetEventFlag(F::KAJI_START, true);
    const PendingTalk::ROW* row = PendingTalk::Find(*g, {true, false}, true);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->kind, K::KAJI_START);
    EXPECT_TRUE(row->playedByShikano);
}

TEST_F(PendingTalkTest, EveryLockLineHasItsText) {
    EXPECT_EQ(PendingTalk::GetLockLineText(L::NONE), "");
    // The loop takes YUME_NO_NAKA as the last line. A line added after it is not checked until
    // this bound moves.
    for (int32_t i = 0; i <= static_cast<int32_t>(L::YUME_NO_NAKA); ++i) {
        EXPECT_FALSE(PendingTalk::GetLockLineText(static_cast<L>(i)).empty()) << i;
    }
    EXPECT_EQ(PendingTalk::GetLockLineText(L::MOTHER_DEATH),
              WordStrings::GetMotherDeathShikanoErrorText());
}
}  // namespace
