#pragma once

#include <string>
#include <typeinfo>

namespace detail {
std::string ShortTypeName(const std::type_info& type);
}

// The class name without its namespaces, as log lines name a type
// ("GameConfigController", not "Darvost::GameConfigController").
template <class T>
std::string TypeName() {
    return detail::ShortTypeName(typeid(T));
}
