#pragma once
// The form every scene label must have: a description, one colon, then the scene number in
// decimal digits (0 to 99999), which the read-state record keys on.
#include <cstdint>
#include <string>

inline bool IsNovelLabelForm(const std::string& label, int32_t* number = nullptr) {
    const size_t colon = label.find(':');
    if (colon == std::string::npos || colon == 0 || label.find(':', colon + 1) != std::string::npos)
        return false;
    const std::string digits = label.substr(colon + 1);
    if (digits.empty() || digits.size() > 5) return false;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    if (number != nullptr) *number = std::stoi(digits);
    return true;
}
