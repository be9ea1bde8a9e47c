#pragma once

#include "foundation/utils/EnumNames.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Names and parsing of the enumerations that have EnumNames. Parsing accepts only
// defined values: the member name spelled exactly, or the decimal number of a
// defined member. Anything else (other case, spaces, undefined numbers, flag
// combinations) is refused, so text from outside never yields a value the game
// does not know.
class EnumText {
public:
    template <class T>
    static bool IsDefined(T value) {
        for (const auto& entry : EnumNames<T>::Entries)
            if (entry.first == value) return true;
        return false;
    }

    // The member name; the decimal number for a value without a member.
    template <class T>
    static std::string Name(T value) {
        for (const auto& entry : EnumNames<T>::Entries)
            if (entry.first == value) return std::string(entry.second);
        return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<T>>(value)));
    }

    // True and `out` set when the text names a defined member; `out` is left alone otherwise.
    template <class T>
    static bool TryParse(std::string_view text, T& out) {
        for (const auto& entry : EnumNames<T>::Entries) {
            if (entry.second == text) {
                out = entry.first;
                return true;
            }
        }
        using Underlying = std::underlying_type_t<T>;
        Underlying number{};
        if (!ParseDecimal(text, number)) return false;
        T value = static_cast<T>(number);
        if (!IsDefined(value)) return false;
        out = value;
        return true;
    }

    template <class T>
    static std::vector<T> Values() {
        std::vector<T> out;
        for (const auto& entry : EnumNames<T>::Entries) out.push_back(entry.first);
        return out;
    }

private:
    // An optional sign followed by digits only, within the type's range.
    template <class N>
    static bool ParseDecimal(std::string_view text, N& out) {
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
            if (!text.empty() && text.front() == '-') return false;
        }
        if (text.empty()) return false;
        const char* last = text.data() + text.size();
        auto [end, error] = std::from_chars(text.data(), last, out);
        return error == std::errc() && end == last;
    }
};
