/*
 * Reads a table file, picks out its one list and takes each record apart field by field, turning
 * faults into StoryTableError. ReadFile returns the parsed document, List a reference into it, and
 * a StoryRecordReader holds a reference to one element, so the document must outlive both. The
 * typed getters go through Take, which notes the field in read_. Finish compares that set with the
 * record, so it has to run after the last getter.
 */
#include "data/StoryTableReader.h"

#include <fstream>
#include <sstream>

nlohmann::json StoryTableReader::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw StoryTableError(path + ": cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        throw StoryTableError(path + ": not valid JSON: " + e.what());
    }
}

const nlohmann::json& StoryTableReader::List(const nlohmann::json& doc, const std::string& file,
                                             const std::string& key) {
    if (!doc.is_object()) throw StoryTableError(file + ": the top level must be an object");
    auto it = doc.find(key);
    if (it == doc.end()) throw StoryTableError(file + ": missing list \"" + key + "\"");
    if (!it->is_array()) throw StoryTableError(file + ": \"" + key + "\" must be a list");
    if (it->empty()) throw StoryTableError(file + ": \"" + key + "\" is empty");
    // A second top-level key is refused even when the wanted list is fine, so a file holds exactly
    // one field.
    for (auto f = doc.begin(); f != doc.end(); ++f) {
        if (f.key() != key)
            throw StoryTableError(file + ": unknown top-level field \"" + f.key() + "\"");
    }
    return *it;
}

void StoryTableReader::Fail(const std::string& file, const std::string& where,
                            const std::string& message) {
    throw StoryTableError(file + ": " + where + ": " + message);
}

StoryRecordReader::StoryRecordReader(const nlohmann::json& record, std::string file,
                                     std::string list, size_t index)
    : record_(record), file_(std::move(file)), list_(std::move(list)), index_(index) {
    // The members are set before this body runs, so the message can already name the list and
    // position; the id is still unknown.
    if (!record_.is_object()) Fail("a record must be an object");
}

std::string StoryRecordReader::Where() const {
    std::string w = list_ + "[" + std::to_string(index_) + "]";
    // INT32_MIN stands for "no id read yet": the fourth word is "word[3]" at first and "word[3]
    // (id 3)" after SetId(3).
    if (id_ != INT32_MIN) w += " (id " + std::to_string(id_) + ")";
    return w;
}

void StoryRecordReader::Fail(const std::string& message) const {
    StoryTableReader::Fail(file_, Where(), message);
}

const nlohmann::json& StoryRecordReader::Take(const char* key) {
    auto it = record_.find(key);
    if (it == record_.end()) Fail(std::string("missing field \"") + key + "\"");
    // Finish knows a field only through this set, so a getter that bypassed Take would have its
    // field rejected as unknown.
    read_.insert(key);
    return *it;
}

int32_t StoryRecordReader::Int(const char* key) {
    const nlohmann::json& j = Take(key);
    if (!j.is_number_integer()) Fail(std::string("field \"") + key + "\" must be an integer");
    // Fetched as 64 bits so that 2147483648 is reported as out of range instead of being cut down
    // to a negative number.
    const int64_t v = j.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) Fail(std::string("field \"") + key + "\" is out of range");
    return static_cast<int32_t>(v);
}

int32_t StoryRecordReader::IntInRange(const char* key, int32_t lo, int32_t hi) {
    const int32_t v = Int(key);
    if (v < lo || v > hi) {
        Fail(std::string("field \"") + key + "\" is " + std::to_string(v) + ", outside " +
             std::to_string(lo) + ".." + std::to_string(hi));
    }
    return v;
}

std::string StoryRecordReader::Text(const char* key) {
    const nlohmann::json& j = Take(key);
    if (!j.is_string()) Fail(std::string("field \"") + key + "\" must be a text");
    std::string s = j.get<std::string>();
    if (s.empty()) Fail(std::string("field \"") + key + "\" is empty");
    return s;
}

void StoryRecordReader::Finish() const {
    for (auto it = record_.begin(); it != record_.end(); ++it) {
        if (!read_.count(it.key())) Fail("unknown field \"" + it.key() + "\"");
    }
}
