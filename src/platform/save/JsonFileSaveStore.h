#pragma once
// The save store of the real game: every named file is a JSON file in the game's data folder,
// held in memory as one document per file that every writer shares, and written out by Commit.
//
// A commit is one save. It numbers itself with a new generation and writes each changed file
// as "<name>.tmp", moves the file it replaces to "<name>.bak" when that file belongs to the last
// whole save, and renames the new one into place. Every file names the generations of all files
// of its save, so at start-up the store picks the newest save whose files are all on disk; a
// save cut short by a crash or a kill is never mixed with the one before it.
//
// Flush makes the saves so far survive a power cut as well. It is kept out of Commit because a
// flush of the disk's cache costs milliseconds per file; the game flushes at the end of the frame,
// and a commit flushes first whenever it would otherwise remove the newest copy known to be on
// the disk. So a power cut can cost at most the saves since the last flush, never the one
// before them. A file that cannot be read is reported once; the store then loads the newest save
// that is whole without it, or else reads the file as empty.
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
    ~JsonFileSaveStore() override;
    JsonFileSaveStore(const JsonFileSaveStore&) = delete;
    JsonFileSaveStore& operator=(const JsonFileSaveStore&) = delete;

    void Write(const std::string& file, const std::string& key, nlohmann::json value) override;
    const nlohmann::json* Read(const std::string& file, const std::string& key) override;
    bool KeyExists(const std::string& file, const std::string& key) override;
    const nlohmann::json* ReadPrevious(const std::string& file, const std::string& key) override;
    void DeleteKey(const std::string& file, const std::string& key) override;
    bool Commit() override;
    bool Flush() override;
    bool IsFailing() const override { return failureReported_; }
    std::string GetLocation() const override { return directory_; }

    const std::string& GetDirectory() const { return directory_; }
    // The generation of the save now in memory: the one loaded, or the last committed.
    int64_t GetGeneration();
    // The newest generation known to be on the disk itself.
    int64_t GetDurableGeneration() const { return durableGeneration_; }
    // The keys of a file as they are in memory (an empty object for a file that has none).
    const nlohmann::json& GetDocument(const std::string& file);
    // The files written since the last flush, by name; what a power cut could take.
    std::vector<std::string> GetUnflushedFiles() const;

    // What a power cut does to the files written since the last flush: their contents never
    // reach the disk. Tests use it; the files are left empty where they now lie.
    void LoseUnflushedData();

    // Called with a running number between the file operations of a commit. Tests stop a commit
    // there to see what a crash at that moment leaves behind.
    void SetStepHook(std::function<void(int32_t step)> hook) { stepHook_ = std::move(hook); }
    // Called after every successful flush: the browser build copies its files to lasting
    // storage there.
    void SetAfterFlush(std::function<void()> hook) { afterFlush_ = std::move(hook); }

    // The data folder of the desktop game: $XDG_DATA_HOME/shindo7, else ~/.local/share/shindo7.
    // Empty when neither variable is set to an absolute path.
    static std::string DefaultDataDirectory();

  private:
    struct FileState {
        // Where the copy of this file that belongs to the last whole save lies.
        enum class REF_AT : int32_t { NONE = 0, PRIMARY = 1, BACKUP = 2 };
        nlohmann::json keys = nlohmann::json::object();
        // The keys of the older readable copy (the save before the one loaded or last
        // committed); null when there is none.
        nlohmann::json previousKeys;
        std::string committedText;  // DumpKeys of that copy; empty when unknown
        int64_t primaryGen = -1;    // generation at "<name>", -1 when missing or unreadable
        int64_t backupGen = -1;     // generation at "<name>.bak"
        int64_t refGen = -1;        // generation of the copy of the last whole save
        REF_AT refAt = REF_AT::NONE;
        int64_t durableGen =
            -1;  // generation of the copy of the last flushed save; kept until the next flush
        bool dirty = false;
    };
    // A file written by a commit and not yet flushed, kept open so it can be flushed wherever
    // later commits moved it.
    struct Unflushed {
        std::string name;
        int fd = -1;
    };

    std::string directory_;
    std::map<std::string, FileState> files_;
    bool loaded_ = false;
    int64_t generation_ = 0;         // of the save in memory
    int64_t maxSeenGen_ = 0;         // the highest generation ever seen on disk, whole or not
    int64_t durableGeneration_ = 0;  // of the last flushed save
    // After a load the disk may still hold the loaded files only in its cache (the game before
    // was killed right after a save): the first flush after a commit flushes them too.
    bool loadedUnflushed_ = false;
    std::vector<Unflushed> unflushed_;
    int32_t step_ = 0;
    bool failureReported_ = false;  // a failing disk is reported once until a commit succeeds
    std::function<void(int32_t)> stepHook_;
    std::function<void()> afterFlush_;

    void EnsureLoaded();
    void LoadFromDisk();
    FileState* FindFile(const std::string& file);
    FileState* FileForWrite(const std::string& file);
    std::string PathOf(const std::string& name) const;
    void Step();
    bool CommitFailed(const std::string& why);
};
