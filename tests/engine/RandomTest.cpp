/*
 * Checks that the random source repeats for equal seeds, keeps to its ranges, and serves values
 * queued with Feed before its own, recording an error when a fed value does not suit the draw.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/engine/Random.h"

TEST(RandomTest, SameSeedSameStream) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.RangeInt(0, 1000);
        EXPECT_EQ(x, b.RangeInt(0, 1000));
        differs = differs || x != c.RangeInt(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntegerRangeCoversBothEndsAndNothingElse) {
    Random r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 5000; ++i) ++seen[r.RangeInt(-2, 3)];
    // The upper bound is excluded: -2 to 3 gives -2, -1, 0, 1 and 2.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.begin()->first, -2);
    EXPECT_EQ(seen.rbegin()->first, 2);
    EXPECT_EQ(r.RangeInt(5, 5), 5);
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(r.RangeInt(5, 1), 5);
}

TEST(RandomTest, FedDrawsComeFirstAndAreCheckedAgainstTheRange) {
    Random r(1);
    r.Feed({3, true, 10});
    r.Feed({0.25, false, 11});
    r.Feed({7, true, 12});
    EXPECT_EQ(r.RangeInt(0, 5), 3);
    EXPECT_FLOAT_EQ(r.RangeFloat(0, 1), 0.25f);
    EXPECT_FALSE(r.TakeError());
    const int x = r.RangeInt(0, 5);  // 7 does not fit 0..4
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 5);
    auto e = r.TakeError();
    ASSERT_TRUE(e);
    EXPECT_NE(e->find("0..4"), std::string::npos) << *e;
    // The third number fed with the bad value. Taking the error clears it.
    EXPECT_EQ(r.LastErrorLine(), 12);
    EXPECT_FALSE(r.TakeError());
}

TEST(RandomTest, RealFedToAnIntegerDrawIsAnError) {
    Random r(1);
    r.Feed({2.5, false, 3});
    r.RangeInt(0, 10);
    EXPECT_TRUE(r.TakeError());
}
