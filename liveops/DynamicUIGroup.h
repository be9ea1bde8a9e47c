#pragma once

#include "shell/ui/UIGroup.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

class DUIData;
class DUIPnlLoading;
class UIGroupTransition;
class UIManager;

// Base of the popups that show a LiveOps event from its popup data. A popup
// class registers itself for its template key, so the event finds the popup
// of its template in the scene; without one the event has no popup.
//
// A popup counts as seen ("ui_event_has_shown:" + event id) only when it was
// opened for the player: a show that failed, or was given up because the
// event changed meanwhile (stale data), leaves it unseen.
class DynamicUIGroup : public UIGroup {
public:
    static constexpr const char* ShownKeyPrefix = "ui_event_has_shown:";

    static void RegisterPopup(std::string_view templateKey, std::type_index popupType);
    // The registered popup class, or DynamicUIGroup itself (which no scene lists) when none is.
    static std::type_index PopupTypeFor(std::string_view templateKey);
    // The scene's popup group of that type; null without a UI manager or such a group.
    static DynamicUIGroup* Find(std::type_index popupType);

    // Empty without data.
    std::string EventId() const;
    // The group's object is active (also while it loads).
    bool IsDisplaying() const { return IsOpen(); }
    std::string UIShownDataKey() const { return ShownKeyPrefix + EventId(); }
    const std::shared_ptr<DUIData>& ShownData() const { return _baseUIData; }
    bool WasOpened() const { return opened; }
    // The last show ended without opening (an error or stale data).
    bool LastShowFailed() const { return lastShowFailed; }

    // Base: takes the data when it is popup data and opens at once. Popups
    // with loading call BeginShow, then FinishShow or FailShow.
    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;
    void Hide() override;

    // False while a load is under way; otherwise the loading panel shows, with
    // this group's Hide behind its close button.
    bool TryStartLoadingUI();
    void FinishLoadingUI();
    bool IsLoadingUI() const { return _isLoadingUI; }

    // The tapped button's analytics event, "OnlyFirstTimeShown" ones only until
    // this event's popup has been closed once.
    void SendOnClickAnalyticsEvent(const std::string& buttonId);
    // The action the event bound to the button's element id; none, nothing.
    void InvokeButtonClickEvent(const std::string& buttonId);

    // Optional.
    engine::Weak<UIGroupTransition> _uiTransition;
    engine::Weak<DUIPnlLoading> _pnlLoading;

protected:
    // False (nothing happens) when the group is open already or the data is
    // not popup data; otherwise the group is active and holds the data.
    bool BeginShow(const std::shared_ptr<UIGroupData>& data);
    // Opens for the player, unless the event changed meanwhile: then it closes unseen.
    void FinishShow(const std::function<void()>& onCompleted);
    void FailShow(const std::string& reason);
    void OnDisable() override;

    std::shared_ptr<DUIData> _baseUIData;
    bool _isLoadingUI = false;

private:
    bool opened = false;
    bool lastShowFailed = false;
};
