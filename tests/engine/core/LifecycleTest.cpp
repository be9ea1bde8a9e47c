/*
 * Checks the order in which the runtime calls component hooks, and how activation, parenting,
 * templates and destruction change it. A recording component appends a tagged line to a shared
 * journal for each hook, and tests compare the journal with the expected sequence. Some hooks fire
 * inside the call that causes them, such as AddComponent or SetActive, while others need a stepped
 * frame. Tests often clear the journal after their setup so that only the step of interest is
 * compared.
 */
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes "<tag>:<Hook>" for every hook the runtime calls.
class Recorder : public Component {
public:
    // Keeps a reference to the journal, so the journal must outlive the component; the tag is
    // moved into its own copy.
    Recorder(Journal& j, std::string t) : journal(j), tag(std::move(t)) {}
    // Both callbacks run after their hook's line is written, so anything they cause appears later
    // in the journal.
    std::function<void()> OnUpdate;
    std::function<void()> OnAwake;

protected:
    void Awake() override {
        journal.push_back(tag + ":Awake");
        if (OnAwake) OnAwake();
    }
    void OnEnable() override { journal.push_back(tag + ":OnEnable"); }
    void Start() override { journal.push_back(tag + ":Start"); }
    void Update() override {
        journal.push_back(tag + ":Update");
        if (OnUpdate) OnUpdate();
    }
    void LateUpdate() override { journal.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ":OnDestroy"); }
    void OnApplicationFocus(bool f) override { journal.push_back(tag + (f ? ":Focus" : ":Blur")); }

private:
    Journal& journal;
    std::string tag;
};

// Members are destroyed in reverse order, so driver goes before journal and its last hooks still
// have somewhere to write.
class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() {
        driver.LoadEmptyScene("Test");
    }
    Scene& TheScene() { return *driver.Runtime.Scenes().ActiveScene(); }
    Journal journal; // outlives the runtime, whose shutdown still writes to it
    testing_support::FrameDriver driver;
};

TEST_F(LifecycleTest, HooksRunInOrderAndStartPrecedesFirstUpdate) {
    GameObject& o = TheScene().CreateObject("A");
    o.AddComponent<Recorder>(journal, "a");
    // On an active object Awake and OnEnable run inside AddComponent; Start waits for the first
    // frame.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
    driver.Step();
    driver.Step();
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update",
                                "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivatedParentFirstAndDisablesChildrenFirst) {
    GameObject& parent = TheScene().CreateObject("P");
    // Switched off before anything is attached, so that the components added below have not been
    // woken yet.
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("C");
    parent.AddComponent<Recorder>(journal, "p");
    child.AddComponent<Recorder>(journal, "c");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
    journal.clear();
    parent.SetActive(false);
    // Disabling runs from child to parent, the reverse of waking.
    EXPECT_EQ(journal, (Journal{"c:OnDisable", "p:OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by the parent's; only its state in the hierarchy changed.
    EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(LifecycleTest, DisabledComponentWakesButStartsOnlyOnceEnabled) {
    GameObject& o = TheScene().CreateObject("A");
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>(journal, "a");
    // Disabled while the object is still inactive, so the later activation meets a component that
    // is already off and gives it Awake alone.
    r.SetEnabled(false);
    o.SetActive(true);
    driver.Step();
    EXPECT_EQ(journal, (Journal{"a:Awake"}));
    r.SetEnabled(true);
    driver.Step();
    // Toggling off and on brings OnDisable and OnEnable again but no second Start, which runs once
    // in a component's life.
    r.SetEnabled(false);
    r.SetEnabled(true);
    driver.Step();
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:OnDisable",
                                "a:OnEnable", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject& spawner = TheScene().CreateObject("Spawner");
    auto& s = spawner.AddComponent<Recorder>(journal, "s");
    driver.Step();
    journal.clear();
    bool spawned = false;
    s.OnUpdate = [&] {
        // The callback runs on each later Update as well; the flag limits it to one new object.
        if (spawned) return;
        spawned = true;
        TheScene().CreateObject("New").AddComponent<Recorder>(journal, "n");
    };
    driver.Step();
    // The new component wakes in the middle of the spawner's Update, but gets neither Start,
    // Update nor LateUpdate in that frame.
    EXPECT_EQ(journal, (Journal{"s:Update", "n:Awake", "n:OnEnable", "s:LateUpdate"}));
    journal.clear();
    driver.Step();
    EXPECT_EQ(journal[0], "n:Start");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameChildrenFirst) {
    GameObject& parent = TheScene().CreateObject("P");
    parent.AddComponent<Recorder>(journal, "p");
    parent.CreateChild("C").AddComponent<Recorder>(journal, "c");
    GameObject& killer = TheScene().CreateObject("K");
    auto& k = killer.AddComponent<Recorder>(journal, "k");
    // Clears itself once the object is gone, so the test can ask about the parent without touching
    // a dead reference.
    Weak<GameObject> weakParent(&parent);
    driver.Step();
    journal.clear();

    bool killed = false;
    k.OnUpdate = [&] {
        // Without this flag a later Update would use parent after it had been destroyed.
        if (killed) return;
        killed = true;
        driver.Runtime.Destroy(parent);
        EXPECT_TRUE(weakParent); // still there for the rest of the frame
        EXPECT_TRUE(parent.IsDestroying());
    };
    driver.Step();
    EXPECT_FALSE(weakParent);
    // The four last lines are the teardown; the frame's update lines come before them. The whole
    // tree is disabled first and only then destroyed, each pass from child to parent.
    Journal tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (Journal{"c:OnDisable", "p:OnDisable", "c:OnDestroy", "p:OnDestroy"}));
    EXPECT_EQ(TheScene().Find("P"), nullptr);
}

TEST_F(LifecycleTest, ExceptionInOneUpdateIsLoggedAndOthersStillRun) {
    LogCapture capture;
    auto& bad = TheScene().CreateObject("Bad").AddComponent<Recorder>(journal, "bad");
    TheScene().CreateObject("Good").AddComponent<Recorder>(journal, "good");
    bad.OnUpdate = [] { throw std::runtime_error("boom"); };
    driver.Step();
    EXPECT_TRUE(capture.Contains("boom"));
    // The throw ended only Bad's own Update; the frame went on to the other component.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good:Update"), journal.end());
}

TEST_F(LifecycleTest, ReparentingUpdatesActivationAndRefusesCycles) {
    GameObject& inactive = TheScene().CreateObject("Off");
    inactive.SetActive(false);
    GameObject& o = TheScene().CreateObject("O");
    GameObject& child = o.CreateChild("Child");
    o.AddComponent<Recorder>(journal, "o");
    // Moving under an inactive parent disables the component at once, within SetParent and without
    // a frame.
    o.SetParent(&inactive);
    EXPECT_FALSE(o.ActiveInHierarchy());
    EXPECT_EQ(journal.back(), "o:OnDisable");

    LogCapture capture;
    // child sits below o, so this would close a loop. The call is refused with a log line and the
    // former parent stays.
    o.SetParent(&child);
    EXPECT_EQ(o.Parent(), &inactive);
    EXPECT_TRUE(capture.Contains("cannot become a child"));

    // A null parent makes it a root of the scene again, out from under the inactive object.
    o.SetParent(nullptr);
    EXPECT_TRUE(o.ActiveInHierarchy());
    EXPECT_EQ(o.GetScene(), &TheScene());
}

TEST_F(LifecycleTest, SiblingOrderAndLookups) {
    GameObject& root = TheScene().CreateObject("Root");
    GameObject& a = root.CreateChild("A");
    GameObject& b = root.CreateChild("B");
    GameObject& deep = b.CreateChild("Deep");
    deep.SetActive(false);
    deep.AddComponent<Recorder>(journal, "d");
    // A moves behind B, so B takes index 0 and A index 1.
    a.SetAsLastSibling();
    EXPECT_EQ(root.Child(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1u);
    // On an object the path starts at its children; on the scene it starts with the name of a
    // root.
    EXPECT_EQ(root.Find("B/Deep"), &deep);
    EXPECT_EQ(TheScene().Find("Root/B/Deep"), &deep);
    EXPECT_EQ(root.FindDeep("Deep"), &deep);
    // Deep is inactive, so the default search passes over its component and only Inactive::Include
    // finds it.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(Inactive::Include).size(), 1u);
    EXPECT_EQ(driver.Runtime.FindObjectOfType<Recorder>(Inactive::Include), deep.GetComponent<Recorder>());
}

TEST_F(LifecycleTest, TemplateWakesOnlyAfterItsWholeTreeIsBuilt) {
    driver.Runtime.Templates().Register("Card", [&](GameObject& root) {
        auto& r = root.AddComponent<Recorder>(journal, "root");
        // Capturing root by reference refers to the object itself, so the callback can still use
        // it after the builder has returned.
        r.OnAwake = [&root, this] { journal.push_back(root.Find("Face") ? "face-present" : "face-missing"); };
        root.CreateChild("Face").AddComponent<Recorder>(journal, "face");
    });
    GameObject& holder = TheScene().CreateObject("Holder");
    GameObject* card = driver.Runtime.Templates().Instantiate("Card", &holder);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Parent(), &holder);
    // "face-present" directly after "root:Awake" shows that the builder had finished before any
    // hook ran; the root is then enabled before its child wakes.
    EXPECT_EQ(journal, (Journal{"root:Awake", "face-present", "root:OnEnable", "face:Awake", "face:OnEnable"}));

    LogCapture capture;
    EXPECT_EQ(driver.Runtime.Templates().Instantiate("Nope"), nullptr);
    EXPECT_TRUE(capture.Contains("Nope"));
}

TEST_F(LifecycleTest, FocusReachesOnlyActiveEnabledComponents) {
    TheScene().CreateObject("On").AddComponent<Recorder>(journal, "on");
    GameObject& off = TheScene().CreateObject("Off");
    off.AddComponent<Recorder>(journal, "off");
    off.SetActive(false);
    // Drops the lines from waking and disabling, so only the focus call can fill the journal.
    journal.clear();
    driver.Runtime.SendApplicationFocus(false);
    EXPECT_EQ(journal, (Journal{"on:Blur"}));
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    GameObject& o = TheScene().CreateObject("O");
    auto& r = o.AddComponent<Recorder>(journal, "r");
    driver.Step();
    driver.Runtime.Destroy(r);
    // Lookup stops finding the component as soon as it is marked, although its OnDestroy line is
    // only checked after the next frame.
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    driver.Step();
    EXPECT_EQ(journal.back(), "r:OnDestroy");
    EXPECT_TRUE(o.Components().empty());
    EXPECT_EQ(driver.Runtime.ComponentCount(), 0u);
}

} // namespace
