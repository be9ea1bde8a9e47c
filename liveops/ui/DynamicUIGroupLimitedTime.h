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

    void StartCountDown();
    virtual void HandleTimeOut() { Hide(); }

    // "Ends In: " and the time left, in the player's language.
    static std::string EndsInText(const TimeSpan& remaining);

protected:
    void OnDisable() override;

    // The shared end of the three popups' shows: waits for their pictures,
    // then opens the body, or closes with the error when a picture failed.
    engine::Routine AwaitPicturesThenOpen(std::vector<engine::Task<engine::Unit>> pictures,
                                          engine::Weak<engine::GameObject> body, bool countdown,
                                          std::function<void()> onCompleted);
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
    static engine::GameObject* InstantiateRow(const std::string& rowTemplate, engine::GameObject& container);
    engine::Routine LimitedTimeCountDown();

    engine::RoutineHandle _limitedTimeCountDownHdl;
    std::vector<engine::Task<engine::Unit>> pending;
};
