// The settings assets the game reads at start-up, each through its own
// reader: the app, trusted-time, loading, gameplay, theme, language, item
// picture and sprite-sheet settings and the design catalogues (shop items,
// coupons, subscriptions, starter pack, offer popup, refilling items).
//  - Whatever the text, no reader faults; each refuses it or gives values in
//    the ranges it promises (a loading bound within its limits, trusted time
//    only from https or this machine, a time-out within its limits).
#include "engine/core/BoundedJson.h"
#include "engine/ui/SpriteSheet.h"
#include "foundation/design/DesignAssetReader.h"
#include "foundation/profile/AppSettings.h"
#include "foundation/time/TrustedTimeSettings.h"
#include "fuzz/support/FuzzSupport.h"
#include "play/levels/ClassicInnerLevelsReader.h"
#include "play/shapes/GamePlaySettings.h"
#include "screens/loading/LoadingSettings.h"
#include "shell/localization/LocalizationSettings.h"
#include "shell/popups/ItemSprites.h"
#include "shell/theme/UITheme.h"
#include "shell/theme/UIThemeSettings.h"

#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    const std::string text(fuzz::Text(data, size));

    Corvend::AppSettings::FromJson(text);
    const TrustedTimeSettings time = TrustedTimeSettings::Parse(text);
    fuzz::Check(TrustedTimeSettings::IsAllowedUrl(time.StartupUrl) && TrustedTimeSettings::IsAllowedUrl(time.RefreshUrl),
                "trusted time would be asked of a plain-http address elsewhere");
    fuzz::Check(time.TimeoutSeconds >= TrustedTimeSettings::MinTimeoutSeconds &&
                    time.TimeoutSeconds <= TrustedTimeSettings::MaxTimeoutSeconds,
                "the trusted-time time-out is out of its limits");
    const LoadingSettings loading = LoadingSettings::Parse(text);
    fuzz::Check(loading.MaxLoadingTime >= LoadingSettings::MinMaxLoadingTime &&
                    loading.MaxLoadingTime <= LoadingSettings::MaxMaxLoadingTime,
                "the loading bound is out of its limits");

    GamePlaySettings::FromJson(text);
    Corvend::UITheme::Parse(text, "fuzz");
    Corvend::UIThemeSettings::Parse(text);
    Corvend::LocalizationSettings::Parse(text);
    ItemSprites::FromJson(text);
    engine::SpriteSheet::FromJson(text, fuzz::ScratchFolder(), "fuzz");

    Design::DesignAssetReader::ReadShopItemData(text, "fuzz");
    Design::DesignAssetReader::ReadCouponData(text, "fuzz");
    Design::DesignAssetReader::ReadSubscriptionData(text, "fuzz");
    Design::DesignAssetReader::ReadStarterPackData(text, "fuzz");
    Design::DesignAssetReader::ReadOfferPopupData(text, "fuzz");
    Design::DesignAssetReader::ReadRestorableItems(text, "fuzz");

    if (engine::JsonRead read = engine::ReadBoundedJson(text)) {
        try {
            ClassicInnerLevelsReader::Read(*read.Value);
        } catch (const std::exception&) {
            // Refused with a reason, as the asset loader logs it.
        }
    }
    return 0;
}
