#pragma once
// The key-value save library: typed values under string keys, in named files or the default
// file. Values are held as JSON; the typed helpers below check every value they read back, so a
// damaged or foreign value falls back to the caller's default instead of reaching the game.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "util/EnumNames.h"

class SaveStore {
public:
    static constexpr const char* kDefaultFile = "SaveFile.es3";
    virtual ~SaveStore() = default;
    virtual void Write(const std::string& file, const std::string& key, nlohmann::json value) = 0;
    // nullptr when the key is not in the file.
    virtual const nlohmann::json* Read(const std::string& file, const std::string& key) = 0;
    virtual bool KeyExists(const std::string& file, const std::string& key) = 0;
    virtual void DeleteKey(const std::string& file, const std::string& key) = 0;
    // Writes whatever is pending to lasting storage (a no-op for memory).
    virtual void Commit() {}
    // A value of the wrong shape was read; the default was used.
    virtual void ReportBadValue(const std::string& file, const std::string& key, const std::string& why);

    // The store the game saves into. Until one is installed, an in-memory store is used.
    static SaveStore& Get();
    static void Install(std::unique_ptr<SaveStore> store);
};

// Keeps everything in memory: the store of tests and of runs without a data folder.
class MemorySaveStore : public SaveStore {
public:
    void Write(const std::string& file, const std::string& key, nlohmann::json value) override;
    const nlohmann::json* Read(const std::string& file, const std::string& key) override;
    bool KeyExists(const std::string& file, const std::string& key) override;
    void DeleteKey(const std::string& file, const std::string& key) override;
    const std::map<std::string, nlohmann::json>& GetFiles() const { return files_; }

private:
    std::map<std::string, nlohmann::json> files_;
};

namespace SaveValue {

template <class T>
struct Codec;

template <>
struct Codec<int32_t> {
    static nlohmann::json Encode(int32_t v) { return v; }
    static bool Decode(const nlohmann::json& j, int32_t& out) {
        if (!j.is_number_integer()) return false;
        const auto v = j.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
};
template <>
struct Codec<float> {
    static nlohmann::json Encode(float v) { return v; }
    static bool Decode(const nlohmann::json& j, float& out) {
        if (!j.is_number()) return false;
        out = j.get<float>();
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
        for (const auto& e : j) {
            if (!e.is_boolean()) return false;
            tmp.push_back(e.get<bool>());
        }
        out = std::move(tmp);
        return true;
    }
};

template <class T>
void Save(SaveStore& store, const std::string& key, const T& value, const std::string& file) {
    store.Write(file, key, Codec<T>::Encode(value));
}

// Reads a value; a missing key gives the default, and so does a value of the wrong shape (which
// is reported).
template <class T>
T Load(SaveStore& store, const std::string& key, const T& defaultValue, const std::string& file) {
    const nlohmann::json* j = store.Read(file, key);
    if (j == nullptr) return defaultValue;
    T out{};
    if (!Codec<T>::Decode(*j, out)) {
        store.ReportBadValue(file, key, "value of the wrong type or out of range");
        return defaultValue;
    }
    return out;
}

// Reads into a field, leaving it unchanged when the key is missing or bad.
template <class T>
void LoadInto(SaveStore& store, const std::string& key, T& field, const std::string& file) {
    field = Load<T>(store, key, field, file);
}

}  // namespace SaveValue
