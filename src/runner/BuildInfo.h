#pragma once
// Which game this binary is: its version and the build it came from (a replay recorded by another
// build may play differently, so a replay file names both).
namespace BuildInfo {
inline constexpr const char* kVersion = "1.0.0";
// The commit the build was made from ("-dirty" when the tree had changes), "unknown" outside a
// repository.
const char* Id();
}  // namespace BuildInfo
