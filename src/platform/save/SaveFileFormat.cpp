/*
 * Turns one save file between its JSON text and its parts: the keys, the save's generation and the
 * list of all files with their generations. Compose and Parse mirror each other, and both take the
 * checksum over the same name, generation, list and DumpKeys text, so a change to any of these on
 * one side makes Parse refuse what Compose wrote. Parse goes from cheap checks on the raw text to
 * checks on single fields and ends with the checksum. The functions keep no state between calls.
 */
#include "platform/save/SaveFileFormat.h"

namespace {

// The deepest nesting of arrays and objects in a JSON text, without parsing it: the parser
// itself copes with any depth, but copying and writing a value back recurse, so a file nested
// a million levels deep must be turned away before it becomes a value.
bool DepthWithin(std::string_view text, int32_t limit) {
    int32_t depth = 0;
    // Brackets inside strings do not nest, so "[[[" as a value counts for nothing, and an escaped
    // quote must not end the string. Unbalanced closers can take the depth below zero, but the
    // parser refuses such text afterwards.
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // A depth equal to the limit still passes: with a limit of 2, "[[1]]" is accepted and
            // "[[[" stops at the third bracket.
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Leaves out untouched on failure and refuses fractions, even 3.0. Unsigned values are compared
// before the cast, because one above the int64_t range would turn negative.
bool ReadGeneration(const nlohmann::json& j, int64_t& out) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(SaveFileFormat::kMaxGeneration)) return false;
        out = static_cast<int64_t>(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<int64_t>();
    if (v < 0 || v > SaveFileFormat::kMaxGeneration) return false;
    out = v;
    return true;
}

}  // namespace

// The stem needs at least one character and may hold no dot or slash, so a name cannot lead out of
// the folder, and "a.es3.tmp" or "a.es3.bak" is never a valid name itself.
bool SaveFileFormat::IsValidFileName(std::string_view name) {
    constexpr std::string_view kExt = ".es3";
    if (name.size() <= kExt.size() || name.size() > 64) return false;
    if (name.substr(name.size() - kExt.size()) != kExt) return false;
    for (const char c : name.substr(0, name.size() - kExt.size())) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool SaveFileFormat::Parse(std::string_view text, const std::string& fileName, SaveFileVersion& out,
                           std::string& reason) {
    if (text.size() > kMaxFileBytes) {
        reason = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    if (!DepthWithin(text, kMaxDepth)) {
        reason = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        reason = std::string("not readable JSON (") + e.what() + ")";
        return false;
    }
    if (!root.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    // Filled apart from out, which therefore changes only when the whole text has been accepted.
    SaveFileVersion v;
    const auto mark = root.find("shindo7_save");
    if (mark == root.end()) {
        // Without the mark the whole object is taken as the keys, with no generation, file list or
        // checksum to test.
        v.keys = std::move(root);
        out = std::move(v);
        return true;
    }
    if (!mark->is_number_integer() || mark->get<int64_t>() < kOldestFormatVersion ||
        mark->get<int64_t>() > kFormatVersion) {
        reason = "written in an unknown save format";
        return false;
    }
    const int64_t format = mark->get<int64_t>();
    v.managed = true;
    const auto self = root.find("file");
    if (self == root.end() || !self->is_string() || self->get<std::string>() != fileName) {
        reason = "written as another file (field \"file\" does not name " + fileName + ")";
        return false;
    }
    const auto gen = root.find("generation");
    if (gen == root.end() || !ReadGeneration(*gen, v.generation) || v.generation < 1) {
        reason = "field \"generation\" is missing or not a generation number";
        return false;
    }
    const auto files = root.find("files");
    if (files == root.end() || !files->is_object()) {
        reason = "field \"files\" is missing or not an object";
        return false;
    }
    for (const auto& [name, g] : files->items()) {
        int64_t fileGen = 0;
        // Other files may be older than this save but not newer: at generation 7 an entry of 4
        // passes and 8 fails. Zero is allowed here, though not as the file's own generation.
        if (!IsValidFileName(name) || !ReadGeneration(g, fileGen) || fileGen > v.generation) {
            reason = "field \"files\" has a bad entry \"" + name + "\"";
            return false;
        }
        v.files[name] = fileGen;
    }
    const auto listed = v.files.find(fileName);
    if (listed == v.files.end() || listed->second != v.generation) {
        reason = "field \"files\" does not list " + fileName + " at generation " +
                 std::to_string(v.generation);
        return false;
    }
    const auto keys = root.find("keys");
    if (keys == root.end() || !keys->is_object()) {
        reason = "field \"keys\" is missing or not an object";
        return false;
    }
    // Files marked with a format below 2 are accepted without a checksum.
    if (format >= 2) {
        // The sum is over the keys as the store writes them, so it does not depend on how the
        // text is spaced; values read back from JSON dump to the same text they were written as.
        const auto sum = root.find("sum");
        if (sum == root.end() || !sum->is_string()) {
            reason = "field \"sum\" is missing";
            return false;
        }
        if (sum->get<std::string>() != Checksum(fileName, v.generation, v.files, DumpKeys(*keys))) {
            reason = "damaged (its checksum does not match its contents)";
            return false;
        }
    }
    // Must come after the checksum, which still reads the keys from root.
    v.keys = std::move(*keys);
    out = std::move(v);
    return true;
}

std::string SaveFileFormat::Checksum(const std::string& fileName, int64_t generation,
                                     const std::map<std::string, int64_t>& files,
                                     const std::string& keysText) {
    // 64-bit FNV-1a: any single flipped bit changes it; it guards against damage, not forgery.
    uint64_t h = 14695981039346656037ull;
    // Ending each part with a separator keeps "a1" then "2" from giving the same sum as "a" then
    // "12".
    auto mix = [&h](std::string_view text) {
        for (const char c : text) {
            // The cast keeps bytes above 127 from being sign-extended where char is signed, which
            // would give another sum there.
            h ^= static_cast<uint8_t>(c);
            h *= 1099511628211ull;
        }
        h ^= 0xff;  // a separator no text byte of ours can be mistaken for
        h *= 1099511628211ull;
    };
    mix(fileName);
    mix(std::to_string(generation));
    // The map yields names in sorted order, so the sum does not depend on the order in which they
    // were added.
    for (const auto& [name, g] : files) {
        mix(name);
        mix(std::to_string(g));
    }
    mix(keysText);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the right, lowest four bits first, and keeps leading zeros: 0x2f ends in "2f"
    // after fourteen zeros.
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<size_t>(i)] = kHex[h & 0xf];
    return out;
}

std::string SaveFileFormat::DumpKeys(const nlohmann::json& keys) {
    // Invalid UTF-8 is replaced instead of throwing, so one bad string cannot stop a save.
    return keys.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The keys text goes in verbatim and unchecked, so it must be an object as DumpKeys writes it. The
// list must hold fileName at this generation, or Parse will refuse the result.
std::string SaveFileFormat::Compose(const std::string& fileName, int64_t generation,
                                    const std::map<std::string, int64_t>& files,
                                    const std::string& keysText) {
    nlohmann::json fileList = nlohmann::json::object();
    for (const auto& [name, g] : files) fileList[name] = g;
    std::string text = "{\"shindo7_save\":" + std::to_string(kFormatVersion) +
                       ",\"file\":" + nlohmann::json(fileName).dump() +
                       ",\"generation\":" + std::to_string(generation) +
                       ",\"files\":" + fileList.dump() + ",\"sum\":\"" +
                       Checksum(fileName, generation, files, keysText) + "\",\"keys\":";
    text += keysText;
    text += "}\n";
    return text;
}
