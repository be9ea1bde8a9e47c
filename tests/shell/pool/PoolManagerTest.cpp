/*
 * Exercises the pool manager with a small probe effect: building the instances, handing them out,
 * growing, and refusing bad ids or templates. A test lists its pools, starts the manager, then
 * spawns. Spawning does not reserve an instance; it counts as used from Show until its 0.5 s are
 * over. The search for a free one runs from a cursor to the end of the pool and does not wrap
 * round.
 */
#include "PoolFixture.h"

#include "engine/core/Log.h"
#include "shell/pool/SimpleEffect.h"

#include <vector>

namespace pool_tests {
namespace {

// A simple effect of 0.5 s that counts its Init calls.
class ProbeEffect : public SimpleEffect {
public:
    // The base Init has to run as well, because it measures the clip that sets how long the effect
    // stays up.
    void Init() override {
        ++inits;
        SimpleEffect::Init();
    }
    int inits = 0;
};

class PoolManagerTest : public PoolFixture {
protected:
    PoolManagerTest() {
        RegisterProbe("Probe", "probe");
        RegisterProbe("OtherProbe", "other");
    }

    // The tag becomes the object's name, which lets a test tell which of the two templates an
    // instance came from. It is captured by value because the template runs later, when the pools
    // are built.
    void RegisterProbe(const std::string& templateName, const std::string& tag) {
        Templates().Register(templateName, [tag](engine::GameObject& root) {
            root.SetName(tag);
            // Deliberately away from the origin, so that the check for a zero position proves the
            // pool moved the instance.
            root.GetTransform().SetLocalPosition({30, 40, 0});
            auto& effect = root.AddComponent<ProbeEffect>();
            effect.clipName = "Pop";
            effect.animator = &AddAnimator(root, {{"Pop", 0.5f}});
        });
    }

    ProbeEffect* SpawnProbe(const std::string& id) { return manager->Spawn<ProbeEffect>(id); }
    std::vector<const PoolItem*> Elements(const std::string& id) {
        std::vector<const PoolItem*> out;
        for (const auto& element : PoolOf(id).elements) out.push_back(element.Get());
        return out;
    }
};

TEST_F(PoolManagerTest, StartMakesTheInstancesHiddenUnderTheContainer) {
    AddPool("Pop", "Probe", 3);
    StartPools();
    ASSERT_EQ(Elements("Pop").size(), 3u);
    EXPECT_EQ(container->ChildCount(), 3u);
    for (const PoolItem* item : Elements("Pop")) {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->id, "Pop");
        EXPECT_FALSE(item->GetGameObject().ActiveSelf());
        EXPECT_EQ(item->GetGameObject().Parent(), container);
        EXPECT_EQ(item->GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));
        // The cast holds because the probe template is what filled this pool.
        EXPECT_EQ(static_cast<const ProbeEffect*>(item)->inits, 1);
        EXPECT_FLOAT_EQ(static_cast<const ProbeEffect*>(item)->animDuration, 0.5f) << "Init measured the clip";
    }
}

// With two instances both in use, the third request finds nothing up to the end of the pool and
// appends a new one. Growing puts the cursor back to 0, so once all are free again the first
// instance is the next one out.
TEST_F(PoolManagerTest, GrowsWhenTheSearchRunsPastTheEndAndReusesFromTheCursor) {
    AddPool("Pop", "Probe", 2);
    StartPools();
    ProbeEffect* first = SpawnProbe("Pop");
    EXPECT_EQ(SpawnProbe("Pop"), first) << "not shown yet, so still free";
    first->Show();
    ProbeEffect* second = SpawnProbe("Pop");
    ASSERT_NE(second, first);
    second->Show();
    ProbeEffect* third = SpawnProbe("Pop");
    third->Show();
    auto elements = Elements("Pop");
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0], first);
    EXPECT_EQ(elements[1], second);
    EXPECT_EQ(elements[2], third);
    EXPECT_EQ(third->inits, 1);
    EXPECT_EQ(PoolOf("Pop").index, 0) << "growing moves the cursor back to the start";

    driver.Step(FramesFor(0.5f));
    for (const PoolItem* item : elements) EXPECT_FALSE(item->IsOnUsed());
    EXPECT_EQ(SpawnProbe("Pop"), first) << "the instance at the cursor";
    EXPECT_EQ(Elements("Pop").size(), 3u);
}

// The first effect starts at 0 s and the second at 0.25 s. At 0.5 s the first is free but lies
// before the cursor, and the second is busy until 0.75 s, so the pool grows to three instead of
// going back.
TEST_F(PoolManagerTest, GrowsEvenWhenAnInstanceBeforeTheCursorIsFreeAgain) {
    AddPool("Pop", "Probe", 2);
    StartPools();
    ProbeEffect* first = SpawnProbe("Pop");
    first->Show();
    driver.Step(PerSecond / 4);
    SpawnProbe("Pop")->Show();
    driver.Step(PerSecond / 4);
    ASSERT_FALSE(first->IsOnUsed());
    ProbeEffect* grown = SpawnProbe("Pop");
    EXPECT_NE(grown, first);
    EXPECT_EQ(Elements("Pop").size(), 3u);
}

// The first pool listed under an id wins, and a later one with the same id is logged and skipped.
TEST_F(PoolManagerTest, UnknownAndDuplicatePoolIdsAreLogged) {
    AddPool("Pop", "Probe", 1);
    AddPool("Pop", "OtherProbe", 2);
    engine::LogCapture log;
    StartPools();
    EXPECT_TRUE(log.Contains("Duplicate pool id: Pop"));
    EXPECT_EQ(container->ChildCount(), 1u) << "the duplicate pool is not built";
    EXPECT_EQ(SpawnProbe("Pop")->GetGameObject().Name(), "probe") << "the first pool serves";

    EXPECT_EQ(manager->Spawn("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Object with id: Nope is not exists in pool"));
}

// A pool that cannot make instances returns null without the "not exists" message, which is kept
// for ids that have no pool.
TEST_F(PoolManagerTest, ATemplateThatMakesNoPoolItemGivesNone) {
    Templates().Register("Bare", [](engine::GameObject&) {});
    AddPool("Bare", "Bare", 1);
    AddPool("Missing", "NoSuchTemplate", 1);
    engine::LogCapture log;
    StartPools();
    EXPECT_TRUE(log.Contains("template 'Bare' has no PoolItem"));
    EXPECT_EQ(manager->Spawn("Bare"), nullptr);
    EXPECT_EQ(manager->Spawn("Missing"), nullptr);
    EXPECT_FALSE(log.Contains("is not exists in pool")) << "the pools exist, they only cannot make instances";
}

TEST_F(PoolManagerTest, ARequestBeforeTheSceneStartsBuildsThePoolsOnce) {
    AddPool("Pop", "Probe", 2);
    managerObject->SetActive(true); // awake, not yet started
    ProbeEffect* early = SpawnProbe("Pop");
    ASSERT_NE(early, nullptr);
    // The manager's own start comes in this frame and must find the pools already built; building
    // again would leave four instances instead of two.
    driver.Step();
    EXPECT_EQ(Elements("Pop").size(), 2u);
    EXPECT_EQ(Elements("Pop")[0], early);
}

} // namespace
} // namespace pool_tests
