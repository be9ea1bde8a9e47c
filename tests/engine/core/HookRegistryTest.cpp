/*
 * Checks that hook slots report themselves to one process-wide registry and that the registry
 * tracks whether each is filled. Tests assign, clear, copy and destroy slots, then look them up by
 * name through two helpers. Because the registry is shared, slots from other tests and static
 * slots can be present too, so checks go by name and not by a fixed total.
 */
#include "engine/core/HookSlot.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

// Returns a copy of the first entry with this name, or nullopt if none is listed, so a test must
// look again after each change to see the new state.
std::optional<engine::HookRegistry::Entry> Listed(const std::string& name) {
    for (const engine::HookRegistry::Entry& entry : engine::HookRegistry::Instance().Entries())
        if (entry.Name == name) return entry;
    return std::nullopt;
}

// The list is kept in a local so that begin and end belong to the same container.
bool ListedEmpty(const std::string& name) {
    const auto empty = engine::HookRegistry::Instance().EmptyRequired();
    return std::find(empty.begin(), empty.end(), name) != empty.end();
}

// A static hook as the game's folders declare them.
struct SampleHooks {
    // Being static inline, the slots are built without any test creating them, which is what lets
    // the tests expect them in the registry from the start.
    static inline engine::HookSlot<int(int)> Twice{"SampleHooks::Twice", "tests"};
    static inline engine::HookSlot<void()> Quiet{"SampleHooks::Quiet", "tests", engine::HookNeed::Optional};
};

TEST(HookRegistryTest, AStaticHookIsListedFromTheStartAndFollowsWhatIsAssigned) {
    ASSERT_TRUE(Listed("SampleHooks::Twice"));
    EXPECT_EQ(Listed("SampleHooks::Twice")->FilledBy, "tests");
    EXPECT_TRUE(ListedEmpty("SampleHooks::Twice"));

    SampleHooks::Twice = [](int v) { return 2 * v; };
    EXPECT_EQ(SampleHooks::Twice(4), 8);
    EXPECT_TRUE(Listed("SampleHooks::Twice")->Filled);
    EXPECT_FALSE(ListedEmpty("SampleHooks::Twice"));

    // Clearing also matters beyond this test, since the static slot outlives it and would
    // otherwise stay filled.
    SampleHooks::Twice = nullptr;
    EXPECT_FALSE(SampleHooks::Twice);
    EXPECT_TRUE(ListedEmpty("SampleHooks::Twice"));
}

TEST(HookRegistryTest, AnOptionalHookIsListedButNeverCountsAsMissing) {
    ASSERT_TRUE(Listed("SampleHooks::Quiet"));
    EXPECT_EQ(Listed("SampleHooks::Quiet")->Need, engine::HookNeed::Optional);
    EXPECT_FALSE(ListedEmpty("SampleHooks::Quiet"));
}

// Hooks held by objects (a local SDK's sheet) come and go with their objects;
// one name held by several live objects counts as filled only when all are.
TEST(HookRegistryTest, ObjectHooksLeaveWithTheirObjectAndCopiesAreListedAgain) {
    struct Holder {
        engine::HookSlot<void()> Sheet{"Holder::Sheet", "tests"};
    };
    // Held by pointer so that this holder can be destroyed while its copy lives on.
    auto first = std::make_unique<Holder>();
    first->Sheet = [] {};
    // The copy carries the function along and counts as a further live slot under the same name.
    Holder second = *first;
    EXPECT_TRUE(second.Sheet);
    EXPECT_TRUE(Listed("Holder::Sheet")->Filled);

    second.Sheet = nullptr;
    EXPECT_FALSE(Listed("Holder::Sheet")->Filled) << "one of the two live holders is empty";
    first.reset();
    // Only the emptied copy is left now, so the name is still listed, and as missing.
    EXPECT_TRUE(ListedEmpty("Holder::Sheet"));
}

TEST(HookRegistryTest, AssigningOneHookToAnotherCopiesTheFunctionNotTheName) {
    engine::HookSlot<int()> a{"HookRegistryTest::A", "tests"};
    engine::HookSlot<int()> b{"HookRegistryTest::B", "tests"};
    a = [] { return 7; };
    b = a;
    EXPECT_EQ(b(), 7);
    EXPECT_STREQ(b.Name(), "HookRegistryTest::B");
    EXPECT_TRUE(Listed("HookRegistryTest::B")->Filled);
}

TEST(HookRegistryTest, TheWarningNamesEachEmptyRequiredHookOnce) {
    // Left unfilled on purpose and declared before the warning runs; "shop" is expected to return
    // in the message as the one who should fill it.
    engine::HookSlot<void()> missing{"HookRegistryTest::Missing", "shop"};
    engine::LogCapture log;
    const size_t empty = engine::HookRegistry::Instance().WarnEmptyRequired();
    EXPECT_EQ(log.Count("[HookRegistry] Required hook left empty: HookRegistryTest::Missing (to be filled by shop)"),
              1u);
    // Other required slots in the process may be empty as well, so the number of lines is compared
    // with the returned count instead of with 1.
    EXPECT_EQ(log.Count("[HookRegistry] Required hook left empty:"), empty);
    EXPECT_EQ(log.Count("SampleHooks::Quiet"), 0u);
}

} // namespace
