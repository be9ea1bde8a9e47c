#pragma once

#include "foundation/ItemId.h"
#include "services/fiam/IFIAMPopupHandler.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a pressed campaign popup button does in this game: open a web link,
// or sell a store product whose contents are the campaign's reward list.
class FIAMPopupHandler : public IFIAMPopupHandler {
public:
    struct ButtonActionParam {
        std::string ProductId;
    };

    static constexpr const char* TimeNotReady =
        "Could not get data for purchase. Please check your internet connection or disable VPN then try again";
    static constexpr const char* ProductNotFetched =
        "Could not get product data for purchase. Please verify product id validation on console";

    void Process(const std::optional<PopupButton>& button, const std::optional<Metadata>& metadata) override;

    void ProcessOpenURL(const std::string& param, const std::optional<Metadata>& metadata);
    void ProcessPurchase(const std::string& param, const std::optional<Metadata>& metadata);

    static ButtonActionParam GetButtonActionParam(std::string_view param);
    // All or nothing: one piece that is not "ItemId:amount" (an id the record
    // can grant, an amount above zero) gives an empty list.
    static std::vector<Design::Item> GetItemsReward(std::string_view text);
    static bool TryGetItem(std::string_view text, Design::Item& item);
    // Whether the player record knows how to add this item.
    static bool CanGrant(Design::ItemId id);
};
