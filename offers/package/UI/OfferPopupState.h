/*
 * Names the stages a popup passes through as it opens and closes.
 */
#pragma once

#include <cstdint>

namespace Pemrak::ExternalOffers::UI {

enum class OfferPopupState : int32_t { Closed = 0, Opening = 1, Opened = 2, Closing = 3 };

} // namespace Pemrak::ExternalOffers::UI
