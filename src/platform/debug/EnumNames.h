#pragma once
// Names of enumeration members, for the runner's dump and set commands and for saves that
// must report a bad value by name. Every game enumeration is contiguous from 0, so a name
// table indexed by value is enough; a specialisation of EnumNameTable sits next to each enum.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

template <class E>
struct EnumNameTable;  // static std::span<const std::string_view> Get();

template <class E>
concept NamedEnum = requires {
    EnumNameTable<E>::Get();
};

template <NamedEnum E>
std::string_view EnumToName(E value) {
    const auto names = EnumNameTable<E>::Get();
    const auto i = static_cast<int64_t>(value);
    if (i < 0 || i >= static_cast<int64_t>(names.size())) return {};
    return names[static_cast<size_t>(i)];
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto names = EnumNameTable<E>::Get();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

template <NamedEnum E>
int32_t EnumCount() {
    return static_cast<int32_t>(EnumNameTable<E>::Get().size());
}

#define SHINDO7_ENUM_NAMES(E, ...)                                      \
    template <>                                                         \
    struct EnumNameTable<E> {                                           \
        static std::span<const std::string_view> Get() {                \
            static constexpr std::string_view kNames[] = {__VA_ARGS__}; \
            return kNames;                                              \
        }                                                               \
    }
