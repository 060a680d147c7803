#include "data/MasterTableReader.h"

#include <fstream>
#include <limits>
#include <sstream>

// Keeps references to the record and the error list, so both must outlive the reader.
MasterRecordReader::MasterRecordReader(const nlohmann::json& record, std::string file,
                                       std::string where, std::vector<std::string>& errors)
    : record_(record), file_(std::move(file)), where_(std::move(where)), errors_(errors) {
    if (!record_.is_object()) Fail("must be an object of named fields");
}

const nlohmann::json* MasterRecordReader::Field(const char* key) {
    // Noted before any check, so a field with a bad value is not reported by Finish as unknown
    // too.
    asked_.insert(key);
    // Silent, because the constructor has already reported this; otherwise every read would add
    // another line.
    if (!record_.is_object()) return nullptr;
    const auto it = record_.find(key);
    if (it == record_.end()) {
        Fail(key, "missing");
        return nullptr;
    }
    return &*it;
}

// A bad field gives min, which is also a legal value; only IsOk tells the two apart.
int32_t MasterRecordReader::Int(const char* key, int32_t min, int32_t max) {
    const nlohmann::json* j = Field(key);
    if (j == nullptr) return min;
    // A number written as 3.0 is parsed as floating point and is refused here.
    if (!j->is_number_integer()) {
        Fail(key, "must be a whole number");
        return min;
    }
    // Read wide first, so that a huge number is reported instead of wrapping.
    const auto v =
        j->is_number_unsigned() &&
                j->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
            ? std::numeric_limits<int64_t>::max()
            : j->get<int64_t>();
    // 4294967297 is stopped here, where the cast below would turn it into 1. 10000000000000000000
    // was clamped above, so its message shows 9223372036854775807.
    if (v < min || v > max) {
        Fail(key,
             std::to_string(v) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
        return min;
    }
    return static_cast<int32_t>(v);
}

std::string MasterRecordReader::Text(const char* key) {
    const nlohmann::json* j = Field(key);
    if (j == nullptr) return {};
    if (!j->is_string()) {
        Fail(key, "must be a text in quotes");
        return {};
    }
    auto s = j->get<std::string>();
    if (s.empty()) Fail(key, "must not be empty");
    return s;
}

const nlohmann::json* MasterRecordReader::List(const char* key) {
    const nlohmann::json* j = Field(key);
    if (j == nullptr) return nullptr;
    if (!j->is_array()) {
        Fail(key, "must be a list");
        return nullptr;
    }
    return j;
}

// Call it after the last read, since a field not yet asked for counts as unknown.
void MasterRecordReader::Finish() {
    if (!record_.is_object()) return;
    for (const auto& [k, v] : record_.items()) {
        if (!asked_.count(k)) Fail("unknown field \"" + k + "\"");
    }
}

void MasterRecordReader::Fail(const std::string& what) {
    ok_ = false;
    errors_.push_back(file_ + ": " + where_ + ": " + what);
}

// Goes through the other overload, so ok_ and the message prefix are set in one place.
void MasterRecordReader::Fail(const char* key, const std::string& what) {
    Fail(std::string("field \"") + key + "\": " + what);
}

bool MasterTableReader::ReadFile(std::string& text) {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Fail("cannot be opened");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty text and true; ParseList then reports it as invalid JSON.
    text = ss.str();
    return true;
}

std::optional<nlohmann::json> MasterTableReader::ParseList(const std::string& text,
                                                           const char* listKey) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        Fail(std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
    if (!root.is_object()) {
        Fail(std::string("the file must be an object holding the list \"") + listKey + "\"");
        return std::nullopt;
    }
    // Remembered instead of returning at once, so that several unknown members and a missing list
    // are reported together.
    bool ok = true;
    for (const auto& [k, v] : root.items()) {
        if (k != listKey) {
            Fail("unknown member \"" + k + "\"");
            ok = false;
        }
    }
    const auto it = root.find(listKey);
    if (it == root.end() || !it->is_array()) {
        Fail(std::string("the list \"") + listKey + "\" is missing");
        return std::nullopt;
    }
    if (!ok) return std::nullopt;
    // root is local, so the list is moved out rather than copied.
    return std::move(*it);
}

bool MasterTableReader::CheckIdAtIndex(MasterRecordReader& r, int32_t id, size_t index,
                                       std::set<int32_t>& seen) {
    // The id is recorded even when it is out of order. For ids 0, 1, 1 the third is a duplicate;
    // for 0, 2 the second is out of order. One record gets only one of the two messages.
    const bool duplicate = !seen.insert(id).second;
    if (duplicate) {
        r.Fail("field \"id\": duplicate id " + std::to_string(id));
        return false;
    }
    // Both sides are widened to signed 64 bits, because comparing with size_t directly would turn
    // an id of -1 into a huge positive number.
    if (static_cast<int64_t>(id) != static_cast<int64_t>(index)) {
        r.Fail("field \"id\": id " + std::to_string(id) + " is out of order (the record at index " +
               std::to_string(index) + " must have id " + std::to_string(index) + ")");
        return false;
    }
    return true;
}

void MasterTableReader::Fail(const std::string& what) {
    errors_.push_back(file_ + ": " + what);
}
