#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/DropdownOption.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Text;

// A choice among Options. A click opens a list of the options under it (above
// it when there is no room below), drawn over everything else in its canvas; a
// click on an item chooses it and closes the list, a click anywhere else only
// closes it. The caption shows the chosen option's text.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<DropdownOption> Options;
    Weak<Text> CaptionText;
    Event<int> OnValueChanged;

    // The list's look. Sizes are in the dropdown's own units; 0 takes its height
    // for the items and its caption's size for the text.
    float ItemHeight = 0;
    float FontSize = 0;
    Color ListColor{0.93f, 0.93f, 0.93f, 1};
    Color ItemColor{1, 1, 1, 1};
    Color SelectedItemColor{0.80f, 0.88f, 1, 1};
    Color ItemTextColor{0.12f, 0.12f, 0.12f, 1};
    // Further dressing of each item once built; the item has an Image and a child
    // "Item Label" with a Text.
    std::function<void(GameObject& item, const DropdownOption& option, int index, bool selected)> DecorateItem;

    int Value() const { return value; }
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& options);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }
    GameObject* ListObject() const { return list.Get(); }
    GameObject* BlockerObject() const { return blocker.Get(); }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class DropdownItem;
    void Set(int index, bool notify);
    void Choose(int index);

    int value = 0;
    Weak<GameObject> list;
    Weak<GameObject> blocker;
};

} // namespace engine
