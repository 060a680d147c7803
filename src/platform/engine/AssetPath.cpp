/*
 * Checks a relative asset name in two stages before it becomes a file path. The spelling is tested
 * first without touching the disk; then, if something exists at the joined path, its resolved
 * location is compared with the resolved assets folder. The path returned is the joined one, not
 * the resolved one.
 */
#include "platform/engine/AssetPath.h"

#include <filesystem>
#include <system_error>

bool AssetPath::IsSafe(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return false;
    if (relative.find('\\') != std::string_view::npos ||
        relative.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    while (true) {
        const size_t slash = relative.find('/', start);
        const std::string_view part = relative.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Doubled and trailing slashes fail here too: "ui/" gives "ui" and then an empty part.
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::string AssetPath::Resolve(const std::string& assetsDir, std::string_view relative,
                               std::string* why) {
    namespace fs = std::filesystem;
    if (!IsSafe(relative)) {
        if (why) *why = "\"" + std::string(relative) + "\" is not a path inside the assets folder";
        return {};
    }
    std::string full = assetsDir + "/" + std::string(relative);
    std::error_code ec;
    // Only a file that exists can be a link out of the folder; the walk over the path costs a few
    // system calls, paid once per resource by the callers' caches.
    if (!fs::exists(fs::symlink_status(full, ec)) && !fs::exists(full, ec)) return full;
    const fs::path real = fs::weakly_canonical(full, ec);
    if (ec) return full;
    const fs::path root = fs::weakly_canonical(assetsDir.empty() ? "." : assetsDir, ec);
    if (ec) return full;
    auto r = root.begin();
    auto p = real.begin();
    // Comparing whole parts keeps "/game/assets2" from passing as inside "/game/assets", which a
    // plain text prefix would allow. An empty last part, left by a trailing slash, ends the root.
    for (; r != root.end() && !r->empty(); ++r, ++p) {
        if (p == real.end() || *p != *r) {
            if (why) *why = "\"" + std::string(relative) + "\" leads out of the assets folder";
            return {};
        }
    }
    return full;
}
