#pragma once
// Reading the story's master tables (notebook, co-workers, quiz) from their JSON files. Every
// fault is reported with the file and the record at fault: a missing or unknown field, a value of
// the wrong type, an empty text, an unknown enumeration name, ids out of order. The loaders throw
// StoryTableError internally; the boot entry turns it into a message.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/debug/EnumNames.h"

class StoryTableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class StoryTableReader {
  public:
    // The parsed file; throws when it is missing or not JSON.
    static nlohmann::json ReadFile(const std::string& path);
    // The array under `key` of the file's top-level object.
    static const nlohmann::json& List(const nlohmann::json& doc, const std::string& file,
                                      const std::string& key);
    [[noreturn]] static void Fail(const std::string& file, const std::string& where,
                                  const std::string& message);
};

// One record of a table. Each field is read once; Finish() rejects fields nobody read, so a
// misspelt field name is caught instead of silently leaving a default.
class StoryRecordReader {
  public:
    StoryRecordReader(const nlohmann::json& record, std::string file, std::string list,
                      size_t index);

    int32_t Int(const char* key);
    int32_t IntInRange(const char* key, int32_t lo, int32_t hi);
    // A non-empty text.
    std::string Text(const char* key);
    template <NamedEnum E>
    E Enum(const char* key) {
        const nlohmann::json& j = Take(key);
        if (!j.is_string()) Fail(std::string("field \"") + key + "\" must be a name");
        const std::string name = j.get<std::string>();
        auto e = EnumFromName<E>(name);
        if (!e) Fail(std::string("field \"") + key + "\": unknown name \"" + name + "\"");
        return *e;
    }
    void Finish() const;
    // Names the record by its position and, once read, its id.
    void SetId(int32_t id) { id_ = id; }
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& message) const;

  private:
    const nlohmann::json& record_;
    std::string file_, list_;
    size_t index_;
    int32_t id_ = INT32_MIN;
    std::set<std::string> read_;
    const nlohmann::json& Take(const char* key);
};
