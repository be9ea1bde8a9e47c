#pragma once

#include <array>
#include <string_view>
#include <utility>

// The defined values of an enumeration with their member names, in declaration
// order. Each enumeration that is parsed from text or drawn at random specialises
// it next to its own definition:
//
//     template <> struct EnumNames<Colour> {
//         static constexpr std::array<std::pair<Colour, std::string_view>, 2> Entries{{
//             {Colour::Red, "Red"}, {Colour::Blue, "Blue"}}};
//     };
template <class T>
struct EnumNames;
