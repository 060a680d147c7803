#pragma once
// UTF-8 for the whole game: walking text a character at a time, decoding it for drawing and
// checking files that must be UTF-8. Broken text never stops a walk: a stray byte counts as one
// character of its own.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Utf8 {

// The length its lead byte announces: 4, 3 or 2, and 1 for ASCII and for a byte that leads
// nothing (a stray continuation byte).
constexpr size_t LeadLength(unsigned char c) {
    return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}
// A byte inside a sequence, never at the start of a character.
constexpr bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
// The bytes of the character at i, never past the end of s (1 for a cut-short sequence).
constexpr size_t CharLength(std::string_view s, size_t i) {
    const size_t len = LeadLength(static_cast<unsigned char>(s[i]));
    return i + len <= s.size() ? len : 1;
}
// The code point at i, and i moved past it. A malformed or cut-short sequence gives U+FFFD and
// moves one byte on, so the text after it still decodes.
uint32_t Next(std::string_view s, size_t& i);
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, nothing cut short.
bool IsValid(std::string_view s);

}  // namespace Utf8
