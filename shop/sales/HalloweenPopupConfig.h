#pragma once

#include "shop/sales/EventPopupConfig.h"

// The Halloween bundle's popup: at an even game count not shown at before,
// a day (trusted time) after its last showing, until the bundle is bought.
class HalloweenPopupConfig : public EventPopupConfig {
public:
    static constexpr const char* Id = "halloween_2025";
    static constexpr double HoursBetween = 24;

    HalloweenPopupConfig();

    // `args` holds the game count (an int) first.
    bool IsConditionMet(const Args& args) override;
    void OnPopupShown(const Args& args) override;
    std::shared_ptr<UIGroupData> GetPopupData() override;

private:
    int _lastGameplayCountShown = -1;
};
