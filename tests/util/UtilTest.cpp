/*
 * Checks Util's helpers for chance, text formatting, hints and object lookup. The fixture builds
 * the game-data object in a World, and tests write state through g, call Util and then compare its
 * return value or what it stored back in the same GameData. Chance checks feed chosen values to
 * the world's random source, so the exact boundary can be tested. The hint tests depend on order:
 * state is reset, flags and counters are set, and only then is the hint recomputed and read.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/GameData.h"
#include "platform/engine/World.h"
#include "scenes/GameBoot.h"
#include "util/Util.h"

namespace {
using F = GameData::EVENT_FLAG;
using H = ParamDef::HINT_TEXT_KIND;
using C = CharaDefine::CHARA_KIND;

// The game-data object has to exist in the world before Util::GetGameData is asked for it, hence
// the order in SetUp. The fixture does not own g. Googletest builds a new fixture for each test,
// so flags set in one do not reach the next.
class UtilTest : public ::testing::Test {
  protected:
    World world;
    GameData* g = nullptr;
    void SetUp() override {
        GameBoot::CreateGameDataObject(world);
        g = Util::GetGameData();
    }
};

TEST_F(UtilTest, KakurituBoundsAndDrawsFromZeroToHundred) {
    for (int i = 0; i < 300; ++i) {
        // Draws run from 0 to 100, so a check at 100 cannot fail and one at -1 cannot succeed,
        // whatever is drawn. A range with equal ends returns that one value.
        EXPECT_TRUE(Util::GetKakurituResult(100));
        EXPECT_FALSE(Util::GetKakurituResult(-1));
        EXPECT_EQ(Util::GetRandom(5, 5), 5);
    }
    // A check at P succeeds exactly for draws 0..P.
    world.GetRandom().Feed({30, true, 0});
    EXPECT_TRUE(Util::GetKakurituResult(30));
    world.GetRandom().Feed({31, true, 0});
    EXPECT_FALSE(Util::GetKakurituResult(30));
    world.GetRandom().Feed({100, true, 0});
    // Even 99 can fail, because 100 is a possible draw.
    EXPECT_FALSE(Util::GetKakurituResult(99));
    EXPECT_FALSE(world.GetRandom().TakeError());
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) seen.insert(Util::GetRandom(0, 100));
    // Both ends count, which makes 101 values. With even draws, one value stays unseen in 3000
    // tries with a chance of about (100/101)^3000, roughly 1 in 10^13, so a random failure here is
    // negligible.
    EXPECT_EQ(seen.size(), 101u);
}

TEST_F(UtilTest, DayStringAndTheDreamOffset) {
    struct Case {
        int day;
        GameData::PLAY_STATUS status;
        const char* text;
    };
    // In the dream state day 5 reads "02", three less, while days 2 and 3 keep their own number.
    // In the other state the day is shown as it is, padded to two digits.
    const Case cases[] = {
        {1, GameData::PLAY_STATUS::AFTER_QWAKE, "01"},
        {12, GameData::PLAY_STATUS::AFTER_QWAKE, "12"},
        {9, GameData::PLAY_STATUS::AFTER_QWAKE, "09"},
        {5, GameData::PLAY_STATUS::YUME_NO_NAKA, "02"},
        {2, GameData::PLAY_STATUS::YUME_NO_NAKA, "02"},
        {3, GameData::PLAY_STATUS::YUME_NO_NAKA, "03"},
    };
    for (const auto& c : cases) {
        g->m_nNowDay = c.day;
        g->m_PlayStatus = c.status;
        EXPECT_EQ(Util::GetNowDayStr(), c.text) << c.day;
    }
}

TEST(UtilTextTest, PlayTimeTruncates) {
    // 3599.9 seconds stays at 59 minutes 59 seconds instead of rounding up to an hour.
    EXPECT_EQ(Util::GetPlayTimeText(3599.9f), "プレイ時間：0時間59分59秒");
    // 3909 is 3600 + 5 * 60 + 9. Minutes and seconds are not padded.
    EXPECT_EQ(Util::GetPlayTimeText(3909.0f), "プレイ時間：1時間5分9秒");
    EXPECT_EQ(Util::GetPlayTimeText(0), "プレイ時間：0時間0分0秒");
    // A negative time is shown as zero.
    EXPECT_EQ(Util::GetPlayTimeText(-5), "プレイ時間：0時間0分0秒");
    // Hours go on past 99 and are not turned into days.
    EXPECT_EQ(Util::GetPlayTimeText(360000.5f), "プレイ時間：100時間0分0秒");
}

TEST(UtilTextTest, WhoAnswersADialledNumber) {
    const std::pair<const char*, C> cases[] = {
        {"119", C::BANDO_TUYOSHI},          {"171", C::NUM},
        {"坂東　毅", C::BANDO_TUYOSHI},     {"妹", C::SISTER},
        {"天野　新一", C::AMANO_SHINNICHI}, {"110", C::BANDO_TUYOSHI},
        {"天野新一", C::BANDO_TUYOSHI},     {"", C::BANDO_TUYOSHI},
    };
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(Util::ConvDenwaNumToCharaKind(text), kind) << text;
}

TEST(UtilTextTest, PeopleIconsHaveTwoDigits) {
    EXPECT_EQ(Util::GetPeopleIconSprite(7), "images/people_icon/icon_sonota_chara_07");
    EXPECT_EQ(Util::GetPeopleIconSprite(12), "images/people_icon/icon_sonota_chara_12");
}

TEST_F(UtilTest, HintFollowsTheStoryFlags) {
    struct Case {
        std::vector<F> flags;
        bool signal;
        int deathedCount;
        H hint;
    };
    // The flags that most rows share; a row passes to with() just what it adds to them.
    const std::vector<F> base = {F::SYOKAI_DENWA_CALL, F::DENPA_IN_SYOKAI_119};
    auto with = [&](std::initializer_list<F> more) {
        std::vector<F> v = base;
        v.insert(v.end(), more);
        return v;
    };
    // The rows follow the story forward, so each expected hint must win over those of the earlier
    // steps, whose flags are still set. The second and third rows differ in the signal alone,
    // which decides between waiting for it and calling.
    const Case cases[] = {
        {{}, true, 0, H::DENWA_119_CALL},
        {{F::SYOKAI_DENWA_CALL}, false, 0, H::DENPA_WAIT},
        {{F::SYOKAI_DENWA_CALL}, true, 0, H::DENWA_119_CALL},
        {base, true, 0, H::DENWA_119_CALL_KONKI},
        {with({F::CALL_SYOKAI_119_SUCCESE}), true, 0, H::HINT_171},
        {with({F::CALL_SYOKAI_119_SUCCESE, F::CALL_SUCCESE_171, F::SYOKAI_SISTER_CALL}), true, 0,
         H::SISTER_AMANO_SYOKAI_CALL},
        {with({F::CALL_SYOKAI_119_SUCCESE, F::CALL_SUCCESE_171, F::SYOKAI_SISTER_CALL,
               F::SYOKAI_AMANO_CALL}),
         true, 0, H::ELEVATOR_SERCH},
        {with({F::CALL_SYOKAI_119_SUCCESE, F::CALL_SUCCESE_171, F::SYOKAI_SISTER_CALL,
               F::SYOKAI_AMANO_CALL, F::SYOKAI_HAND_RAIL, F::GET_TESURI}),
         true, 0, H::HAND_RAIL_GET},
        // The sister's advice about Shikano comes before the ceiling work.
        {with({F::CALL_SYOKAI_119_SUCCESE, F::CALL_SUCCESE_171, F::SYOKAI_SISTER_CALL,
               F::SYOKAI_AMANO_CALL, F::SYOKAI_HAND_RAIL, F::GET_TESURI,
               F::ACTION_DOOR_AFTER_TESURI, F::SUCCESE_DOOR_KOJIAKE, F::SHIKANO_KAIWA_2,
               F::SHIKANO_KAIWA_3}),
         true, 0, H::SHIKANO_3_ITAI},
        {with({F::CALL_SYOKAI_119_SUCCESE, F::CALL_SUCCESE_171, F::SYOKAI_SISTER_CALL,
               F::SYOKAI_AMANO_CALL, F::SYOKAI_HAND_RAIL, F::GET_TESURI,
               F::ACTION_DOOR_AFTER_TESURI, F::SUCCESE_DOOR_KOJIAKE, F::SHIKANO_KAIWA_2}),
         true, 0, H::GAREKI_FIND},
        {with({F::CALL_SYOKAI_119_SUCCESE, F::CALL_SUCCESE_171, F::SYOKAI_SISTER_CALL,
               F::SYOKAI_AMANO_CALL, F::SYOKAI_HAND_RAIL, F::GET_TESURI,
               F::ACTION_DOOR_AFTER_TESURI, F::SUCCESE_DOOR_KOJIAKE, F::SHIKANO_KAIWA_2,
               F::TENJOU_ITA_SYOKAI, F::SUCCESE_TENJOU_SAGYOU}),
         true, 0, H::RESQUE_WAIT},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // Clears what the row before set; without it flags would pile up and later rows would pass
        // or fail for the wrong reason.
        g->Init();
        for (F f : c.flags) g->SetEventFlag(f, true);
        g->SetSumahoDenpaOn(c.signal);
        g->m_nShikanoDeathedCount = c.deathedCount;
        Util::UpdateHintText();
        EXPECT_EQ(g->GetHintTextKind(), c.hint) << "case " << i;
    }
}

TEST_F(UtilTest, HintAfterShikanoDiedAndTheCabinOverride) {
    auto lateGame = [&] {
        g->Init();
        // Sets flags by number, so the enum's order matters: renumbering changes which flags this
        // covers.
        for (int f = 0; f <= 57; ++f) g->SetEventFlag(static_cast<F>(f), true);
        g->SetSumahoDenpaOn(true);
        g->SetEventFlag(F::SHIKANO_DEATH_KAIWA, true);
    };
    lateGame();
    g->m_nShikanoDeathedCount = 4;
    Util::UpdateHintText();
    EXPECT_EQ(g->GetHintTextKind(), H::NO_PEOPLE);
    // Five is the threshold: a count of 4 still gives NO_PEOPLE.
    g->m_nShikanoDeathedCount = 5;
    Util::UpdateHintText();
    EXPECT_EQ(g->GetHintTextKind(), H::ZETUBOU);
    g->SetEventFlag(F::BATTERY_DOWM_EVENT, true);
    Util::UpdateHintText();
    EXPECT_EQ(g->GetHintTextKind(), H::LAST_WAIT);

    // The late-game flags are still set, so this shows that the cabin's condition outranks them.
    g->SetRoomCondition(ParamDef::ROOM_CONDITION::FLOOD);
    Util::UpdateHintText();
    EXPECT_EQ(g->GetHintTextKind(), H::FLOOD);
    g->Init();  // even with no flags at all
    g->SetRoomCondition(ParamDef::ROOM_CONDITION::FIRE);
    Util::UpdateHintText();
    EXPECT_EQ(g->GetHintTextKind(), H::KAJI);
}

TEST_F(UtilTest, LookupsFindTaggedObjectsOnly) {
    EXPECT_EQ(Util::GetGameMainObj(), nullptr);
    Object* top = world.CreateObject("GameMain");
    top->SetTag("GameObjTop");
    EXPECT_EQ(Util::GetGameMainObj(), top);
    EXPECT_EQ(Util::GetElevatorObject(), nullptr);
    top->Destroy();
    // The lookup must miss a destroyed object at once, with no Tick in between.
    EXPECT_EQ(Util::GetGameMainObj(), nullptr);
    // A widget whose resource is missing is reported and not created.
    EXPECT_EQ(Util::CreateWidgetObject("prefab/common/NoSuchWidget", "X", true), nullptr);
    EXPECT_FALSE(world.GetErrors().empty());
}
}  // namespace
