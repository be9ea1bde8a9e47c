#pragma once

#include "engine/scene/GameObject.h"
#include "engine/schedule/Routine.h"
#include "engine/tasks/Task.h"
#include "liveops/DynamicUIGroup.h"

#include <functional>
#include <string>
#include <vector>

class DUIText;
class TimeSpan;

// An event popup with the time left on its event: "Ends In: 49:05:09", hours
// not capped at a day. When the time is up the popup closes itself.
class DynamicUIGroupLimitedTime : public DynamicUIGroup {
public:
    engine::Weak<engine::GameObject> _pnlTimeRemaining;
    engine::Weak<DUIText> _txtTimeRemaining;
    // The visible body; hidden while the loading panel shows.
    engine::Weak<engine::GameObject> _pnlPopup;

    // Opens with the popup's own data: the body hidden behind the loading
    // panel, filled, then shown once its pictures are in.
    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override;

    void StartCountDown();
    virtual void HandleTimeOut() { Hide(); }

    // "Ends In: " and the time left, in the player's language.
    static std::string EndsInText(const TimeSpan& remaining);

protected:
    void OnDisable() override;

    // The shown data is this popup's own kind.
    virtual bool HoldsOwnData() const = 0;
    // Fills texts, buttons and rewards; the downloads of its pictures.
    virtual std::vector<engine::Task<engine::Unit>> Fill() = 0;
    virtual bool CountsDown() const { return true; }
    // Stops the downloads of a popup that closes.
    virtual void CancelPictures() {}
    void HideTimeRemaining();
    // The message's element of that id; null when it has none.
    template <class Map>
    static const typename Map::mapped_type* Element(const Map& map, const std::string& id) {
        auto it = map.find(id);
        return it != map.end() ? &it->second : nullptr;
    }
    // A close button the message bound to nothing still closes the popup.
    void CloseThroughBinding(const std::string& buttonId);
    // Reward rows: the old ones go, new ones are built from the row template.
    static void EmptyContainer(engine::GameObject* container);
    template <class Row>
    static Row* AddRow(const std::string& rowTemplate, engine::GameObject& container) {
        engine::GameObject* row = InstantiateRow(rowTemplate, container);
        return row != nullptr ? row->GetComponent<Row>() : nullptr;
    }

private:
    // Waits for the pictures, then opens the body, or closes with the error when a picture failed.
    engine::Routine AwaitPicturesThenOpen(std::vector<engine::Task<engine::Unit>> pictures,
                                          std::function<void()> onCompleted);
    static engine::GameObject* InstantiateRow(const std::string& rowTemplate, engine::GameObject& container);
    engine::Routine LimitedTimeCountDown();

    engine::RoutineHandle _limitedTimeCountDownHdl;
    std::vector<engine::Task<engine::Unit>> pending;
};
