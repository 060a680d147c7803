#pragma once
// Reading the master tables under assets/data/: one JSON object per file holding a list of
// records. Every fault is written to the caller's error list as
//   "<file>: <record>: <what is wrong>"
// and reading goes on, so one start-up shows every broken record at once. A record reader
// also rejects fields it was not asked for, which catches a misspelt field name.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/debug/EnumNames.h"

class MasterRecordReader {
  public:
    // `where` names the record in messages, for example "record 12 (id 12)".
    MasterRecordReader(const nlohmann::json& record, std::string file, std::string where,
                       std::vector<std::string>& errors);

    // An integer field within min..max; min when missing or bad (and reported).
    int32_t Int(const char* key, int32_t min, int32_t max);
    // A text field that must not be empty.
    std::string Text(const char* key);
    // A list field; nullptr when missing or not a list (reported).
    const nlohmann::json* List(const char* key);
    // An enumeration member written by name. Values in `refused` are reported as faults with
    // `refusedWhy` (a slot kind that means "empty", for instance).
    template <NamedEnum E>
    E Enum(const char* key, std::initializer_list<E> refused = {}, const char* refusedWhy = "") {
        const nlohmann::json* j = Field(key);
        if (j == nullptr) return E{};
        if (!j->is_string()) {
            Fail(key, "must be a member name in quotes");
            return E{};
        }
        const auto name = j->get<std::string>();
        const auto e = EnumFromName<E>(name);
        if (!e) {
            Fail(key, "unknown name \"" + name + "\"");
            return E{};
        }
        for (E r : refused) {
            if (*e == r) {
                Fail(key, "\"" + name + "\" " + refusedWhy);
                return E{};
            }
        }
        return *e;
    }
    // Reports every field of the record that no read asked for.
    void Finish();
    // A fault of the record as a whole (a rule between fields).
    void Fail(const std::string& what);
    void Fail(const char* key, const std::string& what);
    bool IsOk() const { return ok_; }
    const std::string& GetWhere() const { return where_; }

  private:
    const nlohmann::json& record_;
    std::string file_;
    std::string where_;
    std::vector<std::string>& errors_;
    std::set<std::string> asked_;
    bool ok_ = true;

    const nlohmann::json* Field(const char* key);
};

class MasterTableReader {
  public:
    MasterTableReader(std::string file, std::vector<std::string>& errors)
        : file_(std::move(file)), errors_(errors) {}

    // Reads the file's text; false (reported) when it cannot be opened.
    bool ReadFile(std::string& text);
    // Parses the text and returns the list under `listKey` of the root object; nullopt
    // (reported) when the text is not JSON, the root is not an object, the list is missing, or
    // the root has other members.
    std::optional<nlohmann::json> ParseList(const std::string& text, const char* listKey);

    // Checks that the record at `index` carries id == index: reports a duplicate or an
    // out-of-order id. `seen` collects the ids met so far.
    bool CheckIdAtIndex(MasterRecordReader& r, int32_t id, size_t index, std::set<int32_t>& seen);

    void Fail(const std::string& what);
    const std::string& GetFile() const { return file_; }
    std::vector<std::string>& GetErrors() { return errors_; }

  private:
    std::string file_;
    std::vector<std::string>& errors_;
};
