#pragma once

#include "shop/ShopScreensFixture.h"

#include "foundation/time/HttpDateText.h"
#include "foundation/time/TrustedTimeSettings.h"
#include "foundation/time/UnbiasedTimeByHttp.h"
#include "shell/input/InputManager.h"
#include "shop/EventPopupManager.h"
#include "shop/PromotionPopupManager.h"
#include "shop/sales/SalesPopupsBuilder.h"

namespace shop_tests {

// The shop's screens with the sales popups beside them, over the shipped
// design data; fresh promotion and event-popup managers; a trusted clock that
// asks no server, up to date only once a test says what time it is.
class SalesFixture : public ShopScreensFixture {
protected:
    SalesFixture() {
        PromotionPopupManager::ResetInstance();
        EventPopupManager::ResetInstance();
        // The touch gate is class-wide; an earlier test may have left it closed.
        Corvend::InputManager::isTouchAvailable = true;
        SalesPopupsBuilder::AddAll(Ui(), *base.Popups);
        TrustedTimeSettings offline;
        offline.StartupUrl = "";
        offline.RefreshUrl = "";
        trusted = &driver.Runtime.Scenes().PersistentScene().CreateObject("Clock").AddComponent<UnbiasedTimeByHttp>(offline);
        driver.Step();
    }
    ~SalesFixture() override {
        Corvend::InputManager::isTouchAvailable = true;
        PromotionPopupManager::ResetInstance();
        EventPopupManager::ResetInstance();
    }

    // Trusted time is now `date`, and the device agrees.
    void TrustAt(DateTime date) {
        driver.Clock.SetUtc(std::chrono::system_clock::time_point(
            std::chrono::seconds((date.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond)));
        ASSERT_TRUE(trusted->UpdateDateTime(HttpDateText(date)));
    }
    template <class T>
    T& Group() {
        return *Ui().FindGroup<T>();
    }
    template <class T>
    bool IsShown() {
        T* group = Ui().FindGroup<T>();
        return group != nullptr && group->IsOpen();
    }
    // Closes every popup, as a player does before the next game ends.
    void CloseAll() {
        Ui().HideAllUI();
        driver.StepSeconds(0.5);
    }
    PromotionPopupManager& Promotions() { return PromotionPopupManager::Instance(); }

    static constexpr DateTime Start = DateTime::FromTicks(DateTime::UnixEpochTicks + 1767225600LL * TimeSpan::TicksPerSecond);
    UnbiasedTimeByHttp* trusted = nullptr;
};

} // namespace shop_tests
