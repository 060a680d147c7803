#pragma once
// Every file the game reads from its assets folder is named by a path relative to that folder:
// layouts, sprites, textures, sounds, scenario sheets. The names come from data (layouts,
// scenario lines, tables), so a name is checked before it becomes a file path: it must stay
// inside the folder, by its spelling and, once the file exists, by where it really lies.
#include <string>
#include <string_view>

namespace AssetPath {

// True for a relative path of plain parts separated by '/': not empty, not absolute, no empty,
// "." or ".." part, no backslash or NUL. Says nothing of whether the file exists.
bool IsSafe(std::string_view relative);

// "<assetsDir>/<relative>" when the path is safe and the file, if it exists, does not lie outside
// the assets folder through a symbolic link; empty otherwise, with the reason in `why`.
// A safe path to a file that does not exist is returned as it is: the caller reports it missing.
std::string Resolve(const std::string& assetsDir, std::string_view relative,
                    std::string* why = nullptr);

}  // namespace AssetPath
