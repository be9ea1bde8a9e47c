#pragma once

#include "foundation/time/DateTime.h"
#include "shell/ui/UIGroupData.h"

#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

// The rule of one seasonal popup on the home screen: when it is due, and
// what it is opened with. Its last showing is kept as trusted time under
// "<id>_PopupLastShowTime".
class EventPopupConfig {
public:
    using Args = std::vector<std::any>;

    EventPopupConfig(std::string eventPopupId, std::type_index popupType)
        : EventPopupId(std::move(eventPopupId)), PopupType(popupType),
          lastPopupShowTimeKey(EventPopupId + "_PopupLastShowTime") {}
    virtual ~EventPopupConfig() = default;

    const std::string EventPopupId;
    const std::type_index PopupType;

    virtual bool IsConditionMet(const Args& args) = 0;
    // Keeps trusted now as the last showing.
    virtual void OnPopupShown(const Args& args);
    virtual std::shared_ptr<UIGroupData> GetPopupData() { return nullptr; }

    const std::string& LastPopupShowTimeKey() const { return lastPopupShowTimeKey; }
    // The minimum date when it never showed (or the stored text is not a date).
    DateTime LastPopupShowTime() const;

private:
    const std::string lastPopupShowTimeKey;
};
