/*
 * Works out a clip's length in seconds by arithmetic on raw header bytes. The file is read whole
 * into memory and tried as WAV, then as Ogg; a parser gives up with nullopt when a signature or a
 * needed field does not fit. The byte readers check no bounds, so the parsers compare offsets with
 * the buffer size before reading.
 */
#include "platform/audio/AudioClipInfo.h"

#include <fstream>
#include <sstream>

namespace {
// Little-endian, whatever the host's byte order. The step through unsigned char keeps bytes of
// 0x80 and above from sign-extending into the higher bits.
uint32_t U32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 (static_cast<unsigned char>(b[at + 1]) << 8));
}
uint64_t U64(std::string_view b, size_t at) {
    return static_cast<uint64_t>(U32(b, at)) | (static_cast<uint64_t>(U32(b, at + 4)) << 32);
}
}  // namespace

namespace AudioClipInfo {

std::optional<double> WavLengthSeconds(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    uint32_t byteRate = 0;
    bool haveFmt = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        // Held in 64 bits so that adding a huge claimed size to the body offset cannot wrap and
        // send the walk backwards.
        const uint64_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            byteRate = U32(b, body + 8);
            haveFmt = U16(b, body + 2) > 0;  // channels
        } else if (id == "data") {
            // The byte rate comes from the format chunk, so a data chunk that precedes it cannot
            // be measured.
            if (!haveFmt || byteRate == 0) return std::nullopt;
            // A header that claims more data than the file holds is cut to what is there.
            const uint64_t available = b.size() - body;
            const uint64_t dataSize = size < available ? size : available;
            // For example, 352800 data bytes at 176400 bytes a second give 2.0 seconds.
            return static_cast<double>(dataSize) / static_cast<double>(byteRate);
        }
        // Chunks are padded to an even size.
        const uint64_t next = static_cast<uint64_t>(body) + size + (size & 1);
        if (next > b.size()) break;
        at = static_cast<size_t>(next);
    }
    return std::nullopt;
}

std::optional<double> OggLengthSeconds(std::string_view b) {
    // First page: 27-byte header, the segment table, then the identification packet.
    if (b.size() < 28 || b.substr(0, 4) != "OggS") return std::nullopt;
    const uint32_t serial = U32(b, 14);
    const size_t segments = static_cast<unsigned char>(b[26]);
    // The header's last byte counts the segment table's entries, one byte each: with one segment
    // the packet starts at 28.
    const size_t packet = 27 + segments;
    if (packet + 19 > b.size()) return std::nullopt;
    double rate = 0;
    uint64_t preSkip = 0;
    if (b.substr(packet, 7) == std::string_view("\x01vorbis", 7)) {
        if (packet + 16 > b.size()) return std::nullopt;
        rate = U32(b, packet + 12);
    } else if (b.substr(packet, 8) == "OpusHead") {
        rate = 48000;  // Opus granules always count 48 kHz samples
        preSkip = U16(b, packet + 10);
    } else {
        return std::nullopt;
    }
    if (rate <= 0) return std::nullopt;
    // The last page of this stream carries the total sample count.
    for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        if (b.substr(at, 4) == "OggS" && at + 27 <= b.size() && U32(b, at + 14) == serial) {
            const uint64_t granule = U64(b, at + 6);
            if (granule == UINT64_MAX) return std::nullopt;  // no packet ends on that page
            // With Opus, a granule of 96312 and a pre-skip of 312 leave 96000 samples, or 2.0
            // seconds.
            const uint64_t samples = granule > preSkip ? granule - preSkip : 0;
            return static_cast<double>(samples) / rate;
        }
        if (at == 0) break;
    }
    return std::nullopt;
}

std::optional<double> FileLengthSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    if (auto w = WavLengthSeconds(bytes)) return w;
    return OggLengthSeconds(bytes);
}

}  // namespace AudioClipInfo
