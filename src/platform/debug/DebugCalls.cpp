/*
 * Turns the text arguments of debug commands into typed values and keeps the registries in which
 * calls, records and conditions are looked up by name. The typed readers draw their text from
 * Take, which moves one shared cursor, so an operation must read its arguments in order and call
 * Done last to refuse leftovers. Text that does not parse ends in a DebugCallError.
 */
#include "platform/debug/DebugCalls.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

std::string DebugArgs::Take(const char* what) {
    // Checked before the cursor moves, so a failed read consumes nothing.
    if (next_ >= args_.size()) throw DebugCallError(std::string("missing argument: ") + what);
    return args_[next_++];
}

int32_t DebugArgs::ParseInt(const std::string& text) {
    int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 but leaves p
    // short of the end and is refused. A value beyond 32 bits, such as 3000000000, sets ec
    // instead.
    if (ec != std::errc() || p != end || text.empty())
        throw DebugCallError("\"" + text + "\" is not an integer");
    return v;
}

float DebugArgs::ParseFloat(const std::string& text) {
    // from_chars for floats is locale-free and exact, unlike strtof.
    double v = 0;
    const char* end = text.data() + text.size();
#if defined(__cpp_lib_to_chars)
    auto [p, ec] = std::from_chars(text.data(), end, v);
#else
    // The browser build's C++ library has no from_chars for floats; strtod reads the same under the
    // "C" locale, which the game never changes.
    char* stop = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    v = std::strtod(text.c_str(), &stop);
    const char* p = stop;
    const std::errc ec = errno == ERANGE ? std::errc::result_out_of_range : std::errc();
#endif
    // The finite test is needed because "inf" and "nan" parse without an error.
    if (ec != std::errc() || p != end || text.empty() || !std::isfinite(v)) {
        throw DebugCallError("\"" + text + "\" is not a number");
    }
    return static_cast<float>(v);
}

bool DebugArgs::ParseBool(const std::string& text) {
    if (text == "true" || text == "on" || text == "1") return true;
    if (text == "false" || text == "off" || text == "0") return false;
    throw DebugCallError("\"" + text + "\" is not true or false");
}

int32_t DebugArgs::Int() {
    return ParseInt(Take("an integer"));
}
float DebugArgs::Float() {
    return ParseFloat(Take("a number"));
}
bool DebugArgs::Bool() {
    return ParseBool(Take("true or false"));
}
std::string DebugArgs::String() {
    return Take("a text");
}

void DebugArgs::Done() const {
    if (next_ < args_.size()) {
        // next_ counts the arguments already read: three given and two read is reported as 3
        // given, 2 expected.
        throw DebugCallError("too many arguments (" + std::to_string(args_.size()) + " given, " +
                             std::to_string(next_) + " expected)");
    }
}

std::map<std::string, DebugCalls::Call>& DebugCalls::Table() {
    // Built on first use, so registering from another file's static initialiser works whatever the
    // initialisation order.
    static std::map<std::string, Call> table;
    return table;
}

void DebugCalls::Register(const std::string& name, Call call) {
    // A second registration under the same name replaces the first.
    Table()[name] = std::move(call);
}

const DebugCalls::Call* DebugCalls::Find(const std::string& name) {
    auto it = Table().find(name);
    // The pointer stays valid while other names are added, because map entries do not move.
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> DebugCalls::Names() {
    std::vector<std::string> out;
    for (const auto& [k, v] : Table()) out.push_back(k);
    return out;
}

std::map<std::string, DebugRecords::Record>& DebugRecords::Table() {
    static std::map<std::string, Record> table;
    return table;
}

void DebugRecords::Register(const std::string& name, Record record) {
    Table()[name] = std::move(record);
}

const DebugRecords::Record* DebugRecords::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> DebugRecords::Names() {
    std::vector<std::string> out;
    for (const auto& [k, v] : Table()) out.push_back(k);
    return out;
}

std::map<std::string, RunnerConditions::Condition>& RunnerConditions::Table() {
    static std::map<std::string, Condition> table;
    return table;
}

void RunnerConditions::Register(const std::string& name, Condition c) {
    Table()[name] = std::move(c);
}

const RunnerConditions::Condition* RunnerConditions::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}
