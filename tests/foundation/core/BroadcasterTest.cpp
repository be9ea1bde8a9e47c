/*
 * Checks how the event bus registers listeners and delivers events to them, using two listener
 * kinds that write what they hear into a shared journal. Ordinary listeners are picked up by the
 * bus at its first frame, while manual ones add and remove themselves as they are enabled and
 * disabled. Tests compare the journal with an expected sequence, so both the order and the number
 * of deliveries matter. Listeners that change the bus or the scene in the middle of a delivery are
 * covered through a hook on the ordinary kind.
 */
#include "foundation/FoundationTestScene.h"

#include "engine/core/Math.h"
#include "foundation/core/Broadcaster.h"
#include "foundation/core/IBroadcastSubscriberManual.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using foundation_tests::SceneFixture;

namespace {

using Journal = std::vector<std::string>;

// Writes "<tag>:<event>" for every event it hears; a test may hang extra work on it.
class Listener : public engine::Component, public IBroadcastSubscriber {
public:
    Listener(Journal& journal, std::string tag, std::vector<std::string> events)
        : journal(journal), tag(std::move(tag)), events(std::move(events)) {}

    std::vector<std::string> GetSubscribeEvents() override { return events; }
    // The entry is written before the hook runs, so the journal shows the delivery even when the
    // hook throws, and events raised by the hook come after it.
    void OnEvent(const std::string& eventId, const std::any& data) override {
        journal.push_back(tag + ":" + eventId);
        LastData = data;
        if (OnHeard) OnHeard(eventId);
    }

    std::function<void(const std::string&)> OnHeard;
    std::any LastData;

private:
    Journal& journal;
    std::string tag;
    std::vector<std::string> events;
};

// Adds itself when enabled and removes itself when disabled, as time bombs do.
class ManualListener : public engine::Component, public IBroadcastSubscriberManual {
public:
    ManualListener(Journal& journal, std::string tag) : journal(journal), tag(std::move(tag)) {}

    std::vector<std::string> GetSubscribeEvents() override { return {"ON_FINISH_PLACING_BLOCK"}; }
    void OnEvent(const std::string& eventId, const std::any&) override { journal.push_back(tag + ":" + eventId); }

protected:
    void OnEnable() override {
        // Instance is null when the current scene has no bus, as after a scene load, so enabling
        // without one must be harmless.
        if (Broadcaster* bus = Broadcaster::Instance()) bus->AddSubscriber(this);
    }
    void OnDisable() override {
        if (Broadcaster* bus = Broadcaster::Instance()) bus->RemoveSubscriber(this);
    }

private:
    Journal& journal;
    std::string tag;
};

// Order matters here: a listener added before StartBus is registered by the bus itself, while one
// added afterwards hears nothing until the test adds it by hand.
class FoundationBroadcasterTest : public SceneFixture {
protected:
    Listener& AddListener(const std::string& tag, std::vector<std::string> events = {"ON_BLOCK_BREAK"}) {
        return Create(tag).AddComponent<Listener>(journal, tag, std::move(events));
    }
    // Creates the bus; it registers the scene's listeners at its first frame.
    Broadcaster& StartBus() {
        Broadcaster& bus = Create("Bus").AddComponent<Broadcaster>();
        driver.Step();
        return bus;
    }

    Journal journal; // outlives the runtime
};

TEST_F(FoundationBroadcasterTest, EventWithoutListenersDoesNothing) {
    Broadcaster& bus = StartBus();
    bus.DispatchEvent("ON_USING_REVIVE");
    EXPECT_TRUE(journal.empty());
}

TEST_F(FoundationBroadcasterTest, DeliversInRegistrationOrderWithThePayload) {
    AddListener("a");
    AddListener("b", {"ON_BLOCK_BREAK", "ON_USING_SKILL"});
    Broadcaster& bus = StartBus();
    // Created after the bus's first frame, so it needs the explicit AddSubscriber and comes last
    // in the order.
    Listener& late = AddListener("late");
    bus.AddSubscriber(&late);

    bus.DispatchEvent("ON_BLOCK_BREAK", engine::Vector3(1, 2, 3));
    bus.DispatchEvent("ON_USING_SKILL");
    EXPECT_EQ(journal, (Journal{"a:ON_BLOCK_BREAK", "b:ON_BLOCK_BREAK", "late:ON_BLOCK_BREAK", "b:ON_USING_SKILL"}));
    // The late listener is the one to inspect because it skips ON_USING_SKILL, which is sent
    // without a payload. The check for a value comes first since any_cast throws on an empty any.
    ASSERT_TRUE(late.LastData.has_value());
    EXPECT_EQ(std::any_cast<engine::Vector3>(late.LastData), engine::Vector3(1, 2, 3));
}

// Being inactive stops neither the registration nor the delivery for this kind, unlike for manual
// listeners.
TEST_F(FoundationBroadcasterTest, InactiveOrdinaryListenersAreRegisteredAtStart) {
    Listener& hidden = AddListener("hidden");
    hidden.GetGameObject().SetActive(false);
    Broadcaster& bus = StartBus();
    bus.DispatchEvent("ON_BLOCK_BREAK");
    EXPECT_EQ(journal, (Journal{"hidden:ON_BLOCK_BREAK"}));
}

// Delivery is depth first: b hears the inner event before the outer one that caused it. Listener a
// must not subscribe to ON_BLOCK_BREAK, or its hook would dispatch again without end.
TEST_F(FoundationBroadcasterTest, NestedEventIsDeliveredInsideTheFirst) {
    Listener& a = AddListener("a", {"ON_FINISH_PLACING_BLOCK"});
    AddListener("b", {"ON_FINISH_PLACING_BLOCK", "ON_BLOCK_BREAK"});
    Broadcaster& bus = StartBus();
    a.OnHeard = [&](const std::string&) { bus.DispatchEvent("ON_BLOCK_BREAK"); };
    bus.DispatchEvent("ON_FINISH_PLACING_BLOCK");
    EXPECT_EQ(journal, (Journal{"a:ON_FINISH_PLACING_BLOCK", "b:ON_BLOCK_BREAK", "b:ON_FINISH_PLACING_BLOCK"}));
}

// While a is being called it removes b entirely and itself from this one event. The bus must then
// skip b, yet still reach c although two entries ahead of it are gone.
TEST_F(FoundationBroadcasterTest, ListenerRemovedDuringDeliveryIsNotCalledLaterInIt) {
    Listener& a = AddListener("a");
    Listener& b = AddListener("b");
    Listener& c = AddListener("c");
    Broadcaster& bus = StartBus();
    a.OnHeard = [&](const std::string&) {
        bus.RemoveSubscriber(&b);
        bus.RemoveEventSubscriber("ON_BLOCK_BREAK", &a);
    };
    bus.DispatchEvent("ON_BLOCK_BREAK");
    EXPECT_EQ(journal, (Journal{"a:ON_BLOCK_BREAK", "c:ON_BLOCK_BREAK"}));
    journal.clear();
    bus.DispatchEvent("ON_BLOCK_BREAK");
    EXPECT_EQ(journal, (Journal{"c:ON_BLOCK_BREAK"}));
    (void)c;
}

// The hook runs on every delivery, so the second dispatch adds the listener once more. That new
// entry is not heard in the same dispatch either, which is why "added" appears only once.
TEST_F(FoundationBroadcasterTest, ListenerAddedDuringDeliveryHearsFromTheNextOne) {
    Listener& a = AddListener("a");
    Broadcaster& bus = StartBus();
    Listener& added = AddListener("added");
    a.OnHeard = [&](const std::string&) { bus.AddSubscriber(&added); };
    bus.DispatchEvent("ON_BLOCK_BREAK");
    EXPECT_EQ(journal, (Journal{"a:ON_BLOCK_BREAK"}));
    bus.DispatchEvent("ON_BLOCK_BREAK");
    EXPECT_EQ(journal, (Journal{"a:ON_BLOCK_BREAK", "a:ON_BLOCK_BREAK", "added:ON_BLOCK_BREAK"}));
}

TEST_F(FoundationBroadcasterTest, DestroyedListenerIsSkippedNotCalled) {
    Listener& gone = AddListener("gone");
    AddListener("kept");
    Broadcaster& bus = StartBus();
    // Listener has no code to unsubscribe itself, so the bus still lists it and has to notice that
    // it is dead. The reference must not be used after this line.
    driver.Runtime.DestroyImmediate(gone.GetGameObject());
    bus.DispatchEvent("ON_BLOCK_BREAK");
    EXPECT_EQ(journal, (Journal{"kept:ON_BLOCK_BREAK"}));
}

TEST_F(FoundationBroadcasterTest, ListenerDestroyedByAnEarlierOneMidDeliveryIsSkipped) {
    Listener& a = AddListener("a");
    Listener& b = AddListener("b");
    Broadcaster& bus = StartBus();
    // Here b is alive when the dispatch begins, so a check made only at the start of a delivery
    // would not be enough.
    a.OnHeard = [&](const std::string&) { driver.Runtime.DestroyImmediate(b.GetGameObject()); };
    bus.DispatchEvent("ON_BLOCK_BREAK");
    EXPECT_EQ(journal, (Journal{"a:ON_BLOCK_BREAK"}));
}

// The exception passes through DispatchEvent to its caller and b is never reached.
TEST_F(FoundationBroadcasterTest, ListenerErrorEndsTheDeliveryAndReachesTheRaiser) {
    Listener& a = AddListener("a");
    AddListener("b");
    Broadcaster& bus = StartBus();
    a.OnHeard = [](const std::string&) { throw std::runtime_error("listener failed"); };
    EXPECT_THROW(bus.DispatchEvent("ON_BLOCK_BREAK"), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"a:ON_BLOCK_BREAK"}));
    a.OnHeard = nullptr;
    bus.DispatchEvent("ON_BLOCK_BREAK");
    // One entry from the failed delivery plus one each from a and b in the second makes three.
    EXPECT_EQ(journal.size(), 3u) << "the bus still works after a failed delivery";
}

TEST_F(FoundationBroadcasterTest, OrdinaryListenerRegisteredTwiceIsCalledTwice) {
    Listener& a = AddListener("a");
    Broadcaster& bus = StartBus();
    // The first frame has already registered a, so this is a second entry; ordinary listeners are
    // not checked for duplicates.
    bus.AddEventSubscriber("ON_BLOCK_BREAK", &a);
    bus.DispatchEvent("ON_BLOCK_BREAK");
    EXPECT_EQ(journal, (Journal{"a:ON_BLOCK_BREAK", "a:ON_BLOCK_BREAK"}));
}

// OnEnable registers the bomb as soon as it is added, and the explicit AddSubscriber repeats that.
// Only one entry may exist, so the single removal in OnDisable is enough to silence it.
TEST_F(FoundationBroadcasterTest, ManualListenerActivatedTwiceIsListedOnce) {
    Broadcaster& bus = StartBus();
    ManualListener& bomb = Create("Bomb").AddComponent<ManualListener>(journal, "bomb");
    bus.AddSubscriber(&bomb);
    bus.DispatchEvent("ON_FINISH_PLACING_BLOCK");
    EXPECT_EQ(journal, (Journal{"bomb:ON_FINISH_PLACING_BLOCK"}));

    bomb.GetGameObject().SetActive(false);
    bus.DispatchEvent("ON_FINISH_PLACING_BLOCK");
    EXPECT_EQ(journal.size(), 1u) << "an inactive manual listener has removed itself";
}

// The bus's start-up registration passes over an inactive manual listener, and OnEnable adds it
// once the cell is activated.
TEST_F(FoundationBroadcasterTest, ManualListenerInactiveAtStartHearsOnceActivated) {
    engine::GameObject& cell = Create("Cell");
    cell.SetActive(false);
    cell.AddComponent<ManualListener>(journal, "bomb");
    Broadcaster& bus = StartBus();
    bus.DispatchEvent("ON_FINISH_PLACING_BLOCK");
    EXPECT_TRUE(journal.empty());

    cell.SetActive(true);
    bus.DispatchEvent("ON_FINISH_PLACING_BLOCK");
    EXPECT_EQ(journal, (Journal{"bomb:ON_FINISH_PLACING_BLOCK"}));
}

// The bomb is enabled after the bus is created but before its first frame, so both OnEnable and
// the start-up registration may meet it. It must still be called once.
TEST_F(FoundationBroadcasterTest, ManualListenerActiveBeforeStartStaysRegisteredOnce) {
    Create("Bus").AddComponent<Broadcaster>();
    Create("Bomb").AddComponent<ManualListener>(journal, "bomb");
    driver.Step();
    Broadcaster* bus = Broadcaster::Instance();
    ASSERT_NE(bus, nullptr);
    bus->DispatchEvent("ON_FINISH_PLACING_BLOCK");
    EXPECT_EQ(journal, (Journal{"bomb:ON_FINISH_PLACING_BLOCK"}));
}

TEST_F(FoundationBroadcasterTest, BusBelongsToItsScene) {
    StartBus();
    ASSERT_NE(Broadcaster::Instance(), nullptr);
    LoadSecondScene();
    EXPECT_EQ(Broadcaster::Instance(), nullptr);
}

} // namespace
