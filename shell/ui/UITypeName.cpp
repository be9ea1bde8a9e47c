/*
 * Turns a run-time type into readable text by demangling its ABI name and writing each "::" as a
 * dot.
 */
#include "shell/ui/UITypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

std::string UITypeName::Full(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, so free has to release it.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // "A::B" becomes "A.B": the extra increment skips the second colon.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}
