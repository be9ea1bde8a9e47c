#pragma once

// Plugs the external-offers package into its game side: starting it with the
// game's parameters, its events, roots and icons, the offer-popup request and
// the reward confirmation.
class ExternalOffersPackageHooks {
public:
    static void Install();
    // Also forgets the package's instance, as a new process would.
    static void Uninstall();
};
