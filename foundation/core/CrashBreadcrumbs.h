#pragma once

#include <functional>
#include <string>

// Crash breadcrumbs written by code below the services layer (UI framework,
// navigation, play). The services install the real writer at start-up; until
// then a breadcrumb only reaches the log, so nothing is lost silently.
class CrashBreadcrumbs {
public:
    static inline std::function<void(const std::string&)> Writer;

    static void Write(const std::string& message);
    static void Reset() { Writer = nullptr; }
};
