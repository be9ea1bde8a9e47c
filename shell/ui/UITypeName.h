#pragma once

#include <string>
#include <typeindex>

// A type's name as the UI breadcrumbs and logs write it: namespaces joined by
// dots ("Darvost.Common.RotateSelf"), a type of the global namespace by its name alone.
class UITypeName {
public:
    static std::string Full(std::type_index type);
};
