#pragma once
// Reads a clip's length from its file header, without decoding it: WAV from its "fmt " and
// "data" chunks, Ogg Vorbis and Ogg Opus from the identification header and the last page's
// granule position. Broken or foreign files give nullopt, never a crash.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace AudioClipInfo {
std::optional<double> WavLengthSeconds(std::string_view bytes);
std::optional<double> OggLengthSeconds(std::string_view bytes);
// By the file's contents (the extension is not trusted); nullopt when unreadable or unknown.
std::optional<double> FileLengthSeconds(const std::string& path);
}  // namespace AudioClipInfo
