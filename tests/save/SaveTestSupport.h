#pragma once
// Shared by the save tests: a scratch folder that is removed afterwards, whole-file reads and a
// collector for what a store reports.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/save/SaveStore.h"

namespace savetest {

class TempDir {
  public:
    // Under `root` when given (a memory file system, where flushing costs nothing), else in the
    // system's temporary folder.
    explicit TempDir(const std::string& root = "") {
        std::error_code ec;
        const bool useRoot = !root.empty() && std::filesystem::is_directory(root, ec);
        const std::filesystem::path base =
            useRoot ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
        std::string pattern = (base / "shindo7-save-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        if (made != nullptr) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The names in a folder, sorted.
inline std::vector<std::string> ListDir(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Collects the reports of a store instead of printing them.
struct Reports {
    std::vector<std::string> messages;
    void Attach(SaveStore& store) {
        store.SetReporter([this](const std::string& m) { messages.push_back(m); });
    }
    bool AnyContains(const std::string& part) const {
        for (const auto& m : messages) {
            if (m.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::string All() const {
        std::string s;
        for (const auto& m : messages) s += m + "\n";
        return s;
    }
};

// A memory store that notes every commit carrying a slot's keys without the common ones (a run
// without its settings): a full save split in two commits, which a kill between them would leave
// on the disk half done.
class SplitSaveWatch : public MemorySaveStore {
  public:
    int32_t commits = 0;
    std::vector<std::string> split;  // a slot key of each such commit

    void Write(const std::string& file, const std::string& key, nlohmann::json value) override {
        if (key.find("_SLOT_") != std::string::npos && slotKey_.empty()) slotKey_ = key;
        if (key == "m_BrightressNum") common_ = true;
        MemorySaveStore::Write(file, key, std::move(value));
    }
    bool Commit() override {
        if (HoldCommitForGroup()) return true;
        ++commits;
        if (!slotKey_.empty() && !common_) split.push_back(slotKey_);
        slotKey_.clear();
        common_ = false;
        return true;
    }

  private:
    std::string slotKey_;
    bool common_ = false;
};

}  // namespace savetest
