/*
 * Turns a template's data into scene objects in two passes. MakeNode first creates the whole tree
 * with its components and notes each one in a pending list; Resolve then walks that list and fills
 * in the references between nodes, which may point at nodes created later. The root stays inactive
 * throughout, so no component wakes with its fields half set. A popup also gets a factory that
 * builds further reward rows from the same data, one at a time, by the same two passes.
 */
#include "offers/package/Assets/OfferTemplateBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "offers/package/UI/OfferPopup.h"
#include "offers/package/UI/OfferRewardItem.h"
#include "offers/package/UI/OfferWidget.h"

#include <vector>

namespace Pemrak::ExternalOffers::Assets {

namespace {

using Kind = OfferTemplate::Kind;

// Pairs a live object with the settings of one of its components. Both are plain pointers: the
// settings lie inside the template, which must outlive the list.
struct Pending {
    engine::GameObject* Object;
    const OfferTemplate::Component* Component;
};

// Finds the object a reference field names, by its path below `from`. Gives null when the template
// does not set the field.
engine::GameObject* At(engine::GameObject& from, const OfferTemplate::Component& component, const char* field) {
    auto found = component.References.find(field);
    return found == component.References.end() ? nullptr : from.Find(found->second);
}

template <class T>
T* ComponentAt(engine::GameObject& from, const OfferTemplate::Component& component, const char* field) {
    // Null covers a missing field, a path that leads nowhere and a node without the wanted
    // component, so a popup may lack optional parts.
    engine::GameObject* object = At(from, component, field);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void AddComponent(engine::GameObject& object, const OfferTemplate::Component& c, std::vector<Pending>& pending) {
    switch (c.Type) {
    case Kind::Image: {
        engine::Image& image = object.AddComponent<engine::Image>();
        // Without a sprite name the image keeps its default look and shows just the color.
        if (!c.Sprite.empty()) image.SetSprite(engine::Sprite::Named(c.Sprite));
        image.Type = c.Sliced ? engine::ImageType::Sliced : engine::ImageType::Simple;
        image.PreserveAspect = c.PreserveAspect;
        image.RaycastTarget = c.RaycastTarget;
        image.SetColor(c.Color);
        break;
    }
    case Kind::Text: {
        engine::Text& text = object.AddComponent<engine::Text>();
        // Downloaded text is shown as written: no markup of ours is read from it.
        text.SetRichText(false);
        text.SetText(c.Text);
        text.SetFontSize(c.FontSize);
        text.SetBold(c.Bold);
        text.SetWordWrap(c.WordWrap);
        text.SetColor(c.Color);
        // Long text shrinks to fit, down to half the set size: 40 may go to 20 but never grows
        // past 40.
        text.SetBestFit(true, c.FontSize * 0.5f, c.FontSize);
        break;
    }
    case Kind::Button: object.AddComponent<engine::Button>(); break;
    case Kind::CanvasGroup: object.AddComponent<engine::CanvasGroup>().Alpha = c.Alpha; break;
    case Kind::HorizontalLayout:
    case Kind::VerticalLayout: {
        // The cast gives both branches the common base type, so the settings below are written
        // once for either direction.
        engine::HorizontalOrVerticalLayoutGroup& layout =
            c.Type == Kind::HorizontalLayout
                ? static_cast<engine::HorizontalOrVerticalLayoutGroup&>(object.AddComponent<engine::HorizontalLayoutGroup>())
                : object.AddComponent<engine::VerticalLayoutGroup>();
        layout.Spacing = c.Spacing;
        layout.ChildAlignment = engine::TextAnchor::MiddleCenter;
        layout.ChildForceExpandWidth = false;
        layout.ChildForceExpandHeight = false;
        break;
    }
    case Kind::OfferPopup: {
        UI::OfferPopup& popup = object.AddComponent<UI::OfferPopup>();
        popup._animationDuration = c.AnimationDuration;
        popup._scaleAnimation = c.ScaleAnimation;
        break;
    }
    case Kind::OfferRewardItem: object.AddComponent<UI::OfferRewardItem>(); break;
    case Kind::OfferWidget: object.AddComponent<UI::OfferWidget>(); break;
    }
    // Every component is noted, even kinds without references, because Owners makes one entry per
    // component and the two lists are matched by index.
    pending.push_back({&object, &c});
}

// `inactive`: the node starts inactive whatever its template says, so nothing in it wakes yet.
engine::GameObject& MakeNode(const OfferTemplate::Node& node, engine::GameObject& parent, std::vector<Pending>& pending,
                             bool inactive = false) {
    engine::GameObject& object = parent.CreateChild(node.Name);
    // This comes before any component is added, since one added to an active object could wake
    // before Resolve has run.
    if (inactive || !node.Active) object.SetActive(false);
    engine::Transform& t = object.GetTransform();
    if (node.Stretch) {
        t.StretchToParent();
    } else {
        // A node that does not stretch is placed by its center, relative to the center of its
        // parent.
        t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        t.SetPivot({0.5f, 0.5f});
        t.SetAnchoredPosition(node.Position);
        t.SetSizeDelta(node.Size);
    }
    // Own components come first, then the children in order; Owners has to walk the tree the same
    // way.
    for (const OfferTemplate::Component& component : node.Components) AddComponent(object, component, pending);
    for (const OfferTemplate::Node& child : node.Children) MakeNode(child, object, pending);
    return object;
}

// Follows a path through the template's data as Find does through live objects. An empty path
// gives `from` itself, a missing step gives null, and among children of the same name the first
// wins.
const OfferTemplate::Node* NodeAt(const OfferTemplate::Node& from, const std::string& path) {
    const OfferTemplate::Node* node = &from;
    size_t start = 0;
    while (start < path.size()) {
        // For "Panel/Row" the first step ends at 5 and yields "Panel"; the next starts at 6, finds
        // no slash and ends at the length, 9.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        const OfferTemplate::Node* next = nullptr;
        for (const OfferTemplate::Node& child : node->Children)
            if (child.Name == name) {
                next = &child;
                break;
            }
        if (next == nullptr) return nullptr;
        node = next;
        start = end + 1;
    }
    return node;
}

void Resolve(const std::vector<Pending>& pending, const std::shared_ptr<const OfferTemplate>& offerTemplate,
             const std::vector<const OfferTemplate::Node*>& owners);

// Makes one copy of a row's node under `parent` and resolves its own references.
UI::OfferRewardItem* BuildRow(const std::shared_ptr<const OfferTemplate>& offerTemplate, const OfferTemplate::Node& rowNode,
                              engine::GameObject& parent) {
    std::vector<Pending> pending;
    engine::GameObject& row = MakeNode(rowNode, parent, pending, true);
    // No owners are passed, so a popup nested inside a row would get no row factory. The finished
    // row is returned still inactive.
    Resolve(pending, offerTemplate, {});
    return row.GetComponent<UI::OfferRewardItem>();
}

void Resolve(const std::vector<Pending>& pending, const std::shared_ptr<const OfferTemplate>& offerTemplate,
             const std::vector<const OfferTemplate::Node*>& owners) {
    for (size_t i = 0; i < pending.size(); ++i) {
        engine::GameObject& object = *pending[i].Object;
        const OfferTemplate::Component& c = *pending[i].Component;
        switch (c.Type) {
        case Kind::OfferPopup: {
            auto* popup = object.GetComponent<UI::OfferPopup>();
            popup->_canvasGroup = object.GetComponent<engine::CanvasGroup>();
            popup->_panel = At(object, c, "panel");
            popup->_closeButton = ComponentAt<engine::Button>(object, c, "close_button");
            popup->_ctaButton = ComponentAt<engine::Button>(object, c, "cta_button");
            // This is the row built with the popup; the factory below makes the additional ones
            // from its data node.
            popup->_rewardTemplate = ComponentAt<UI::OfferRewardItem>(object, c, "reward_template");
            auto rowPath = c.References.find("reward_template");
            // Reference paths are relative to the node carrying the popup, so the search has to
            // start at that node and not at the root.
            const OfferTemplate::Node* owner = i < owners.size() ? owners[i] : nullptr;
            const OfferTemplate::Node* rowNode =
                owner != nullptr && rowPath != c.References.end() ? NodeAt(*owner, rowPath->second) : nullptr;
            // The row must exist both as data and as a live OfferRewardItem; otherwise the popup
            // is left without a factory.
            if (rowNode != nullptr && popup->_rewardTemplate)
                popup->RowFactory = [offerTemplate, rowNode](engine::GameObject& parent) {
                    return BuildRow(offerTemplate, *rowNode, parent);
                };
            break;
        }
        case Kind::OfferRewardItem: {
            auto* item = object.GetComponent<UI::OfferRewardItem>();
            item->_icon = ComponentAt<engine::Image>(object, c, "icon");
            item->_amountText = ComponentAt<engine::Text>(object, c, "amount");
            break;
        }
        case Kind::OfferWidget:
            object.GetComponent<UI::OfferWidget>()->_button = ComponentAt<engine::Button>(object, c, "button");
            break;
        // The other kinds were fully set up in AddComponent.
        default: break;
        }
    }
}

// The template node of every pending component, in the same order as MakeNode met them.
void Owners(const OfferTemplate::Node& node, std::vector<const OfferTemplate::Node*>& out) {
    // One entry per component, not per node: a root with two components and a child with one give
    // root, root, child.
    for (size_t i = 0; i < node.Components.size(); ++i) out.push_back(&node);
    for (const OfferTemplate::Node& child : node.Children) Owners(child, out);
}

} // namespace

// Returns the new root inactive, with its references filled in; the caller switches it on. A null
// template gives null and leaves the parent untouched.
engine::GameObject* OfferTemplateBuilder::Build(const std::shared_ptr<const OfferTemplate>& offerTemplate,
                                                engine::GameObject& parent) {
    if (!offerTemplate) return nullptr;
    std::vector<Pending> pending;
    engine::GameObject& root = MakeNode(offerTemplate->Root, parent, pending, true);
    std::vector<const OfferTemplate::Node*> owners;
    Owners(offerTemplate->Root, owners);
    Resolve(pending, offerTemplate, owners);
    return &root;
}

} // namespace Pemrak::ExternalOffers::Assets
