#pragma once

#include "engine/core/HookSlot.h"

#include <functional>
#include <string>

// Crash breadcrumbs written by code below the services layer (UI framework,
// navigation, play). The services install the real writer at start-up; until
// then a breadcrumb only reaches the log, so nothing is lost silently.
class CrashBreadcrumbs {
public:
    static inline engine::HookSlot<void(const std::string&)> Writer{"CrashBreadcrumbs::Writer", "services"};

    static void Write(const std::string& message);
    static void Reset() { Writer = nullptr; }
};
