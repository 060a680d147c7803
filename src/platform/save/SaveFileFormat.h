#pragma once
// The text of one save file on disk. A file written by the game is a JSON object:
//
//   {"shindo7_save":2,"file":"savedata2.es3","generation":12,
//    "files":{"SaveFile.es3":12,"savedata.es3":11,...},"sum":"9f0c...","keys":{...}}
//
// "keys" holds the values; "file" names the file, so a copy under another name is not taken for
// it. "sum" is a checksum of the file's name, generation, file list and keys: a bit flipped on
// the disk inside a value makes the copy unreadable, so the loader falls back to the save before
// it instead of handing the game a changed value. Files of format 1 (written before the sum
// existed) have none and still load. "generation" numbers the save (one commit of the store) that
// wrote the file, and "files" lists the generation of every file that belongs to that same save, so
// a loader can tell whether all files of a save are on disk. A plain JSON object without the
// "shindo7_save" mark is read as keys alone (generation 0), so a hand-made file still loads.
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

struct SaveFileVersion {
    bool managed = false;    // carries a generation and the list of its save's files
    int64_t generation = 0;  // 0 for a plain file
    std::map<std::string, int64_t> files;
    nlohmann::json keys = nlohmann::json::object();
};

namespace SaveFileFormat {

inline constexpr int32_t kFormatVersion = 2;
// The oldest format still read: the same fields without "sum".
inline constexpr int32_t kOldestFormatVersion = 1;
// Our files are a few kilobytes; anything this large is not a save of ours.
inline constexpr size_t kMaxFileBytes = size_t{8} << 20;
// Deeper than any value the game stores (a list of records holding arrays is four levels).
inline constexpr int32_t kMaxDepth = 64;
// Generations stay exact in a JSON number.
inline constexpr int64_t kMaxGeneration = int64_t{1} << 52;

// Names the store accepts: letters, digits, '_' and '-', then ".es3"; nothing that could leave
// the data folder or collide with the store's own ".bak" and ".tmp" companions.
bool IsValidFileName(std::string_view name);

// Reads the text of the file `fileName`. False with the reason for anything that is not a save
// file of that name; nothing is thrown.
bool Parse(std::string_view text, const std::string& fileName, SaveFileVersion& out,
           std::string& reason);

// The keys as compact JSON. Text that is not valid UTF-8 (a name typed on a broken input method)
// is stored with replacement characters instead of failing the whole save.
std::string DumpKeys(const nlohmann::json& keys);

// The checksum "sum" of a managed file (16 hex digits).
std::string Checksum(const std::string& fileName, int64_t generation,
                     const std::map<std::string, int64_t>& files, const std::string& keysText);

// The whole file for a managed version whose keys were already dumped by DumpKeys.
std::string Compose(const std::string& fileName, int64_t generation,
                    const std::map<std::string, int64_t>& files, const std::string& keysText);

}  // namespace SaveFileFormat
