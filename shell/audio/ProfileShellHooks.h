#pragma once

namespace Corvend {

// Gives the profile its shell services: the gems sound and the vibration
// service's start and release.
class ProfileShellHooks {
public:
    static void Install();
};

} // namespace Corvend
