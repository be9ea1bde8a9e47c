/*
 * Checks how UIManager finds, opens, hides and updates groups in a small scene of four groups
 * under one canvas. The groups write to one shared journal, so the order of calls across different
 * groups can be compared as a single list, while the fixture's `crumbs` and `log` hold breadcrumbs
 * and log lines. Loading the scene already closes the group left open, so the journal and crumbs
 * are not empty when a test body begins. Tests that compare a whole list after a later step clear
 * it just before that step.
 */
#include "shell/ui/ShellUiFixture.h"

#include "engine/scene/GameObject.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace uitest {

// Notes each show, hide of an open group and update in one journal shared by the scene.
class RecordingGroup : public UIGroup {
public:
    // Borrowed from the test fixture and set by Add. It has to be set before Show, UpdateUI or a
    // Hide of an open group runs, since they use it without a null check.
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void Show(std::shared_ptr<UIGroupData> data, std::function<void()> onCompleted) override {
        journal->push_back("show " + label);
        UIGroup::Show(std::move(data), std::move(onCompleted));
    }
    void Hide() override {
        // IsOpen is asked before the base call, because once UIGroup::Hide has closed the group
        // the entry would be lost. A Hide on a closed group still reaches the base but leaves no
        // entry.
        if (IsOpen()) journal->push_back("hide " + label);
        UIGroup::Hide();
    }
    void UpdateUI(std::shared_ptr<UIGroupData>) override { journal->push_back("update " + label); }
};
class AlphaGroup : public RecordingGroup {};
class BetaGroup : public RecordingGroup {};
// Is an AlphaGroup by inheritance but has its own type id, which lets the lookup test tell an
// exact type match from one that also accepts subclasses.
class DerivedAlpha : public AlphaGroup {};
class GammaGroup : public RecordingGroup {}; // never registered

} // namespace uitest

namespace shell_ui_tests {
namespace {

using namespace uitest;

// Listed in this order: a derived Alpha first, two Alphas, then a Beta that the
// scene leaves open, as a group left active in the editor.
class UIManagerTest : public ShellUiFixture {
protected:
    void SetUp() override {
        LoadScene("Groups", [this](engine::Scene& scene) {
            engine::GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            derived = &Add<DerivedAlpha>(canvas, "D", false);
            alpha1 = &Add<AlphaGroup>(canvas, "A1", false);
            alpha2 = &Add<AlphaGroup>(canvas, "A2", false);
            beta = &Add<BetaGroup>(canvas, "B", true);
            manager = &scene.CreateObject("UIManager").AddComponent<UIManager>();
            // The order here is the order of lookup and of HideAllUI. It equals the order of
            // creation under the canvas, so the sibling indexes start as 0 for D, 1 for A1, 2 for
            // A2 and 3 for B.
            for (UIGroup* g : std::vector<UIGroup*>{derived, alpha1, alpha2, beta}) manager->uiGroups.emplace_back(g);
        });
    }

    // Creates a child object with one group on it. The active state is set before the component is
    // added, and journal and label only after AddComponent returns, so a group must not record
    // anything while it is being created.
    template <class T>
    T& Add(engine::GameObject& parent, const std::string& name, bool open) {
        engine::GameObject& object = parent.CreateChild(name);
        object.SetActive(open);
        T& group = object.AddComponent<T>();
        group.journal = &journal;
        group.label = name;
        return group;
    }
    // Position among the canvas children. With four groups it runs from 0 to 3, and 3 is drawn
    // last, on top of the others.
    static size_t Sibling(UIGroup* g) { return g->GetGameObject().SiblingIndex(); }

    std::vector<std::string> journal;
    DerivedAlpha* derived = nullptr;
    AlphaGroup* alpha1 = nullptr;
    AlphaGroup* alpha2 = nullptr;
    BetaGroup* beta = nullptr;
    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, SceneStartsWithEveryGroupClosed) {
    EXPECT_FALSE(beta->IsOpen());
    EXPECT_EQ(journal, (std::vector<std::string>{"hide B"}));
    // Only the group that was open leaves a breadcrumb.
    EXPECT_EQ(crumbs, (std::vector<std::string>{"hide_ui: uitest.BetaGroup"}));
    EXPECT_EQ(UIManager::Instance(), manager);
}

TEST_F(UIManagerTest, LookupMatchesTheExactRunTimeTypeAndTakesTheFirst) {
    // D comes before A1 in the list and is an AlphaGroup too, so getting A1 shows that subclasses
    // are passed over, and getting A1 rather than A2 shows that the first match wins.
    EXPECT_EQ(manager->FindGroup<AlphaGroup>(), alpha1);
    EXPECT_EQ(manager->FindGroup<DerivedAlpha>(), derived);
    // All four groups derive from RecordingGroup, but none has exactly that type, so the answer is
    // null.
    EXPECT_EQ(manager->FindGroup<RecordingGroup>(), nullptr);
    EXPECT_EQ(manager->FindGroup<GammaGroup>(), nullptr);
    // The type id picks the group and the template argument only sets the pointer type returned,
    // here an AlphaGroup pointer to D.
    EXPECT_EQ(manager->FindDynamicUIGroup<AlphaGroup>(typeid(DerivedAlpha)), derived);
    EXPECT_EQ(manager->FindDynamicUIGroup<UIGroup>(typeid(BetaGroup)), beta);
    EXPECT_EQ(manager->FindDynamicUIGroup<UIGroup>(typeid(RecordingGroup)), nullptr);
}

TEST_F(UIManagerTest, OverlayOpensOnTopWithoutTouchingTheCurrentGroup) {
    crumbs.clear();
    int completed = 0;
    manager->ShowUIGroupOverlay<AlphaGroup>(nullptr, [&] { ++completed; });
    EXPECT_TRUE(alpha1->IsOpen());
    EXPECT_FALSE(derived->IsOpen());
    EXPECT_FALSE(alpha2->IsOpen());
    // No frame is stepped in this test, so the completion callback has to run inside the show
    // call.
    EXPECT_EQ(completed, 1);
    // An overlay does not become the current group, so a later ShowUIGroup or UpdateCurrentUI
    // takes no notice of it.
    EXPECT_EQ(manager->CurrentGroup(), nullptr);
    EXPECT_EQ(Sibling(alpha1), 3u);
    EXPECT_EQ(crumbs,
              (std::vector<std::string>{"start_show_ui: uitest.AlphaGroup", "complete_show_ui: uitest.AlphaGroup"}));

    EXPECT_TRUE(manager->ShowUIGroupOverlay(typeid(BetaGroup), nullptr));
    EXPECT_EQ(Sibling(beta), 3u);
    EXPECT_TRUE(alpha1->IsOpen()) << "an overlay hides nothing";

    // Showing an open group again runs its Show on the same object and brings it back on top.
    manager->ShowUIGroupOverlay<AlphaGroup>();
    // Beta's overlay had taken index 3 and pushed A1 down to 2; the second show moves A1 back to
    // 3. The child count of 4 shows that no copy was made.
    EXPECT_EQ(Sibling(alpha1), 3u);
    EXPECT_EQ(alpha1->GetGameObject().Parent()->ChildCount(), 4u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "show A1"), 2);
}

TEST_F(UIManagerTest, ShowUIGroupHidesTheCurrentGroupFirstEvenWhenItIsTheSame) {
    manager->ShowUIGroup<BetaGroup>();
    size_t betaIndex = Sibling(beta);
    journal.clear();
    crumbs.clear();

    manager->ShowUIGroup<AlphaGroup>();
    EXPECT_EQ(journal, (std::vector<std::string>{"hide B", "show A1"}));
    EXPECT_FALSE(beta->IsOpen());
    EXPECT_EQ(manager->CurrentGroup(), alpha1);
    // Beta is last, at 3. If ShowUIGroup moved Alpha to the end as an overlay does, Beta would
    // drop to 2.
    EXPECT_EQ(Sibling(beta), betaIndex) << "the sibling order stays";
    // The start breadcrumb comes before the hide, so the new group has been found before the
    // current one is closed.
    EXPECT_EQ(crumbs, (std::vector<std::string>{"start_show_ui: uitest.AlphaGroup", "hide_ui: uitest.BetaGroup",
                                                "complete_show_ui: uitest.AlphaGroup"}));

    journal.clear();
    manager->ShowUIGroup<AlphaGroup>();
    EXPECT_EQ(journal, (std::vector<std::string>{"hide A1", "show A1"}));
    EXPECT_TRUE(alpha1->IsOpen());

    // The current group is kept when it hides itself.
    manager->HideUIGroup<AlphaGroup>();
    EXPECT_FALSE(alpha1->IsOpen());
    // Hiding leaves the current pointer in place, so the update below reaches A1 although it is
    // closed.
    EXPECT_EQ(manager->CurrentGroup(), alpha1);
    journal.clear();
    manager->UpdateCurrentUI(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"update A1"}));
}

TEST_F(UIManagerTest, UpdateWithoutACurrentGroupDoesNothing) {
    journal.clear();
    manager->ShowUIGroupOverlay<BetaGroup>();
    journal.clear();
    manager->UpdateCurrentUI(nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(UIManagerTest, AGroupTheSceneLacksIsReportedAndNothingOpens) {
    // `call` gets the manager and a completion callback; the hide cases take no callback and
    // ignore it. `breadcrumb` is the single crumb the call must leave.
    struct Case {
        const char* name;
        std::function<void(UIManager&, std::function<void()>)> call;
        const char* breadcrumb;
    };
    const Case cases[] = {
        {"overlay", [](UIManager& m, auto done) { m.ShowUIGroupOverlay<GammaGroup>(nullptr, done); },
         "show_ui_but_not_found: uitest.GammaGroup"},
        {"overlay by run-time type",
         [](UIManager& m, auto done) { EXPECT_FALSE(m.ShowUIGroupOverlay(typeid(GammaGroup), nullptr, done)); },
         "show_ui_but_not_found: uitest.GammaGroup"},
        {"current", [](UIManager& m, auto done) { m.ShowUIGroup<GammaGroup>(nullptr, done); },
         "show_ui_but_not_found: uitest.GammaGroup"},
        {"hide", [](UIManager& m, auto) { m.HideUIGroup<GammaGroup>(); }, "hide_ui_but_not_found: uitest.GammaGroup"},
        {"hide by run-time type", [](UIManager& m, auto) { m.HideUIGroup(typeid(GammaGroup)); },
         "hide_ui_but_not_found: uitest.GammaGroup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crumbs.clear();
        journal.clear();
        // Cleared for each case, as the five cases log the same text and the count below must be 1
        // per call.
        log.Clear();
        bool completed = false;
        c.call(*manager, [&] { completed = true; });
        EXPECT_FALSE(completed);
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(crumbs, (std::vector<std::string>{c.breadcrumb}));
        EXPECT_EQ(log.Count("Not found group type: uitest.GammaGroup"), 1u);
        EXPECT_EQ(manager->CurrentGroup(), nullptr);
    }
}

TEST_F(UIManagerTest, HidingClosedGroupsLeavesNoBreadcrumb) {
    crumbs.clear();
    manager->HideUIGroup<AlphaGroup>();
    EXPECT_TRUE(crumbs.empty());

    manager->ShowUIGroupOverlay<BetaGroup>();
    manager->ShowUIGroupOverlay<DerivedAlpha>();
    journal.clear();
    crumbs.clear();
    manager->HideAllUI();
    // B was opened before D, yet D is hidden first, so the order comes from the list and not from
    // the order of opening.
    EXPECT_EQ(journal, (std::vector<std::string>{"hide D", "hide B"})) << "list order, open groups only";
    EXPECT_EQ(crumbs, (std::vector<std::string>{"hide_ui: uitest.DerivedAlpha", "hide_ui: uitest.BetaGroup"}));
}

TEST_F(UIManagerTest, DestroyedGroupsAreSkipped) {
    driver.Runtime.Destroy(alpha1->GetGameObject());
    // The step lets the destruction take effect. From here on `alpha1` dangles and must not be
    // used; the lookup goes on to A2, the next group of the exact type.
    driver.Step();
    EXPECT_EQ(manager->FindGroup<AlphaGroup>(), alpha2);
    manager->HideAllUI(); // must not reach the destroyed group
}

} // namespace
} // namespace shell_ui_tests
