#pragma once
// The key-value save library: typed values under string keys, in named files or the default
// file. Values are held as JSON; the typed helpers below check every value they read back, so a
// damaged or foreign value falls back to the caller's default instead of reaching the game.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/debug/EnumNames.h"

class SaveStore {
  public:
    static constexpr const char* kDefaultFile = "SaveFile.es3";
    using Reporter = std::function<void(const std::string& message)>;

    virtual ~SaveStore() = default;
    virtual void Write(const std::string& file, const std::string& key, nlohmann::json value) = 0;
    // nullptr when the key is not in the file. The pointer is valid until the next write.
    virtual const nlohmann::json* Read(const std::string& file, const std::string& key) = 0;
    virtual bool KeyExists(const std::string& file, const std::string& key) = 0;
    // The key's value in the save before the one loaded (the copy a damaged or out-of-range
    // value falls back to); nullptr when the store keeps no such save or the key is not in it.
    virtual const nlohmann::json* ReadPrevious(const std::string& file, const std::string& key) {
        (void)file;
        (void)key;
        return nullptr;
    }
    virtual void DeleteKey(const std::string& file, const std::string& key) = 0;
    // Writes whatever is pending to storage as one save (a no-op for memory). A commit is atomic:
    // after a crash or a kill the store loads either all of it or none of it. False when it could
    // not; the pending values are kept and go out with the next commit.
    virtual bool Commit() { return true; }
    // Makes the commits so far survive a power cut too (the disk's cache flushed). The game calls
    // it at the end of every frame; it costs nothing when there is nothing to flush.
    virtual bool Flush() { return true; }
    // Saves are not reaching their place: the last commit failed and none has succeeded since.
    virtual bool IsFailing() const { return false; }
    // Where the saves go, as the player would look for it (empty: they stay in memory).
    virtual std::string GetLocation() const { return {}; }

    // Saves that must land as one save: while a group is open, the commits asked for are held,
    // and the outermost group commits once as it closes, so a kill can never leave a part of
    // the group on the disk without the rest (a full save: the run and the settings together).
    class CommitGroup {
      public:
        explicit CommitGroup(SaveStore& store) : store_(store) { ++store_.groupDepth_; }
        ~CommitGroup() {
            if (--store_.groupDepth_ == 0 && store_.groupPending_) {
                store_.groupPending_ = false;
                store_.Commit();
            }
        }
        CommitGroup(const CommitGroup&) = delete;
        CommitGroup& operator=(const CommitGroup&) = delete;

      private:
        SaveStore& store_;
    };

    // A value of the wrong shape was read (or could not be written); the default was used.
    // Each file and key is reported once per store.
    void ReportBadValue(const std::string& file, const std::string& key, const std::string& why);
    // Problems of the storage itself (damaged files, failed writes). Standard error by default.
    void Report(const std::string& message);
    void SetReporter(Reporter reporter) { reporter_ = std::move(reporter); }

    // The current world's save store (it goes with the world). Until one is installed, an
    // in-memory store is used. Both need a world alive.
    static SaveStore& Get();
    static void Install(std::unique_ptr<SaveStore> store);

  protected:
    // For stores whose Commit writes: true when the commit is to wait for the group to close.
    bool HoldCommitForGroup() {
        if (groupDepth_ == 0) return false;
        groupPending_ = true;
        return true;
    }

  private:
    int32_t groupDepth_ = 0;
    bool groupPending_ = false;
    Reporter reporter_;
    std::set<std::pair<std::string, std::string>> reportedKeys_;
};

// Keeps everything in memory: the store of tests and of runs without a data folder.
class MemorySaveStore : public SaveStore {
  public:
    MemorySaveStore() = default;
    // A store holding these files already (a later run of the game on what an earlier one
    // saved).
    explicit MemorySaveStore(std::map<std::string, nlohmann::json> files)
        : files_(std::move(files)) {}
    void Write(const std::string& file, const std::string& key, nlohmann::json value) override;
    const nlohmann::json* Read(const std::string& file, const std::string& key) override;
    bool KeyExists(const std::string& file, const std::string& key) override;
    void DeleteKey(const std::string& file, const std::string& key) override;
    const std::map<std::string, nlohmann::json>& GetFiles() const { return files_; }

  private:
    std::map<std::string, nlohmann::json> files_;
};

namespace SaveValue {

// Every stored type has a codec: Encode gives its JSON, Decode gives false for a stored value
// of the wrong shape or range (and leaves `out` alone then).
template <class T>
struct Codec;

template <>
struct Codec<int32_t> {
    static nlohmann::json Encode(int32_t v) { return v; }
    static bool Decode(const nlohmann::json& j, int32_t& out) {
        // Positive numbers parse as unsigned; a huge one must not wrap round to a small value.
        if (j.is_number_unsigned()) {
            const auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(INT32_MAX)) return false;
            out = static_cast<int32_t>(v);
            return true;
        }
        if (!j.is_number_integer()) return false;
        const auto v = j.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
};
template <>
struct Codec<float> {
    // JSON has no infinity or NaN, and a game value never needs one: Save refuses them and a
    // number beyond a float's range is not read back.
    static nlohmann::json Encode(float v) { return v; }
    static bool Decode(const nlohmann::json& j, float& out) {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        if (!std::isfinite(d) ||
            std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }
};
template <>
struct Codec<bool> {
    static nlohmann::json Encode(bool v) { return v; }
    static bool Decode(const nlohmann::json& j, bool& out) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
};
template <>
struct Codec<std::string> {
    static nlohmann::json Encode(const std::string& v) { return v; }
    static bool Decode(const nlohmann::json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
};
// Enumerations are stored as their number and must be one of the enumeration's members.
template <NamedEnum E>
struct Codec<E> {
    static nlohmann::json Encode(E v) { return static_cast<int32_t>(v); }
    static bool Decode(const nlohmann::json& j, E& out) {
        int32_t v = 0;
        if (!Codec<int32_t>::Decode(j, v) || v < 0 || v >= EnumCount<E>()) return false;
        out = static_cast<E>(v);
        return true;
    }
};
// Arrays and lists; a list longer than this is not a save of ours.
inline constexpr size_t kMaxListLength = 100000;
template <class T>
struct Codec<std::vector<T>> {
    static nlohmann::json Encode(const std::vector<T>& v) {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& e : v) j.push_back(Codec<T>::Encode(e));
        return j;
    }
    static bool Decode(const nlohmann::json& j, std::vector<T>& out) {
        if (!j.is_array() || j.size() > kMaxListLength) return false;
        std::vector<T> tmp;
        tmp.reserve(j.size());
        for (const auto& e : j) {
            T v{};
            if (!Codec<T>::Decode(e, v)) return false;
            tmp.push_back(std::move(v));
        }
        out = std::move(tmp);
        return true;
    }
};
// vector<bool> is not a container of bool&, so it gets its own codec.
template <>
struct Codec<std::vector<bool>> {
    static nlohmann::json Encode(const std::vector<bool>& v) {
        nlohmann::json j = nlohmann::json::array();
        for (bool b : v) j.push_back(b);
        return j;
    }
    static bool Decode(const nlohmann::json& j, std::vector<bool>& out) {
        if (!j.is_array() || j.size() > kMaxListLength) return false;
        std::vector<bool> tmp;
        tmp.reserve(j.size());
        for (const auto& e : j) {
            if (!e.is_boolean()) return false;
            tmp.push_back(e.get<bool>());
        }
        out = std::move(tmp);
        return true;
    }
};

// False for JSON holding an infinite or NaN number, which a JSON file cannot hold (it would
// be written as null and read back as a damaged value).
bool IsStorable(const nlohmann::json& j);

namespace detail {
struct RecordEncoder {
    nlohmann::json out = nlohmann::json::object();
    template <class F>
    void operator()(const char* name, F& field) {
        out[name] = Codec<F>::Encode(field);
    }
};
struct RecordDecoder {
    const nlohmann::json& in;
    bool ok = true;
    template <class F>
    void operator()(const char* name, F& field) {
        const auto it = in.find(name);
        if (it == in.end()) return;  // a field added since the save keeps its default
        if (!Codec<F>::Decode(*it, field)) ok = false;
    }
};
}  // namespace detail

// Small records (a struct with VisitFields) are stored as an object of their fields, each with
// its own codec, so a record may hold arrays or lists.
template <class T>
requires(std::is_class_v<T>&& requires(T& t, detail::RecordEncoder& e) {
    t.VisitFields(e);
}) struct Codec<T> {
    static nlohmann::json Encode(const T& v) {
        detail::RecordEncoder e;
        const_cast<T&>(v).VisitFields(e);
        return std::move(e.out);
    }
    static bool Decode(const nlohmann::json& j, T& out) {
        if (!j.is_object()) return false;
        T tmp = out;
        detail::RecordDecoder d{j};
        tmp.VisitFields(d);
        if (!d.ok) return false;
        out = std::move(tmp);
        return true;
    }
};

// Stores a value. A value that cannot be stored (a non-finite number) is refused and reported;
// the key keeps what it held.
template <class T>
bool Save(SaveStore& store, const std::string& key, const T& value, const std::string& file) {
    nlohmann::json j = Codec<T>::Encode(value);
    if (!IsStorable(j)) {
        store.ReportBadValue(file, key, "not a finite number; not saved");
        return false;
    }
    store.Write(file, key, std::move(j));
    return true;
}

// Reads a value; a missing key gives the default. A value of the wrong shape, or one that
// `valid` refuses (a day of -3, a negative play time), takes the value of the save before when
// that one is sound, else the default, and is reported either way. A record missing some of its
// fields keeps the default's values for them. `decode` reads the JSON into a T (false for the
// wrong shape); records saved in a shape of their own bring theirs.
template <class T, class Decode, class Valid>
T LoadWith(SaveStore& store, const std::string& key, const T& defaultValue, const std::string& file,
           Decode&& decode, Valid&& valid) {
    const nlohmann::json* j = store.Read(file, key);
    if (j == nullptr) return defaultValue;
    T out = defaultValue;
    if (decode(*j, out) && valid(out)) return out;
    if (const nlohmann::json* prev = store.ReadPrevious(file, key)) {
        T before = defaultValue;
        if (decode(*prev, before) && valid(before)) {
            store.ReportBadValue(file, key,
                                 "value of the wrong type or out of range; using the value of "
                                 "the save before");
            return before;
        }
    }
    store.ReportBadValue(file, key, "value of the wrong type or out of range; using the default");
    return defaultValue;
}
template <class T, class Valid>
T Load(SaveStore& store, const std::string& key, const T& defaultValue, const std::string& file,
       Valid&& valid) {
    return LoadWith(store, key, defaultValue, file, Codec<T>::Decode, std::forward<Valid>(valid));
}
template <class T>
T Load(SaveStore& store, const std::string& key, const T& defaultValue, const std::string& file) {
    return Load(store, key, defaultValue, file, [](const T&) { return true; });
}

// Reads into a field, leaving it unchanged when the key is missing or bad.
template <class T>
void LoadInto(SaveStore& store, const std::string& key, T& field, const std::string& file) {
    field = Load<T>(store, key, field, file);
}
template <class T, class Valid>
void LoadInto(SaveStore& store, const std::string& key, T& field, const std::string& file,
              Valid&& valid) {
    field = Load<T>(store, key, field, file, std::forward<Valid>(valid));
}

// A check that needs other fields loaded first (a parameter against a maximum that the level
// sets): `field`, loaded from `key`, is checked again, and when `valid` refuses it, it takes the
// save before's value if that passes, else `fallback`; reported either way. `why` says what was
// wrong.
template <class T, class Valid>
void Recheck(SaveStore& store, const std::string& key, const std::string& file, T& field,
             const T& fallback, Valid&& valid, const std::string& why) {
    if (valid(field)) return;
    T before = fallback;
    const nlohmann::json* prev = store.ReadPrevious(file, key);
    if (prev != nullptr && Codec<T>::Decode(*prev, before) && valid(before)) {
        store.ReportBadValue(file, key, why + "; using the value of the save before");
        field = std::move(before);
    } else {
        store.ReportBadValue(file, key, why + "; using the default");
        field = fallback;
    }
}

// The checks stored numbers are loaded with: a number within lo..hi, and a list each of whose
// cells passes a check.
template <class T>
constexpr auto InRange(T lo, T hi) {
    return [lo, hi](const T& v) { return v >= lo && v <= hi; };
}
template <class Cell>
constexpr auto Each(Cell cell) {
    return [cell](const auto& list) {
        for (const auto& v : list) {
            if (!cell(v)) return false;
        }
        return true;
    };
}

// An id of a master table (a list of entries with an `id`); without a table (a bare test world)
// any id from 0 up.
template <class List>
auto IdOf(const List& table) {
    return [&table](int32_t id) {
        if (id < 0) return false;
        if (table.empty()) return true;
        for (const auto& e : table) {
            if (e.id == id) return true;
        }
        return false;
    };
}

// A stored array indexed by an enumeration must have exactly the enumeration's length before the
// game indexes it: a short one is padded with value-initialised cells, a long one is cut.
template <class T>
void FitLength(std::vector<T>& v, size_t n) {
    if (v.size() != n) v.resize(n);
}

}  // namespace SaveValue
