#pragma once

#include "services/connectivity/BasePopup.h"

// "No internet connection": shown once however often it is asked for, hidden once.
class PopupCheckInternet : public BasePopup {
public:
    void Show() override;
    void Hide() override;
    bool IsShowing() const { return isShowing; }

private:
    bool isShowing = false;
};
