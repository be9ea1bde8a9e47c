#pragma once

#include <string>

// The starter pack's offer window and purchase, as date texts (empty: not set).
struct StarterPackData {
    std::string ActiveDate;
    std::string ExpiredDate;
    std::string PurchaseDate;
};
