#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Utf8.h"

namespace {

// Walking text a character at a time: whole characters, and one byte for anything broken, so a
// walk over any bytes ends.
TEST(Utf8Test, CharLengthsWalkWholeCharactersAndStepOverBrokenBytes) {
    const struct {
        const char* name;
        std::string text;
        std::vector<size_t> lengths;
    } cases[] = {
        {"ASCII", "ab", {1, 1}},
        {"kana and an emoji", "あ\xF0\x9F\x98\x80", {3, 4}},
        {"a stray continuation byte",
         "\x80"
         "a",
         {1, 1}},
        {"cut short at the end", "a\xE3\x81", {1, 1, 1}},
    };
    for (const auto& c : cases) {
        std::vector<size_t> got;
        for (size_t i = 0; i < c.text.size(); i += got.back())
            got.push_back(Utf8::CharLength(c.text, i));
        EXPECT_EQ(got, c.lengths) << c.name;
    }
}

TEST(Utf8Test, DecodingGivesReplacementForBrokenSequencesAndGoesOn) {
    const std::string text =
        "あ\xE3\x28"
        "b\xF0\x9F\x98\x80";
    std::vector<uint32_t> cps;
    for (size_t i = 0; i < text.size();) cps.push_back(Utf8::Next(text, i));
    EXPECT_EQ(cps, (std::vector<uint32_t>{0x3042, 0xFFFD, '(', 'b', 0x1F600}));
}

TEST(Utf8Test, StrictCheckRefusesOverlongSurrogatesAndCutShortText) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"震度7", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xC0\xAF", false},          // an overlong "/"
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xE3\x81", false},          // cut short
        {"\x80", false},              // a stray continuation byte
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::IsValid(c.text), c.valid) << c.text;
}

}  // namespace
