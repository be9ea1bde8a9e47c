#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "sdk/store/StoreSdk.h"

#include <functional>

namespace engine {
class Button;
class Text;
} // namespace engine

// The local store's confirmation sheet, drawn over the game as a phone's
// store draws its own: the product, its price, Buy and Cancel. The store
// hears the player's choice once; a sheet that goes away unanswered cancels.
class UIStoreSheet : public engine::Component {
public:
    engine::Weak<engine::Text> txtTitle;
    engine::Weak<engine::Text> txtPrice;
    engine::Weak<engine::Button> btnBuy;
    engine::Weak<engine::Button> btnCancel;

    void Present(const sdk::StoreSdk::Product& product, std::function<void(bool approved)> decide);
    bool IsShowing() const;
    void OnBuy() { Answer(true); }
    void OnCancel() { Answer(false); }

protected:
    void OnDestroy() override;

private:
    void Answer(bool approved);

    std::function<void(bool)> decide;
};
