/*
 * Tests showing and hiding UI groups through UIManager, with and without a close animation, and
 * clearing an object's children. Hiding the plain group closes it at once; hiding the animated one
 * plays \"Close\" and leaves a close pending until the clip's 0.3 s have passed. Showing the group
 * again withdraws that pending close. The timed checks stay a little to either side of 0.3 s, so
 * they do not depend on the exact frame in which the close falls.
 */
#include "shell/ui/ShellUiFixture.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "shell/ui/UIExtentions.h"
#include "shell/ui/UIGroup.h"
#include "shell/ui/UIManager.h"

#include <gtest/gtest.h>

namespace exttest {
// The manager's calls pick a group by its type, so each group needs its own class. The expected
// breadcrumbs contain namespace and class name, as in \"exttest.PlainGroup\", so renaming either
// breaks them.
class AnimatedGroup : public UIGroup {};
class PlainGroup : public UIGroup {};
} // namespace exttest

namespace shell_ui_tests {
namespace {

using exttest::AnimatedGroup;
using exttest::PlainGroup;

// The clip has no content beyond its name and length; the length is what sets how long a close
// stays pending.
engine::AnimationClip Clip(const std::string& name) {
    engine::AnimationClip clip;
    clip.Name = name;
    clip.Length = 0.3f;
    return clip;
}

// Two groups, one with an animation-state component whose "Close" takes 0.3 s.
class UIExtentionsTest : public ShellUiFixture {
protected:
    void SetUp() override {
        LoadScene("Ext", [this](engine::Scene& scene) {
            engine::GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::GameObject& animatedObject = canvas.CreateChild("Animated");
            // Both objects are switched off before their components are added, so the groups start
            // out closed.
            animatedObject.SetActive(false);
            animator = &animatedObject.AddComponent<engine::Animator>();
            animator->AddState("Open", Clip("Open"));
            animator->AddState("Close", Clip("Close"));
            animated = &animatedObject.AddComponent<AnimatedGroup>();
            engine::GameObject& plainObject = canvas.CreateChild("Plain");
            plainObject.SetActive(false);
            plain = &plainObject.AddComponent<PlainGroup>();
            manager = &scene.CreateObject("UIManager").AddComponent<UIManager>();
            manager->uiGroups = {animated, plain};
        });
    }

    engine::Animator* animator = nullptr;
    AnimatedGroup* animated = nullptr;
    PlainGroup* plain = nullptr;
    UIManager* manager = nullptr;
};

TEST_F(UIExtentionsTest, WithoutAnAnimatorTheObjectClosesAtOnce) {
    manager->ShowUIGroupOverlay<PlainGroup>();
    manager->HideUIGroup<PlainGroup>();
    EXPECT_FALSE(plain->IsOpen());
    EXPECT_TRUE(Crumbed("hide_ui: exttest.PlainGroup"));
}

TEST_F(UIExtentionsTest, WithAnAnimatorCloseIsPlayedAndTheObjectClosesAfterItsTime) {
    manager->ShowUIGroupOverlay<AnimatedGroup>();
    driver.Step();
    manager->HideUIGroup<AnimatedGroup>();
    EXPECT_EQ(animator->CurrentStateName(), "Close");
    EXPECT_TRUE(Crumbed("hide_ui: exttest.AnimatedGroup")) << "written when the hide starts";
    // 0.28 s is just short of the clip's 0.3 s, and the 0.04 s below takes the total to 0.32 s,
    // just past it.
    driver.StepSeconds(0.28);
    EXPECT_TRUE(animated->IsOpen());
    driver.StepSeconds(0.04);
    EXPECT_FALSE(animated->IsOpen());
    EXPECT_FALSE(manager->IsClosePending(animated->GetGameObject()));
}

TEST_F(UIExtentionsTest, AGroupReopenedWhileItsCloseIsPendingStaysOpen) {
    manager->ShowUIGroupOverlay<AnimatedGroup>();
    driver.Step();
    manager->HideUIGroup<AnimatedGroup>();
    // The close is half played when the group is shown again, so its time is still running.
    driver.StepSeconds(0.15);
    manager->ShowUIGroupOverlay<AnimatedGroup>();
    EXPECT_FALSE(manager->IsClosePending(animated->GetGameObject()));
    // The total since the hide is now 0.65 s, well past the first close time, so a close that had
    // not been withdrawn would have shut the group.
    driver.StepSeconds(0.5);
    EXPECT_TRUE(animated->IsOpen());
    EXPECT_EQ(animator->CurrentStateName(), "Open") << "the state machine starts over instead of staying in Close";

    // A later hide still closes, on its own 0.3 s.
    manager->HideUIGroup<AnimatedGroup>();
    driver.StepSeconds(0.2);
    EXPECT_TRUE(animated->IsOpen());
    driver.StepSeconds(0.12);
    EXPECT_FALSE(animated->IsOpen());
}

TEST_F(UIExtentionsTest, AClosePendingOnAnotherObjectIsUntouched) {
    manager->ShowUIGroupOverlay<AnimatedGroup>();
    manager->ShowUIGroupOverlay<PlainGroup>();
    driver.Step();
    manager->HideUIGroup<AnimatedGroup>();
    // Activating one object must withdraw only its own pending close. The animated group still
    // closes after 0.32 s, and the plain one stays open.
    UIExtentions::Activate(plain->GetGameObject());
    driver.StepSeconds(0.32);
    EXPECT_FALSE(animated->IsOpen());
    EXPECT_TRUE(plain->IsOpen());
}

TEST_F(UIExtentionsTest, ClearAllChildDestroysEveryChildButTheKeptOnes) {
    engine::GameObject& parent = driver.Runtime.Scenes().ActiveScene()->CreateObject("List");
    engine::GameObject& a = parent.CreateChild("a");
    engine::GameObject& b = parent.CreateChild("b");
    // The grandchild has to go along with its parent; only direct children are counted below.
    parent.CreateChild("c").CreateChild("grandchild");
    UIExtentions::ClearAllChild(parent, {&b});
    // The children are counted after a frame has passed. The reference to \"a\" must not be used
    // from here on.
    driver.Step();
    ASSERT_EQ(parent.ChildCount(), 1u);
    EXPECT_EQ(parent.Child(0), &b);
    (void)a;

    // The Transform form is called without a list of children to keep, so \"b\" goes too.
    UIExtentions::ClearAllChild(parent.GetTransform());
    driver.Step();
    EXPECT_EQ(parent.ChildCount(), 0u);
    UIExtentions::ClearAllChild(parent); // no children: nothing to do
}

} // namespace
} // namespace shell_ui_tests
