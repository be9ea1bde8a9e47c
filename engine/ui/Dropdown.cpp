/*
 * Shows the value among Options as the caption and, while open, as a temporary list built from
 * scratch by each Show. Show puts two objects under the host canvas, a blocker and a panel of
 * items, and keeps weak handles to both. Clicks on them arrive through DropdownItem, which calls
 * Hide or Choose. Choose goes on to Set, the one place that clamps an index, refreshes the caption
 * and raises the event. Hide must run whenever the dropdown goes away, as the list isn't its
 * child.
 */
#include "engine/ui/Dropdown.h"

#include "engine/input/PointerEventData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

namespace {

// The list is drawn by the outermost canvas, above everything else in it.
GameObject& ListHost(GameObject& from) {
    // The walk goes on to the root and overwrites host at each canvas, so the outermost one wins.
    // With no canvas, the root itself is the host.
    GameObject* host = nullptr;
    GameObject* top = &from;
    for (GameObject* o = &from; o; o = o->Parent()) {
        if (o->GetComponent<Canvas>()) host = o;
        top = o;
    }
    return host ? *host : *top;
}

// Resetting the handle makes the dropdown count as closed at once, though the object lives until
// the frame ends. An empty handle is skipped, so Hide can be called on a closed list.
void Retire(Runtime& runtime, Weak<GameObject>& handle) {
    if (GameObject* object = handle.Get(); object && !object->IsDestroying()) {
        object->SetActive(false); // gone from sight and from ray casts now; destroyed at the end of the frame
        runtime.Destroy(*object);
    }
    handle.Reset();
}

} // namespace

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& text : texts) Options.push_back({text, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    Options.insert(Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    Options.clear();
    // Back to the first index without raising OnValueChanged.
    value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = CaptionText.Get();
    if (!caption) return;
    // Options is public and may have shrunk since the value was set; an index past its end gives
    // an empty caption.
    bool valid = value >= 0 && value < static_cast<int>(Options.size());
    caption->SetText(valid ? Options[static_cast<size_t>(value)].Text : std::string());
}

void Dropdown::Set(int index, bool notify) {
    if (Options.empty()) return;
    // With three options, 7 becomes 2 and -1 becomes 0. The comparison comes after clamping, so 7
    // raises no event when 2 is already chosen.
    int clamped = std::clamp(index, 0, static_cast<int>(Options.size()) - 1);
    if (clamped == value) return;
    value = clamped;
    RefreshShownValue();
    if (notify) OnValueChanged.Invoke(value);
}

void Dropdown::Choose(int index) {
    // Closed first, so listeners of OnValueChanged already find the dropdown collapsed.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    eventData.Use();
    Show();
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the host, so disabling the dropdown alone would leave it open.
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Hide() {
    Runtime& runtime = GetRuntime();
    Retire(runtime, list);
    Retire(runtime, blocker);
}

void Dropdown::Show() {
    if (IsExpanded() || Options.empty() || !IsInteractable()) return;
    GameObject& self = GetGameObject();
    GameObject& host = ListHost(self);
    const Transform& hostTransform = host.GetTransform();

    // The dropdown's rect in the host's space, so the list lines up under it at any scale.
    Vector2 corners[4];
    GetTransform().WorldCorners(corners);
    Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (Vector2 corner : corners) {
        Vector2 p = hostTransform.InverseTransformPoint(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    float ownHeight = GetTransform().Size().y;
    // Host units per unit of the dropdown. If it is 30 high and covers 60 in the host, unit is 2,
    // and an ItemHeight of 0 gives items of 60.
    float unit = ownHeight > 0 ? (max.y - min.y) / ownHeight : 1;
    float itemHeight = (ItemHeight > 0 ? ItemHeight : ownHeight) * unit;
    float listHeight = itemHeight * static_cast<float>(Options.size());
    float bottom = min.y - listHeight;
    Rect hostRect = hostTransform.LocalRect();
    // Y grows upwards. With the dropdown from 100 to 160, a list of 240 and a host from 0 to 600,
    // bottom would be -140, while the top would reach 400, so the list opens at 160. If neither
    // side has room it stays below.
    if (bottom < hostRect.y && max.y + listHeight <= hostRect.YMax()) bottom = max.y;

    float fontSize = FontSize > 0 ? FontSize : (CaptionText ? CaptionText->FontSize() : 36);
    fontSize *= unit;

    // Created before the panel, so that the panel follows it among the host's children and item
    // clicks aren't covered.
    GameObject& shade = host.CreateChild("Dropdown Blocker");
    shade.GetTransform().StretchToParent();
    shade.AddComponent<DropdownItem>(*this, -1);
    blocker = Weak<GameObject>(&shade);

    GameObject& panel = host.CreateChild("Dropdown List");
    Transform& panelTransform = panel.GetTransform();
    panelTransform.SetPivot({0, 0});
    panelTransform.SetSizeDelta({max.x - min.x, listHeight});
    panelTransform.SetLocalPosition({min.x, bottom, 0});
    panel.AddComponent<Image>().SetColor(ListColor);
    list = Weak<GameObject>(&panel);

    for (size_t i = 0; i < Options.size(); ++i) {
        const DropdownOption& option = Options[i];
        int index = static_cast<int>(i);
        bool selected = index == value;
        GameObject& item = panel.CreateChild("Item " + std::to_string(i) + ": " + option.Text);
        Transform& t = item.GetTransform();
        // Anchored across the panel's top edge, so a width delta of 0 means full width. Items of
        // 60 sit at 0, -60, -120 and so on.
        t.SetAnchors({0, 1}, {1, 1});
        t.SetPivot({0.5f, 1});
        t.SetSizeDelta({0, itemHeight});
        t.SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        Image& background = item.AddComponent<Image>();
        background.SetColor(selected ? SelectedItemColor : ItemColor);
        item.AddComponent<DropdownItem>(*this, index);

        // Left margin of the label, widened when there is an icon. For items of 40 it is 10; an
        // icon of 28 moves it to 44, which leaves a gap of 6.
        float inset = itemHeight * 0.25f;
        if (!option.Sprite.empty()) {
            GameObject& icon = item.CreateChild("Item Image");
            Transform& it = icon.GetTransform();
            it.SetAnchors({0, 0.5f}, {0, 0.5f});
            it.SetPivot({0, 0.5f});
            it.SetSizeDelta({itemHeight * 0.7f, itemHeight * 0.7f});
            it.SetAnchoredPosition({inset, 0});
            icon.AddComponent<Image>().SetSprite(option.Sprite);
            inset += itemHeight * 0.85f;
        }
        GameObject& label = item.CreateChild("Item Label");
        Transform& lt = label.GetTransform();
        lt.StretchToParent();
        lt.SetSizeDelta({-inset - itemHeight * 0.25f, 0});
        // Shifting by half the difference of the margins makes them uneven: with 44 left and 10
        // right the label is 54 narrower and moves 17 to the right.
        lt.SetAnchoredPosition({(inset - itemHeight * 0.25f) / 2, 0});
        Text& text = label.AddComponent<Text>();
        text.SetText(option.Text);
        text.SetFontSize(fontSize);
        text.SetColor(ItemTextColor);
        text.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);

        // Runs last, so the callback can override anything set above.
        if (DecorateItem) DecorateItem(item, option, index, selected);
    }
}

} // namespace engine
