#pragma once

// Hooks the services into the lower folders at start-up: crash breadcrumbs
// and the analytics calls of the record, the shell and play. Called once by
// the app; tests that need the real calls install them the same way.
class ServicesSeams {
public:
    static void Install();
    static void Uninstall();
};
