#pragma once

#include "shell/ui/UIGroup.h"

#include <functional>
#include <memory>

// A full-screen tap catcher: while its record is interactive, the first press
// anywhere runs the record's callback once and closes it.
class UIGetInteractiveInput : public UIGroup {
public:
    struct Data : UIGroupData {
        bool Interactive = false;
        std::function<void()> OnInteracted;
    };

    // Foreign data keeps the record being served.
    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void Hide() override;
    void OnTouch();

    const std::shared_ptr<Data>& CurrentData() const { return _data; }

protected:
    void Update() override;

private:
    std::shared_ptr<Data> _data;
};
