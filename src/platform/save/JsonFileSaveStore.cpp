#include "platform/save/JsonFileSaveStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

namespace {

constexpr std::string_view kBackupExt = ".bak";
constexpr std::string_view kTempExt = ".tmp";

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// The whole file, refusing anything that is not a regular file or is larger than a save can be.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& reason) {
    // Without O_NONBLOCK a pipe or a device named like a save would block the open itself,
    // before fstat could tell what it is; for a regular file the flag changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = "cannot be opened (" + ErrnoText(errno) + ")";
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        reason = "is not a regular file";
        return false;
    }
    if (static_cast<uint64_t>(st.st_size) > SaveFileFormat::kMaxFileBytes) {
        ::close(fd);
        reason = "larger than " + std::to_string(SaveFileFormat::kMaxFileBytes) + " bytes";
        return false;
    }
    out.assign(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = "cannot be read (" + ErrnoText(errno) + ")";
            ::close(fd);
            return false;
        }
        if (n == 0) break;  // shrank while reading
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    ::close(fd);
    return true;
}

// Writes the text to a new file and leaves it open, so that a later flush reaches it wherever it
// has been renamed to by then.
bool WriteFile(const std::string& path, const std::string& text, int& fdOut, std::string& reason) {
    // A fresh file every time: whatever was left under the temporary name (a half-written file, or
    // a pipe that would block the open) is removed, and O_EXCL makes sure the file is our own.
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = "cannot create " + path + " (" + ErrnoText(errno) + ")";
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = "cannot write " + path + " (" + ErrnoText(n < 0 ? errno : EIO) + ")";
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    fdOut = fd;
    return true;
}

// Makes the renames lasting. Some file systems cannot flush a folder (EINVAL); the renames are
// still atomic there.
bool SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

struct Copy {
    bool present = false;
    bool readable = false;
    SaveFileVersion version;
    std::string reason;
};

struct Found {
    Copy primary;
    Copy backup;
    // The copy whose generation is g, primary first.
    const Copy* WithGeneration(int64_t g) const {
        if (primary.readable && primary.version.generation == g) return &primary;
        if (backup.readable && backup.version.generation == g) return &backup;
        return nullptr;
    }
    bool HasDamage() const {
        return (primary.present && !primary.readable) || (backup.present && !backup.readable);
    }
};

}  // namespace

JsonFileSaveStore::JsonFileSaveStore(std::string directory) : directory_(std::move(directory)) {
    if (directory_.empty()) directory_ = ".";
}

JsonFileSaveStore::~JsonFileSaveStore() {
    if (!unflushed_.empty()) Flush();
    for (const Unflushed& u : unflushed_) ::close(u.fd);
}

std::string JsonFileSaveStore::DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/shindo7";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/shindo7";
    return {};
}

std::string JsonFileSaveStore::PathOf(const std::string& name) const {
    return directory_ + "/" + name;
}

void JsonFileSaveStore::Step() {
    ++step_;
    if (stepHook_) stepHook_(step_);
}

void JsonFileSaveStore::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    LoadFromDisk();
}

void JsonFileSaveStore::LoadFromDisk() {
    std::map<std::string, Found> found;
    DIR* dir = ::opendir(directory_.c_str());
    if (dir == nullptr) {
        // A folder that does not exist yet is a fresh installation, not a fault.
        if (errno != ENOENT)
            Report(directory_ + ": cannot list the save folder (" + ErrnoText(errno) + ")");
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (EndsWith(name, kTempExt)) {
            // What a commit cut short left behind; never part of a save.
            if (SaveFileFormat::IsValidFileName(name.substr(0, name.size() - kTempExt.size()))) {
                leftovers.push_back(name);
            }
            continue;
        }
        const bool isBackup = EndsWith(name, kBackupExt);
        const std::string base = isBackup ? name.substr(0, name.size() - kBackupExt.size()) : name;
        if (!SaveFileFormat::IsValidFileName(base)) continue;
        Copy& c = isBackup ? found[base].backup : found[base].primary;
        c.present = true;
        std::string text;
        if (ReadWholeFile(PathOf(name), text, c.reason)) {
            c.readable = SaveFileFormat::Parse(text, base, c.version, c.reason);
        }
    }
    ::closedir(dir);
    for (const auto& name : leftovers) (void)::unlink(PathOf(name).c_str());

    std::set<int64_t, std::greater<>> generations;
    bool anyManaged = false;
    for (const auto& [name, f] : found) {
        for (const Copy* c : {&f.primary, &f.backup}) {
            if (!c->readable || !c->version.managed) continue;
            anyManaged = true;
            generations.insert(c->version.generation);
            maxSeenGen_ = std::max(maxSeenGen_, c->version.generation);
        }
    }
    // The newest generation whose files are all there. First strictly, so a file lost to damage
    // or to a power cut gives way to the whole save before it; then, when no save is whole that
    // way, counting a damaged file as present (it is read as empty).
    std::map<std::string, const Copy*> chosen;
    bool whole = false;
    for (const bool strict : {true, false}) {
        for (const int64_t g : generations) {
            const SaveFileVersion* manifest = nullptr;
            for (const auto& [name, f] : found) {
                if (const Copy* c = f.WithGeneration(g); c != nullptr && c->version.managed) {
                    manifest = &c->version;
                    break;
                }
            }
            if (manifest == nullptr) continue;
            bool complete = true;
            for (const auto& [name, fileGen] : manifest->files) {
                const auto it = found.find(name);
                const bool there =
                    it != found.end() && (it->second.WithGeneration(fileGen) != nullptr ||
                                          (!strict && it->second.HasDamage()));
                if (!there) {
                    complete = false;
                    break;
                }
            }
            if (!complete) continue;
            for (const auto& [name, fileGen] : manifest->files) {
                chosen[name] = found[name].WithGeneration(fileGen);  // nullptr for a damaged file
            }
            generation_ = g;
            whole = true;
            if (g < maxSeenGen_) {
                Report(directory_ + ": the newest save (generation " + std::to_string(maxSeenGen_) +
                       ") is not whole on disk; using the newest whole one (generation " +
                       std::to_string(g) + ")");
            }
            break;
        }
        if (whole) break;
    }
    if (!whole) {
        // No save is whole: hand-made files, or files deleted from a save. Take each file's plain
        // copy if it has one, else its newest.
        if (anyManaged) {
            // Name what is missing from the newest save, so a removed or lost file can be found.
            std::string missing;
            for (const int64_t g : generations) {
                for (const auto& [name, f] : found) {
                    const Copy* c = f.WithGeneration(g);
                    if (c == nullptr || !c->version.managed) continue;
                    for (const auto& [listed, fileGen] : c->version.files) {
                        const auto it = found.find(listed);
                        if (it != found.end() && it->second.WithGeneration(fileGen) != nullptr)
                            continue;
                        const bool damaged = it != found.end() && it->second.HasDamage();
                        missing += (missing.empty() ? "" : ", ") + listed + " of generation " +
                                   std::to_string(fileGen) +
                                   (damaged ? " (damaged)" : " (missing)");
                    }
                    break;
                }
                break;
            }
            Report(directory_ + ": no whole save on disk" +
                   (missing.empty() ? "" : " (the newest lacks " + missing + ")") +
                   "; using the newest readable copy of each file, a mix of saves");
        }
        for (const auto& [name, f] : found) {
            const Copy* best = nullptr;
            for (const Copy* c : {&f.primary, &f.backup}) {
                if (!c->readable) continue;
                if (best == nullptr || (best->version.managed && !c->version.managed) ||
                    (best->version.managed == c->version.managed &&
                     c->version.generation > best->version.generation)) {
                    best = c;
                }
            }
            chosen[name] = best;
            if (best != nullptr) generation_ = std::max(generation_, best->version.generation);
        }
    }

    for (const auto& [name, f] : found) {
        const auto ch = chosen.find(name);
        const Copy* use = ch == chosen.end() ? nullptr : ch->second;
        for (const Copy* c : {&f.primary, &f.backup}) {
            if (!c->present || c->readable) continue;
            const std::string path =
                PathOf(c == &f.primary ? name : name + std::string(kBackupExt));
            const std::string outcome = use == nullptr ? "reading it as empty"
                                        : use == &f.backup
                                            ? "using " + name + std::string(kBackupExt)
                                            : "ignoring it";
            Report(path + ": " + c->reason + "; " + outcome);
        }
        FileState& st = files_[name];
        st.primaryGen = f.primary.readable ? f.primary.version.generation : -1;
        st.backupGen = f.backup.readable ? f.backup.version.generation : -1;
        if (use != nullptr) {
            const Copy* other = use == &f.primary ? &f.backup : &f.primary;
            if (other->readable && other->version.generation < use->version.generation)
                st.previousKeys = other->version.keys;
            st.keys = use->version.keys;
            st.refAt = use == &f.primary ? FileState::REF_AT::PRIMARY : FileState::REF_AT::BACKUP;
            st.refGen = use->version.generation;
            st.durableGen = st.refGen;
            // After a load that found no whole save, the next commit writes every file again,
            // so from then on the files make one whole save.
            st.committedText = whole ? SaveFileFormat::DumpKeys(st.keys) : std::string();
            st.dirty = !whole;
        }
    }
    durableGeneration_ = generation_;
    loadedUnflushed_ = !found.empty();
}

JsonFileSaveStore::FileState* JsonFileSaveStore::FindFile(const std::string& file) {
    EnsureLoaded();
    const auto it = files_.find(file);
    return it == files_.end() ? nullptr : &it->second;
}

JsonFileSaveStore::FileState* JsonFileSaveStore::FileForWrite(const std::string& file) {
    EnsureLoaded();
    if (!SaveFileFormat::IsValidFileName(file)) return nullptr;
    return &files_[file];
}

void JsonFileSaveStore::Write(const std::string& file, const std::string& key,
                              nlohmann::json value) {
    FileState* st = FileForWrite(file);
    if (st == nullptr) {
        ReportBadValue(file, key, "not a save file name the store accepts; not saved");
        return;
    }
    st->keys[key] = std::move(value);
    st->dirty = true;
}

const nlohmann::json* JsonFileSaveStore::Read(const std::string& file, const std::string& key) {
    FileState* st = FindFile(file);
    if (st == nullptr) return nullptr;
    const auto it = st->keys.find(key);
    return it == st->keys.end() ? nullptr : &*it;
}

const nlohmann::json* JsonFileSaveStore::ReadPrevious(const std::string& file,
                                                      const std::string& key) {
    FileState* st = FindFile(file);
    if (st == nullptr || !st->previousKeys.is_object()) return nullptr;
    const auto it = st->previousKeys.find(key);
    return it == st->previousKeys.end() ? nullptr : &*it;
}

bool JsonFileSaveStore::KeyExists(const std::string& file, const std::string& key) {
    return Read(file, key) != nullptr;
}

void JsonFileSaveStore::DeleteKey(const std::string& file, const std::string& key) {
    FileState* st = FindFile(file);
    if (st == nullptr || st->keys.erase(key) == 0) return;
    st->dirty = true;
}

int64_t JsonFileSaveStore::GetGeneration() {
    EnsureLoaded();
    return generation_;
}

const nlohmann::json& JsonFileSaveStore::GetDocument(const std::string& file) {
    static const nlohmann::json kEmpty = nlohmann::json::object();
    const FileState* st = FindFile(file);
    return st == nullptr ? kEmpty : st->keys;
}

bool JsonFileSaveStore::CommitFailed(const std::string& why) {
    if (!failureReported_) {
        Report(why + "; the save is kept in memory and written at the next save");
        failureReported_ = true;
    }
    return false;
}

bool JsonFileSaveStore::Commit() {
    if (HoldCommitForGroup()) return true;
    EnsureLoaded();
    step_ = 0;
    struct Change {
        std::string name;
        FileState* st;
        std::string keysText;
        int fd = -1;  // of the temporary file, open until it is flushed
        bool rotate = false;
    };
    std::vector<Change> changes;
    for (auto& [name, st] : files_) {
        if (!st.dirty) continue;
        std::string text = SaveFileFormat::DumpKeys(st.keys);
        if (st.refAt != FileState::REF_AT::NONE && text == st.committedText) {
            st.dirty = false;  // written back unchanged: nothing to do for this file
            continue;
        }
        Change c{name, &st, std::move(text)};
        c.rotate = st.refAt == FileState::REF_AT::PRIMARY;
        changes.push_back(std::move(c));
    }
    if (changes.empty()) return true;

    // Temporary files not moved into place are removed; their descriptors closed.
    auto dropTemps = [&](size_t from) {
        for (size_t i = from; i < changes.size(); ++i) {
            if (changes[i].fd >= 0) ::close(changes[i].fd);
            changes[i].fd = -1;
            (void)::unlink(PathOf(changes[i].name + std::string(kTempExt)).c_str());
        }
    };

    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec)
        return CommitFailed("cannot create the save folder " + directory_ + " (" + ec.message() +
                            ")");
    if (maxSeenGen_ >= SaveFileFormat::kMaxGeneration)
        return CommitFailed(directory_ + ": out of generation numbers");

    const int64_t gen = maxSeenGen_ + 1;
    // Even a commit that fails part way may leave files of this generation behind: never reuse it.
    maxSeenGen_ = gen;
    std::map<std::string, int64_t> manifest;
    for (const auto& [name, st] : files_) {
        if (st.refAt != FileState::REF_AT::NONE) manifest[name] = st.refGen;
    }
    for (const auto& c : changes) manifest[c.name] = gen;

    for (size_t i = 0; i < changes.size(); ++i) {
        std::string reason;
        const std::string text =
            SaveFileFormat::Compose(changes[i].name, gen, manifest, changes[i].keysText);
        if (!WriteFile(PathOf(changes[i].name + std::string(kTempExt)), text, changes[i].fd,
                       reason)) {
            dropTemps(0);
            return CommitFailed(reason);
        }
        Step();
    }

    // Moving a file aside removes the old backup, and replacing a file that belongs to no whole
    // save removes it: if either is the copy of the last flushed save, flush first, so a power cut
    // can never take both the new save and the one before it.
    bool removesDurable = false;
    for (const auto& c : changes) {
        const FileState& st = *c.st;
        const int64_t removed = c.rotate ? st.backupGen : st.primaryGen;
        if (removed >= 0 && removed == st.durableGen) removesDurable = true;
    }
    if (removesDurable && !Flush()) {
        dropTemps(0);
        return CommitFailed(directory_ + ": cannot flush the previous save to the disk");
    }

    // Renames never replace an existing name: some file systems flush the whole file at once
    // when a rename replaces one, which costs as much as the flush this order makes unneeded.
    for (size_t i = 0; i < changes.size(); ++i) {
        Change& c = changes[i];
        FileState& st = *c.st;
        const std::string path = PathOf(c.name);
        const std::string backup = path + std::string(kBackupExt);
        if (c.rotate) {
            // The file of the last whole save is kept as the backup until this save is whole.
            (void)::unlink(backup.c_str());
            st.backupGen = -1;
            Step();
            if (::rename(path.c_str(), backup.c_str()) != 0) {
                const std::string why =
                    "cannot keep the previous copy of " + path + " (" + ErrnoText(errno) + ")";
                dropTemps(i);
                return CommitFailed(why);
            }
            st.backupGen = st.primaryGen;
            st.primaryGen = -1;
            st.refAt = FileState::REF_AT::BACKUP;
            Step();
        } else {
            (void)::unlink(path.c_str());  // nothing of a whole save: missing, damaged or cut short
            st.primaryGen = -1;
            Step();
        }
        if (::rename((path + std::string(kTempExt)).c_str(), path.c_str()) != 0) {
            const std::string why = "cannot put " + path + " in place (" + ErrnoText(errno) + ")";
            dropTemps(i);
            return CommitFailed(why);
        }
        st.primaryGen = gen;
        unflushed_.push_back({c.name, c.fd});
        c.fd = -1;
        Step();
    }
    for (auto& c : changes) {
        if (!c.st->committedText.empty())
            c.st->previousKeys = nlohmann::json::parse(c.st->committedText, nullptr, false);
        c.st->refAt = FileState::REF_AT::PRIMARY;
        c.st->refGen = gen;
        c.st->committedText = std::move(c.keysText);
        c.st->dirty = false;
    }
    generation_ = gen;
    failureReported_ = false;
    return true;
}

bool JsonFileSaveStore::Flush() {
    // Called every frame: free until a commit has written something.
    if (unflushed_.empty()) return true;
    bool ok = true;
    for (const Unflushed& u : unflushed_) {
        if (::fsync(u.fd) != 0) ok = false;
        ::close(u.fd);
    }
    unflushed_.clear();
    if (loadedUnflushed_) {
        // The copies the load took, which the game before may have left in the disk's cache only.
        for (const auto& [name, st] : files_) {
            if (st.refAt == FileState::REF_AT::NONE) continue;
            const std::string path = PathOf(
                st.refAt == FileState::REF_AT::PRIMARY ? name : name + std::string(kBackupExt));
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            if (fd < 0) continue;
            if (::fsync(fd) != 0) ok = false;
            ::close(fd);
        }
    }
    if (!SyncDirectory(directory_)) ok = false;
    if (!ok) {
        Report(directory_ +
               ": flushing the saves to the disk failed; they may not survive a power cut");
        return false;
    }
    loadedUnflushed_ = false;
    for (auto& [name, st] : files_) {
        if (st.refAt != FileState::REF_AT::NONE) st.durableGen = st.refGen;
    }
    durableGeneration_ = generation_;
    if (afterFlush_) afterFlush_();
    return true;
}

std::vector<std::string> JsonFileSaveStore::GetUnflushedFiles() const {
    std::vector<std::string> names;
    for (const Unflushed& u : unflushed_) names.push_back(u.name);
    return names;
}

void JsonFileSaveStore::LoseUnflushedData() {
    for (const Unflushed& u : unflushed_) {
        (void)::ftruncate(u.fd, 0);
        ::close(u.fd);
    }
    unflushed_.clear();
}
