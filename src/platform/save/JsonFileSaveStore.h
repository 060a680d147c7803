#pragma once
// The save store of the real game: every named file is a JSON file in the game's data folder,
// held in memory as one document per file that every writer shares, and written out by Commit.
//
// A commit is one save. It numbers itself with a new generation and writes each changed file
// as "<name>.tmp" (flushed to the disk), moves the file it replaces to "<name>.bak" when that
// file belongs to the last whole save, and renames the new one into place. Every file names the
// generations of all files of its save, so at start-up the store picks the newest save whose
// files are all on disk; a save cut short by a crash or a kill is never mixed with the one
// before it. A file that cannot be read is reported once and read as empty.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/save/SaveFileFormat.h"
#include "platform/save/SaveStore.h"

class JsonFileSaveStore : public SaveStore {
public:
    // The folder is created (with its parents) at the first commit if it does not exist.
    explicit JsonFileSaveStore(std::string directory);

    void Write(const std::string& file, const std::string& key, nlohmann::json value) override;
    const nlohmann::json* Read(const std::string& file, const std::string& key) override;
    bool KeyExists(const std::string& file, const std::string& key) override;
    void DeleteKey(const std::string& file, const std::string& key) override;
    bool Commit() override;

    const std::string& GetDirectory() const { return directory_; }
    // The generation of the save now in memory: the one loaded, or the last committed.
    int64_t GetGeneration();
    // The keys of a file as they are in memory (an empty object for a file that has none).
    const nlohmann::json& GetDocument(const std::string& file);

    // Called with a running number between the file operations of a commit. Tests stop a commit
    // there to see what a crash at that moment leaves behind.
    void SetStepHook(std::function<void(int32_t step)> hook) { stepHook_ = std::move(hook); }
    // Called after every successful commit: the browser build copies its files to lasting
    // storage there.
    void SetAfterCommit(std::function<void()> hook) { afterCommit_ = std::move(hook); }

    // The data folder of the desktop game: $XDG_DATA_HOME/shindo7, else ~/.local/share/shindo7.
    // Empty when neither variable is set to an absolute path.
    static std::string DefaultDataDirectory();

private:
    struct FileState {
        // Where the copy of this file that belongs to the last whole save lies.
        enum class REF_AT : int32_t { NONE = 0, PRIMARY = 1, BACKUP = 2 };
        nlohmann::json keys = nlohmann::json::object();
        std::string committedText;  // DumpKeys of that copy; empty when unknown
        int64_t primaryGen = -1;    // generation at "<name>", -1 when missing or unreadable
        int64_t backupGen = -1;     // generation at "<name>.bak"
        int64_t refGen = -1;        // generation of that copy
        REF_AT refAt = REF_AT::NONE;
        bool dirty = false;
    };

    std::string directory_;
    std::map<std::string, FileState> files_;
    bool loaded_ = false;
    int64_t generation_ = 0;  // of the save in memory
    int64_t maxSeenGen_ = 0;  // the highest generation ever seen on disk, whole or not
    int32_t step_ = 0;
    bool failureReported_ = false;  // a failing disk is reported once until a commit succeeds
    std::function<void(int32_t)> stepHook_;
    std::function<void()> afterCommit_;

    void EnsureLoaded();
    void LoadFromDisk();
    FileState* FindFile(const std::string& file);
    FileState* FileForWrite(const std::string& file);
    std::string PathOf(const std::string& name) const;
    void Step();
};
