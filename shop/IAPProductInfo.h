#pragma once

#include "sdk/store/StoreSdk.h"

#include <string>

// One of the game's fixed store products.
struct IAPProductInfo {
    // The product's name in the game: the suffix of its preference key and the key of its bought counter.
    std::string Name;
    // The store product id.
    std::string Id;
    sdk::StoreSdk::ProductType ProductType = sdk::StoreSdk::ProductType::Consumable;
};
