#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "shell/ui/UIGroup.h"

#include <vector>

class UILevelNodeGroup;

// The level map's mode screen with its two layouts: the node row beside a
// native ad, or the row alone once ads are removed or native ads are off.
// It opens itself when created and follows an ad-removal purchase at once.
class UISelectMode : public UIGroup {
public:
    enum class LayoutType { WithAd = 0, WithoutAd = 1 };

    struct LayoutData {
        LayoutType Type = LayoutType::WithAd;
        engine::Weak<UILevelNodeGroup> Layout;
    };

    std::vector<LayoutData> layouts;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void UpdateUI(std::shared_ptr<UIGroupData> data) override;

    void UpdateLayout();
    void ChangeLayout(LayoutType type);
    static LayoutType ChooseLayout();

    // The shown entry; null when none is.
    const LayoutData* CurrentLayout() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _currentLayout = -1;
    engine::Event<>::Id noAdsListener = 0;
};
