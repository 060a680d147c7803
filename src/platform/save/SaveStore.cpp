/*
 * Ties the save store to the current world, sends its problem reports to a single outlet and keeps
 * the in-memory files as one JSON value per file name. Reports of bad values first pass a filter
 * for repeats, then go the same way as storage problems.
 */
#include "platform/save/SaveStore.h"

#include "platform/engine/Diagnostics.h"
#include "platform/engine/World.h"

SaveStore& SaveStore::Get() {
    return World::CurrentPart<SaveStore>(
        "the save store", [](World&) { return std::make_unique<MemorySaveStore>(); });
}

void SaveStore::Install(std::unique_ptr<SaveStore> store) {
    World::InstallPart<SaveStore>("the save store", std::move(store));
}

void SaveStore::Report(const std::string& message) {
    if (reporter_) {
        reporter_(message);
    } else {
        Diagnostics::Print(message);
    }
}

void SaveStore::ReportBadValue(const std::string& file, const std::string& key,
                               const std::string& why) {
    // A bad value is read again at every load; saying so once is enough.
    if (!reportedKeys_.emplace(file, key).second) return;
    Report(file + ": key \"" + key + "\": " + why);
}

void MemorySaveStore::Write(const std::string& file, const std::string& key, nlohmann::json value) {
    files_[file][key] = std::move(value);
}

const nlohmann::json* MemorySaveStore::Read(const std::string& file, const std::string& key) {
    auto f = files_.find(file);
    // The constructor takes any JSON as a file, so one that is not an object counts as having no
    // keys.
    if (f == files_.end() || !f->second.is_object()) return nullptr;
    auto it = f->second.find(key);
    return it == f->second.end() ? nullptr : &*it;
}

// A key holding JSON null does exist: Read returns a pointer to that null, not nullptr.
bool MemorySaveStore::KeyExists(const std::string& file, const std::string& key) {
    return Read(file, key) != nullptr;
}

void MemorySaveStore::DeleteKey(const std::string& file, const std::string& key) {
    auto f = files_.find(file);
    if (f != files_.end() && f->second.is_object()) f->second.erase(key);
}

bool SaveValue::IsStorable(const nlohmann::json& j) {
    // Only floating-point numbers can fail; a single NaN deep inside a list refuses the whole
    // value.
    if (j.is_number_float()) return std::isfinite(j.get<double>());
    if (j.is_array() || j.is_object()) {
        for (const auto& e : j) {
            if (!IsStorable(e)) return false;
        }
    }
    return true;
}
