#include "platform/save/SaveStore.h"

#include <iostream>

namespace {
std::unique_ptr<SaveStore>& Installed() {
    static std::unique_ptr<SaveStore> store = std::make_unique<MemorySaveStore>();
    return store;
}
}  // namespace

SaveStore& SaveStore::Get() { return *Installed(); }

void SaveStore::Install(std::unique_ptr<SaveStore> store) {
    if (store) Installed() = std::move(store);
}

void SaveStore::ReportBadValue(const std::string& file, const std::string& key, const std::string& why) {
    std::cerr << "shindo7: " << file << ": key \"" << key << "\": " << why << "; using the default\n";
}

void MemorySaveStore::Write(const std::string& file, const std::string& key, nlohmann::json value) {
    files_[file][key] = std::move(value);
}

const nlohmann::json* MemorySaveStore::Read(const std::string& file, const std::string& key) {
    auto f = files_.find(file);
    if (f == files_.end() || !f->second.is_object()) return nullptr;
    auto it = f->second.find(key);
    return it == f->second.end() ? nullptr : &*it;
}

bool MemorySaveStore::KeyExists(const std::string& file, const std::string& key) {
    return Read(file, key) != nullptr;
}

void MemorySaveStore::DeleteKey(const std::string& file, const std::string& key) {
    auto f = files_.find(file);
    if (f != files_.end() && f->second.is_object()) f->second.erase(key);
}
