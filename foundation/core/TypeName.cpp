/*
 * Demangles a type's runtime name and strips its enclosing scopes, leaving template arguments
 * whole.
 */
#include "foundation/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace detail {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the owner releases it with std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    std::string full = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    // Cut at the last "::" outside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        // Depth keeps scopes inside arguments from moving the cut: "a::B<c::D>" sets start to 3
        // and gives "B<c::D>".
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

} // namespace detail
