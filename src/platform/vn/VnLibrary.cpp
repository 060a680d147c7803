/*
 * Gathers the parsed scenes of many sheets so that they can be found by label or walked in reading
 * order. LoadDirectory lists the sheets below a folder and passes each text to AddFile, which
 * parses it and merges scenes, faults and broken labels into the members. A sheet that is refused
 * or unreadable becomes an error entry and the next one is read. LoadCached keeps finished
 * libraries for the whole process behind a mutex.
 */
#include "platform/vn/VnLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/engine/AssetPath.h"
#include "platform/engine/Diagnostics.h"

void VnLibrary::Clear() {
    *this = VnLibrary();
}

void VnLibrary::AddFile(const std::string& file, std::string_view text) {
    files_.push_back(file);
    VnParseResult r = VnParser::Parse(file, text);
    for (auto& e : r.m_errors) errors_.push_back(std::move(e));
    for (auto& label : r.m_brokenLabels) broken_.emplace(label, VnLoc{file, 0});
    for (auto& scene : r.m_scenes) {
        auto it = scenes_.find(scene.m_label);
        // The first scene with a label wins; a later one is reported with the place of the first
        // and dropped.
        if (it != scenes_.end()) {
            errors_.push_back({scene.m_loc, "the label \"" + scene.m_label +
                                                "\" is already used at " +
                                                it->second->m_loc.ToString()});
            continue;
        }
        // The scene is moved from here on, so its label must be read through the new pointer.
        auto shared = std::make_shared<const VnScene>(std::move(scene));
        scenes_.emplace(shared->m_label, shared);
        order_.push_back(shared);
    }
}

bool VnLibrary::LoadDirectory(const std::string& dir, const std::string& prefix) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        errors_.push_back({{prefix, 0}, "the scenario folder \"" + dir + "\" does not exist"});
        // Set without a folder too: loaded means the attempt is over, not that scenes exist.
        loaded_ = true;
        return false;
    }
    std::vector<fs::path> paths;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".txt")
            paths.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting settles which sheet wins a duplicate label.
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
        // Lexically: a sheet linked in from elsewhere keeps its name here, and is refused below.
        const std::string rel = p.lexically_relative(dir).generic_string();
        const std::string name = prefix + rel;
        // A sheet linked in from outside the scenario folder is not one of ours.
        std::string why;
        if (AssetPath::Resolve(dir, rel, &why).empty()) {
            errors_.push_back({{name, 0}, why});
            continue;
        }
        std::ifstream in(p, std::ios::binary);
        if (!in) {
            errors_.push_back({{name, 0}, "cannot be read"});
            continue;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        AddFile(name, ss.str());
    }
    loaded_ = true;
    return true;
}

std::shared_ptr<const VnScene> VnLibrary::Find(const std::string& label) const {
    auto it = scenes_.find(label);
    return it == scenes_.end() ? nullptr : it->second;
}

std::shared_ptr<const VnLibrary> VnLibrary::LoadCached(const std::string& assetsDir) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const VnLibrary>> parsed;
    const std::string dir = assetsDir + "/scenario";
    // Held while parsing, so a second thread waits for the finished library instead of parsing the
    // folder again.
    std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<const VnLibrary>& slot = parsed[dir];
    if (slot == nullptr) {
        auto lib = std::make_shared<VnLibrary>();
        lib->LoadDirectory(dir);
        lib->loadedDir_ = dir;
        for (const auto& e : lib->errors_) Diagnostics::Print(e.ToString());
        slot = std::move(lib);
    }
    return slot;
}
