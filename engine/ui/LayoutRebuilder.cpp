/*
 * Keeps a registry per runtime of layout controllers, each with the digest of its inputs after its
 * last rebuild. Run finds the entries that are fresh or whose digest differs, climbs from each to
 * the root of its chain of groups, rebuilds those subtrees and stores new digests, repeating while
 * changes spread. ForceRebuild does the work for one subtree: sizes are gathered bottom-up, then
 * controllers are applied top-down, one axis after the other.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Object.h"
#include "engine/input/RuntimeLocal.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutHash.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Entry {
    Weak<Component> Owner;
    // A raw pointer that Owner vouches for: check Owner before using it.
    ILayoutController* Controller;
    uint64_t Inputs = 0;
    bool Fresh = true; // never built, or marked for a rebuild
};

struct Registry {
    std::vector<Entry> Entries;
    size_t Rebuilds = 0;
};

// A rebuild is rooted here, a pass takes at most this many rounds: a round's
// rebuild may change the inputs of controllers outside it (a parent fitted to
// a child).
constexpr int MaxRounds = 4;

bool HasLayoutGroup(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->Enabled() || component->IsDestroying()) continue;
        // Only controllers that arrange their children count; one that sizes just its own object
        // does not extend the chain.
        if (auto* controller = dynamic_cast<const ILayoutController*>(component.get()); controller && !controller->ControlsSelf())
            return true;
    }
    return false;
}

GameObject& RootOf(GameObject& object) {
    GameObject* root = &object;
    // Stops at the first parent without a group, even if there are groups further up.
    for (GameObject* p = object.Parent(); p && HasLayoutGroup(*p); p = p->Parent()) root = p;
    return *root;
}

float CanvasScaleOf(const GameObject& object) {
    const GameObject* top = &object;
    while (top->Parent()) top = top->Parent();
    // Only a canvas on the topmost object sets the scale; without one it is 1.
    const Canvas* canvas = top->GetComponent<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1;
}

bool Within(const GameObject& object, const GameObject& root) { return &object == &root || object.IsChildOf(root); }

void CalculateInputs(GameObject& object, int axis, const LayoutContext& context) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    // Children go first because a group's size is summed up from what its children report.
    for (const auto& child : object.Children()) CalculateInputs(*child, axis, context);
    for (const auto& component : object.Components()) {
        if (!component->Enabled() || component->IsDestroying()) continue;
        if (auto* element = dynamic_cast<ILayoutElement*>(component.get())) element->CalculateLayoutInput(axis, context);
    }
}

// `self` selects which kind runs: true for controllers that size their own object, false for those
// that place children.
void RunControllers(GameObject& object, int axis, bool self) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    for (const auto& component : object.Components()) {
        if (!component->Enabled() || component->IsDestroying()) continue;
        if (auto* controller = dynamic_cast<ILayoutController*>(component.get()); controller && controller->ControlsSelf() == self)
            controller->SetLayout(axis);
    }
}

// Children size themselves (fitters) before their parent's group places them,
// so the group places them at the size they end up with.
void PlaceChildren(GameObject& object, int axis) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    for (const auto& child : object.Children()) RunControllers(*child, axis, true);
    RunControllers(object, axis, false);
    for (const auto& child : object.Children()) PlaceChildren(*child, axis);
}

void SetLayouts(GameObject& root, int axis) {
    // PlaceChildren runs self-sizing controllers only on the children it visits, so the root's own
    // have to run here first.
    RunControllers(root, axis, true);
    PlaceChildren(root, axis);
}

uint64_t Digest(const Entry& entry, const GameObject& object) {
    LayoutHash hash;
    hash.Mix(entry.Controller->LayoutInputs());
    // Texts measure at the pixel size they are drawn at, so the scale is an input too.
    hash.Mix(CanvasScaleOf(object));
    return hash.Value;
}

} // namespace

void LayoutRebuilder::Register(Component& owner, ILayoutController& controller) {
    auto& entries = RuntimeLocal<Registry>::Of(owner.GetRuntime()).Entries;
    // Registering again refreshes the existing entry, so an owner holds a single one and is
    // rebuilt by the next pass.
    for (Entry& e : entries)
        if (e.Owner.Get() == &owner) {
            e.Fresh = true;
            return;
        }
    entries.push_back({Weak<Component>(&owner), &controller});
}

void LayoutRebuilder::Unregister(Component& owner) {
    Registry* registry = RuntimeLocal<Registry>::Find(owner.GetRuntime());
    if (!registry) return;
    // Entries whose owner is gone are swept out along the way.
    std::erase_if(registry->Entries, [&](const Entry& e) { return !e.Owner || e.Owner.Get() == &owner; });
}

void LayoutRebuilder::ForceRebuild(GameObject& root, const LayoutContext& context) {
    // The horizontal axis is finished before the vertical one is measured, so heights can depend
    // on final widths, as with wrapped text.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis, context);
        SetLayouts(root, axis);
    }
}

void LayoutRebuilder::MarkForRebuild(GameObject& object) {
    Registry* registry = RuntimeLocal<Registry>::Find(object.GetRuntime());
    if (!registry) return;
    for (Entry& e : registry->Entries) {
        Component* owner = e.Owner.Get();
        if (owner && (&owner->GetGameObject() == &object || owner->GetGameObject().IsChildOf(object))) e.Fresh = true;
    }
}

size_t LayoutRebuilder::RebuildCount(Runtime& runtime) {
    Registry* registry = RuntimeLocal<Registry>::Find(runtime);
    return registry ? registry->Rebuilds : 0;
}

int LayoutRebuilder::Run(Runtime& runtime, ITextMeasurer* measurer) {
    Registry* registry = RuntimeLocal<Registry>::Find(runtime);
    if (!registry) return 0;
    auto& entries = registry->Entries;
    // Dead owners are dropped before the rounds, since nothing else removes an entry whose
    // component went away without unregistering.
    std::erase_if(entries, [](const Entry& e) { return !e.Owner; });

    int rebuilt = 0;
    std::vector<GameObject*> roots;
    // Changes still open after the last round are not lost: their stored digests still differ, so
    // the next Run picks them up.
    for (int round = 0; round < MaxRounds; ++round) {
        roots.clear();
        for (Entry& e : entries) {
            Component* owner = e.Owner.Get();
            // Skipped entries keep their fresh mark and old digest until their owner is active
            // again.
            if (!owner || !owner->IsActiveAndEnabled() || owner->IsDestroying()) continue;
            GameObject& object = owner->GetGameObject();
            // The fresh test comes first and saves taking a digest that would not matter.
            if (!e.Fresh && Digest(e, object) == e.Inputs) continue;
            GameObject* root = &RootOf(object);
            // Several changed controllers often share a root; listing it once keeps it from being
            // rebuilt for each of them.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        if (roots.empty()) break;
        // A root inside another root's subtree is rebuilt with it.
        std::erase_if(roots, [&](GameObject* r) {
            return std::any_of(roots.begin(), roots.end(), [&](GameObject* other) { return other != r && r->IsChildOf(*other); });
        });
        for (GameObject* root : roots) {
            // The scale is looked up per root, as roots may sit under different canvases.
            ForceRebuild(*root, {measurer, CanvasScaleOf(*root)});
            ++rebuilt;
            ++registry->Rebuilds;
        }
        // What a rebuild set is its own output, not a change to react to next frame.
        for (Entry& e : entries) {
            Component* owner = e.Owner.Get();
            if (!owner || !owner->IsActiveAndEnabled()) continue;
            GameObject& object = owner->GetGameObject();
            // Controllers outside the rebuilt subtrees keep their old digests, so the next round
            // sees what this one changed for them. Storing new ones here would hide a child's new
            // size from a parent that must react to it.
            if (std::none_of(roots.begin(), roots.end(), [&](GameObject* r) { return Within(object, *r); })) continue;
            // Taken after all of the round's rebuilds, so it covers the sizes they set.
            e.Inputs = Digest(e, object);
            e.Fresh = false;
        }
    }
    return rebuilt;
}

} // namespace engine
