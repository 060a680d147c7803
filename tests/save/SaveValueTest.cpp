// The typed codecs of the save store: every stored type reads back as it was written, and
// anything a damaged or foreign file may hold in its place falls back to the default.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "SaveTestSupport.h"
#include "definitions/ParamDef.h"
#include "platform/save/SaveStore.h"

namespace {
using TIME = ParamDef::TIME_KIND;
using nlohmann::json;

// A small record, like an inventory entry.
struct Entry {
    // These initial values also matter when loading: in a list of records, a field that is missing
    // from an element keeps the value given here.
    int32_t id = 0;
    bool isLot = false;
    TIME when = TIME::MORNING;
    bool operator==(const Entry&) const = default;
    // The strings passed to the visitor become the keys of the stored object. Renaming one makes
    // the field of an existing save count as missing, so it would load as its default.
    template <class V>
    void VisitFields(V& v) {
        v("id", id);
        v("isLot", isLot);
        v("when", when);
    }
};
// A record holding an array, like the skill screen's filter.
struct Filter {
    TIME joukyou = TIME::NOON;
    // The three cells are only a default and do not fix the length: a stored array of five reads
    // back as five.
    std::vector<bool> isType{true, true, true};
    float weight = 1.0f;
    bool operator==(const Filter&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("joukyou", joukyou);
        v("isType", isType);
        v("weight", weight);
    }
};

class SaveValueTest : public ::testing::Test {
  protected:
    MemorySaveStore store;
    savetest::Reports reports;
    void SetUp() override { reports.Attach(store); }
    static constexpr const char* kFile = "savedata.es3";

    // Callers pass a fallback that differs from the value, since a load that failed and returned
    // the fallback could otherwise pass for a success. They name T explicitly because a braced
    // list gives the compiler nothing to deduce it from.
    template <class T>
    T RoundTrip(const std::string& key, const T& value, const T& fallback) {
        EXPECT_TRUE(SaveValue::Save(store, key, value, kFile));
        return SaveValue::Load<T>(store, key, fallback, kFile);
    }
};

TEST_F(SaveValueTest, EveryStoredTypeReadsBackAsWritten) {
    EXPECT_EQ(RoundTrip<int32_t>("i", INT32_MIN, 0), INT32_MIN);
    EXPECT_EQ(RoundTrip<int32_t>("i2", INT32_MAX, 0), INT32_MAX);
    EXPECT_EQ(RoundTrip<float>("f", 1234.5f, 0.0f), 1234.5f);
    // The largest finite float in the negative direction must still be accepted. Going past it, as
    // -1e39 does in the table of bad values, gives the default.
    EXPECT_EQ(RoundTrip<float>("f2", -std::numeric_limits<float>::max(), 0.0f),
              -std::numeric_limits<float>::max());
    EXPECT_EQ(RoundTrip<bool>("b", true, false), true);
    // The space after \x01 is needed: "e" is a hexadecimal digit, so without the space it would be
    // read as part of the escape.
    const std::string name = "吉澤　\"健\"\\n\t\x01 end";
    EXPECT_EQ(RoundTrip<std::string>("s", name, ""), name);
    EXPECT_EQ(RoundTrip<TIME>("e", TIME::NIGHT, TIME::MORNING), TIME::NIGHT);
    EXPECT_EQ(RoundTrip<std::vector<int32_t>>("vi", {3, -1, 0}, {}),
              (std::vector<int32_t>{3, -1, 0}));
    EXPECT_EQ(RoundTrip<std::vector<bool>>("vb", {true, false, true}, {}),
              (std::vector<bool>{true, false, true}));
    EXPECT_EQ(RoundTrip<std::vector<TIME>>("ve", {TIME::NOON, TIME::MORNING}, {}),
              (std::vector<TIME>{TIME::NOON, TIME::MORNING}));
    EXPECT_EQ(RoundTrip<std::vector<std::string>>("vs", {"a", "", "鹿野"}, {}),
              (std::vector<std::string>{"a", "", "鹿野"}));
    const std::vector<Entry> entries{{1, false, TIME::NOON}, {7, true, TIME::NIGHT}};
    EXPECT_EQ(RoundTrip<std::vector<Entry>>("records", entries, {}), entries);
    const Filter filter{TIME::NIGHT, {false, true, false, true, false}, 0.25f};
    EXPECT_EQ(RoundTrip<Filter>("filter", filter, Filter{}), filter);
    // Sound values must load silently. A report here would mean that a valid value had been
    // treated as damaged.
    EXPECT_TRUE(reports.messages.empty()) << reports.All();

    // A record is stored field by field under the field names.
    const json* j = store.Read(kFile, "filter");
    ASSERT_NE(j, nullptr);
    // NIGHT is stored as 2. The weight 0.25 has an exact binary form, so comparing it with the
    // parsed literal needs no tolerance.
    EXPECT_EQ(*j,
              json::parse(R"({"joukyou":2,"isType":[false,true,false,true,false],"weight":0.25})"));
}

// One stored value of the wrong shape for a type, and what must come back instead: the default.
struct BadValue {
    const char* what;
    const char* stored;
    std::function<bool(SaveStore&)>
        fallsBack;  // loads the key "k" and tells whether the default came back
};

// The type is hidden inside the returned function, so one table can hold cases for different
// types. The fallback is captured by copy because the function runs long after the argument is
// gone.
template <class T>
std::function<bool(SaveStore&)> GivesDefault(T fallback) {
    return [fallback](SaveStore& s) {
        return SaveValue::Load<T>(s, "k", fallback, "savedata.es3") == fallback;
    };
}

TEST_F(SaveValueTest, ValuesOfTheWrongShapeGiveTheDefaultAndAreReportedOnce) {
    // Numbers have to be checked before they are narrowed: 18446744073709551615 cut to 32 bits
    // would become -1 and look valid. TIME ends at NIGHT, which is 2, so 3 is refused. One bad
    // cell spoils the whole list, so [1,"a",3] gives the default {4} and not the two good numbers.
    const BadValue cases[] = {
        {"int from a real", "1.5", GivesDefault<int32_t>(9)},
        {"int from text", R"("3")", GivesDefault<int32_t>(9)},
        {"int from true", "true", GivesDefault<int32_t>(9)},
        {"int above range", "2147483648", GivesDefault<int32_t>(9)},
        {"int below range", "-2147483649", GivesDefault<int32_t>(9)},
        {"int that would wrap", "18446744073709551615", GivesDefault<int32_t>(9)},
        {"int from null", "null", GivesDefault<int32_t>(9)},
        {"float beyond float range", "1e39", GivesDefault<float>(0.5f)},
        {"float below float range", "-1e39", GivesDefault<float>(0.5f)},
        {"float from text", R"("0.5x")", GivesDefault<float>(0.5f)},
        {"float from null (a NaN written by a careless writer)", "null", GivesDefault<float>(0.5f)},
        {"bool from a number", "1", GivesDefault<bool>(true)},
        {"string from a number", "5", GivesDefault<std::string>("name")},
        {"enum below range", "-1", GivesDefault<TIME>(TIME::NOON)},
        {"enum above range", "3", GivesDefault<TIME>(TIME::NOON)},
        {"enum by name", R"("NIGHT")", GivesDefault<TIME>(TIME::NOON)},
        {"list from an object", "{}", GivesDefault<std::vector<int32_t>>({4})},
        {"list with a bad cell", R"([1,"a",3])", GivesDefault<std::vector<int32_t>>({4})},
        {"flags from numbers", "[1,0]", GivesDefault<std::vector<bool>>({true})},
        {"enum list out of range", "[0,1,7]", GivesDefault<std::vector<TIME>>({TIME::NIGHT})},
        {"record from a list", "[]", GivesDefault<Entry>({5, true, TIME::NOON})},
        {"record with a bad field", R"({"id":"x"})", GivesDefault<Entry>({5, true, TIME::NOON})},
        {"record with a bad nested cell", R"({"isType":[true,2]})", GivesDefault<Filter>({})},
        {"list of records with one bad", R"([{"id":1},{"when":9}])",
         GivesDefault<std::vector<Entry>>({})},
    };
    for (const auto& c : cases) {
        // A new store and collector for each case keep the count of reports below to that case
        // alone.
        MemorySaveStore s;
        savetest::Reports r;
        r.Attach(s);
        s.Write("savedata.es3", "k", json::parse(c.stored));
        EXPECT_TRUE(c.fallsBack(s)) << c.what;
        // The repeated load is deliberate: it must give the default again without adding a second
        // report for the same key.
        EXPECT_TRUE(c.fallsBack(s)) << c.what;
        ASSERT_EQ(r.messages.size(), 1u) << c.what << "\n" << r.All();
        EXPECT_NE(r.messages[0].find("savedata.es3: key \"k\""), std::string::npos)
            << r.messages[0];
    }
}

TEST_F(SaveValueTest, AListLongerThanAnySaveOfOursIsRefused) {
    // The limit is inclusive: a list of exactly kMaxListLength loads in full, while one element
    // more gives the empty default instead of a shortened list.
    store.Write(kFile, "big", json(std::vector<int32_t>(SaveValue::kMaxListLength + 1, 1)));
    store.Write(kFile, "edge", json(std::vector<int32_t>(SaveValue::kMaxListLength, 1)));
    EXPECT_TRUE(SaveValue::Load<std::vector<int32_t>>(store, "big", {}, kFile).empty());
    EXPECT_EQ(SaveValue::Load<std::vector<int32_t>>(store, "edge", {}, kFile).size(),
              SaveValue::kMaxListLength);
}

TEST_F(SaveValueTest, NonFiniteNumbersAreNotSavedAndTheKeyKeepsItsValue) {
    ASSERT_TRUE(SaveValue::Save(store, "vol", 0.7f, kFile));
    ASSERT_TRUE(SaveValue::Save(store, "filter", Filter{}, kFile));
    // JSON has no form for NaN or infinity, and the library writes them as null, which would load
    // as a damaged value. Refusing the save keeps the 0.7 stored before.
    EXPECT_FALSE(SaveValue::Save(store, "vol", std::numeric_limits<float>::quiet_NaN(), kFile));
    EXPECT_FALSE(SaveValue::Save(store, "vol", std::numeric_limits<float>::infinity(), kFile));
    // One infinite field refuses the whole record, so the new NIGHT and the empty list are not
    // stored either. The load below must return the earlier Filter{}, and its fallback differs
    // from that so the two cannot be confused.
    EXPECT_FALSE(SaveValue::Save(
        store, "filter", Filter{TIME::NIGHT, {}, -std::numeric_limits<float>::infinity()}, kFile));
    EXPECT_FALSE(SaveValue::Save(store, "list", std::vector<float>{1.0f, std::nanf("")}, kFile));
    EXPECT_EQ(SaveValue::Load<float>(store, "vol", 0.0f, kFile), 0.7f);
    EXPECT_EQ(SaveValue::Load<Filter>(store, "filter", Filter{TIME::MORNING, {}, 3.0f}, kFile),
              Filter{});
    // A refused first save leaves no key behind, not even an empty list.
    EXPECT_FALSE(store.KeyExists(kFile, "list"));
    // "vol" was refused twice but is reported once.
    EXPECT_EQ(reports.messages.size(), 3u) << reports.All();
}

TEST_F(SaveValueTest, ARecordMissingFieldsKeepsTheDefaultsOfThoseFields) {
    store.Write(kFile, "filter", json::parse(R"({"weight":2.0})"));
    // Only the weight is stored, so it becomes 2.0 while NIGHT and the single false cell come from
    // the fallback passed in, not from Filter's own initial values.
    const Filter got =
        SaveValue::Load<Filter>(store, "filter", Filter{TIME::NIGHT, {false}, 1.0f}, kFile);
    EXPECT_EQ(got, (Filter{TIME::NIGHT, {false}, 2.0f}));
    store.Write(kFile, "entries", json::parse(R"([{"id":3},{"isLot":true}])"));
    // List elements have no fallback of their own, so they are filled from Entry's initial values:
    // the second one gets id 0 and MORNING. Missing fields are not damage and nothing is reported.
    EXPECT_EQ(SaveValue::Load<std::vector<Entry>>(store, "entries", {}, kFile),
              (std::vector<Entry>{{3, false, TIME::MORNING}, {0, true, TIME::MORNING}}));
    EXPECT_TRUE(reports.messages.empty()) << reports.All();
}

TEST_F(SaveValueTest, FitLengthPadsShortArraysAndCutsLongOnes) {
    std::vector<int32_t> shortOne{1, 2};
    // The vector is changed in place: existing cells stay at the front and the new ones are zero.
    SaveValue::FitLength(shortOne, 4);
    EXPECT_EQ(shortOne, (std::vector<int32_t>{1, 2, 0, 0}));
    std::vector<bool> longOne(500, true);
    SaveValue::FitLength(longOne, 3);
    EXPECT_EQ(longOne, (std::vector<bool>{true, true, true}));
}

}  // namespace
