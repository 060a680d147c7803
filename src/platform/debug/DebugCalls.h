#pragma once
// The registry behind the runner's `call`, `dump` and `set` commands: debug calls onto the
// game's own operations, named "Class.Operation", and the persistent records by name.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/debug/EnumNames.h"

// A bad argument, a missing record or field, a value out of range: the runner reports it
// with the script line and stops.
class DebugCallError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The arguments of one call, read in the order of the operation's parameters.
class DebugArgs {
  public:
    explicit DebugArgs(std::vector<std::string> args) : args_(std::move(args)) {}
    size_t Remaining() const { return args_.size() - next_; }
    bool HasMore() const { return next_ < args_.size(); }
    int32_t Int();
    float Float();
    bool Bool();
    std::string String();
    // By member name or number.
    template <NamedEnum E>
    E Enum() {
        const std::string a = Take("an enumeration member");
        if (auto e = EnumFromName<E>(a)) return *e;
        int32_t v = -1;
        try {
            v = ParseInt(a);
        } catch (const DebugCallError&) {
        }
        if (v < 0 || v >= EnumCount<E>()) {
            throw DebugCallError("\"" + a + "\" is not a member of the enumeration (0.." +
                                 std::to_string(EnumCount<E>() - 1) + ")");
        }
        return static_cast<E>(v);
    }
    // Fails when arguments are left over.
    void Done() const;

    static int32_t ParseInt(const std::string& text);
    static float ParseFloat(const std::string& text);
    static bool ParseBool(const std::string& text);

  private:
    std::vector<std::string> args_;
    size_t next_ = 0;
    std::string Take(const char* what);
};

class DebugCalls {
  public:
    // The result is printed as JSON on one line; nullopt prints nothing.
    using Call = std::function<std::optional<nlohmann::json>(DebugArgs&)>;
    static void Register(const std::string& name, Call call);
    static const Call* Find(const std::string& name);
    static std::vector<std::string> Names();

  private:
    static std::map<std::string, Call>& Table();
};

// Field access for dump and set, generated from a record's VisitFields.
namespace DebugFields {

template <class T>
nlohmann::json ToJson(const T& v);

struct DumpVisitor {
    nlohmann::json out = nlohmann::json::object();
    template <class T>
    void operator()(const char* name, T& field) {
        out[name] = ToJson(field);
    }
};

// Enumerations by member name, arrays and lists as arrays, small records (anything with a
// VisitFields) as objects.
template <class T>
nlohmann::json ToJson(const T& v) {
    if constexpr (NamedEnum<T>) {
        const auto name = EnumToName(v);
        if (name.empty()) return static_cast<int32_t>(v);
        return std::string(name);
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        nlohmann::json j = nlohmann::json::array();
        for (bool b : v) j.push_back(static_cast<bool>(b));
        return j;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (requires {
                             v.begin();
                             v.end();
                             typename T::value_type;
                         }) {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& e : v) j.push_back(ToJson(e));
        return j;
    } else {
        static_assert(
            requires(T & t, DumpVisitor & d) { t.VisitFields(d); },
            "a record field needs VisitFields to be dumped");
        DumpVisitor d;
        const_cast<T&>(v).VisitFields(d);
        return d.out;
    }
}

// Sets a scalar from its text: integers, reals, true/false, enumeration names or numbers, text.
template <class T>
void FromText(T& out, const std::string& text) {
    if constexpr (NamedEnum<T>) {
        DebugArgs a({text});
        out = a.Enum<T>();
    } else if constexpr (std::is_same_v<T, bool>) {
        out = DebugArgs::ParseBool(text);
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<T>(DebugArgs::ParseInt(text));
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(DebugArgs::ParseFloat(text));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = text;
    } else {
        throw DebugCallError("this field cannot be set from text");
    }
}

struct SetVisitor {
    std::string field;
    std::optional<size_t> index;
    std::string value;
    bool found = false;
    template <class T>
    void operator()(const char* name, T& f) {
        if (field != name) return;
        found = true;
        if constexpr (std::is_same_v<T, std::vector<bool>>) {
            if (!index)
                throw DebugCallError("field " + field + " is an array: give a cell as " + field +
                                     "[i]");
            if (*index >= f.size())
                throw DebugCallError(field + "[" + std::to_string(*index) + "] is past the end");
            bool b = false;
            FromText(b, value);
            f[*index] = b;
        } else if constexpr (requires {
                                 f.begin();
                                 f.end();
                                 f[0];
                                 typename T::value_type;
                             } &&
                             !std::is_same_v<T, std::string>) {
            if (!index)
                throw DebugCallError("field " + field + " is an array: give a cell as " + field +
                                     "[i]");
            if (*index >= f.size())
                throw DebugCallError(field + "[" + std::to_string(*index) + "] is past the end");
            FromText(f[*index], value);
        } else {
            if (index) throw DebugCallError("field " + field + " is not an array");
            FromText(f, value);
        }
    }
};

}  // namespace DebugFields

class DebugRecords {
  public:
    struct Record {
        std::function<std::optional<nlohmann::json>()> dump;  // nullopt when the record is absent
        std::function<void(const std::string& field, std::optional<size_t> index,
                           const std::string& value)>
            set;
    };
    static void Register(const std::string& name, Record record);
    // A record whose fields come from T::VisitFields, found by `get` each time.
    template <class T>
    static void RegisterVisitable(const std::string& name, std::function<T*()> get) {
        Register(name,
                 Record{[get]() -> std::optional<nlohmann::json> {
                            T* t = get();
                            if (t == nullptr) return std::nullopt;
                            DebugFields::DumpVisitor v;
                            t->VisitFields(v);
                            return v.out;
                        },
                        [get, name](const std::string& field, std::optional<size_t> index,
                                    const std::string& value) {
                            T* t = get();
                            if (t == nullptr)
                                throw DebugCallError("record " + name + " does not exist now");
                            DebugFields::SetVisitor v{field, index, value};
                            t->VisitFields(v);
                            if (!v.found)
                                throw DebugCallError("record " + name + " has no field " + field);
                        }});
    }
    static const Record* Find(const std::string& name);
    static std::vector<std::string> Names();

  private:
    static std::map<std::string, Record>& Table();
};

// The runner's `until` conditions that a part of the game adds (`idle`, for instance).
class RunnerConditions {
  public:
    using Condition = std::function<bool()>;
    static void Register(const std::string& name, Condition c);
    static const Condition* Find(const std::string& name);

  private:
    static std::map<std::string, Condition>& Table();
};
