#pragma once

#include "UserDataTestSupport.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "foundation/design/DesignData.h"
#include "foundation/time/DateTimeManager.h"
#include "foundation/time/HttpDateText.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/time/UnbiasedTimeByHttp.h"
#include "foundation/userdata/SubscriptionRewardHooks.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The player-record fixture plus a trusted clock that tests set to any date
// (told a "date" header directly, no network), optional design data, and the
// purchase grant recorded instead of reaching the shop.
class TrustedTimeTest : public UserDataTest {
protected:
    // Monday 2024-01-01 00:00 UTC; the device clock of the fixture is in 2026,
    // so anything that used it instead of trusted time would show.
    static DateTime Day(int64_t days, int hours = 0) {
        return DateTime::FromParts(2024, 1, 1).AddDays(days).AddSeconds(int64_t{hours} * 3600);
    }
    static std::string Text(DateTime date) { return TimeUtils::ToTicksAsString(date); }

    TrustedTimeTest() {
        SubscriptionRewardHooks::AddItem = [this](const Design::Item& item, float bonus) {
            Granted.push_back(item);
            Bonuses.push_back(bonus);
        };
    }
    ~TrustedTimeTest() override { SubscriptionRewardHooks::Reset(); }

    // A clock that has not heard from the network: trusted time is not up to date.
    UnbiasedTimeByHttp& Clock() {
        if (clock == nullptr) {
            TrustedTimeSettings offline;
            offline.StartupUrl = "";
            engine::GameObject& object = driver.Runtime.Scenes().PersistentScene().CreateObject("TrustedTime");
            clock = &object.AddComponent<UnbiasedTimeByHttp>(offline);
        }
        return *clock;
    }
    void TrustAt(DateTime date) {
        ASSERT_TRUE(Clock().UpdateDateTime(HttpDate(date)));
        ASSERT_EQ(DateTimeManager::Now(), date);
    }

    Design::DesignData& Design() {
        if (design == nullptr) {
            engine::GameObject& object = driver.Runtime.Scenes().PersistentScene().CreateObject("DesignData");
            design = &object.AddComponent<Design::DesignData>();
        }
        return *design;
    }

    std::vector<Design::Item> Granted;
    std::vector<float> Bonuses;

private:
    static std::string HttpDate(DateTime date) { return HttpDateText(date); }

    UnbiasedTimeByHttp* clock = nullptr;
    Design::DesignData* design = nullptr;
};
