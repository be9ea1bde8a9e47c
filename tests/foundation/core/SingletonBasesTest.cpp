/*
 * Pins down how five singleton bases create, find, keep and drop their instance, using a small
 * subclass of each. Four of them are scene components and share typed tests for duplicates and
 * destruction, while the fifth is a plain object tested without a scene. The bases differ in
 * whether a lookup creates an object, whether a missing instance is logged and whether the object
 * outlives a scene load. Static counters record how often Init ran and have to be reset between
 * tests.
 */
#include "foundation/FoundationTestScene.h"

#include "engine/core/Log.h"
#include "foundation/core/Common/Singleton.h"
#include "foundation/core/Corvend/Singleton.h"
#include "foundation/core/Darvost/Common/MonoSingleton.h"
#include "foundation/core/Darvost/SkarnLib/Runtime/Common/MonoSingleton.h"
#include "foundation/core/SingletonComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using foundation_tests::SceneFixture;

namespace {

class SceneController : public SingletonComponent<SceneController> {};

class BoardManager : public Corvend::Singleton<BoardManager> {};

class ConfigHolder : public Darvost::Common::MonoSingleton<ConfigHolder> {
public:
    inline static int InitCalls = 0;

protected:
    void Init() override { ++InitCalls; }
};

class MessageClient : public Darvost::SkarnLib::Runtime::Common::MonoSingleton<MessageClient> {
public:
    inline static int InitCalls = 0;

protected:
    void Init() override { ++InitCalls; }
};

// Skips the base's creation hook, so two of it can be live at once.
class Unregistered : public Darvost::Common::MonoSingleton<Unregistered> {
protected:
    void Awake() override {}
};

class PlainService : public Common::Singleton<PlainService> {
public:
    inline static int InitCalls = 0;
    PlainService* SeenInInit = nullptr;

protected:
    // Calling Instance from inside Init works only if the base makes the object reachable before
    // it runs Init; otherwise this would recurse or see another object.
    void Init() override {
        ++InitCalls;
        SeenInInit = &Instance();
    }
};

// The duplicate rule differs per base only in its log line.
template <class T>
struct DuplicateRule;
// The primary template is left undefined, so a type added to ComponentBases without its own rule
// does not compile.
template <>
struct DuplicateRule<SceneController> {
    static constexpr const char* LogLine = "Duplicate singleton has been destroyed!";
};
template <>
struct DuplicateRule<BoardManager> {
    // Null means the duplicate must go without logging anything at all.
    static constexpr const char* LogLine = nullptr;
};
template <>
struct DuplicateRule<ConfigHolder> {
    static constexpr const char* LogLine = nullptr;
};
template <>
struct DuplicateRule<MessageClient> {
    static constexpr const char* LogLine = nullptr;
};

template <class T>
class FoundationSingletonDuplicateTest : public SceneFixture {};

using ComponentBases = ::testing::Types<SceneController, BoardManager, ConfigHolder, MessageClient>;
// Every TYPED_TEST below runs once for each of the four types. The fixture is a dependent base
// there, which is why its members need "this->".
TYPED_TEST_SUITE(FoundationSingletonDuplicateTest, ComponentBases);

TYPED_TEST(FoundationSingletonDuplicateTest, SecondObjectDestroysItselfAndFirstStaysRegistered) {
    TypeParam& first = this->Create("First").template AddComponent<TypeParam>();
    engine::LogCapture log;
    engine::GameObject& second = this->Create("Second");
    // The object is gone after the next frame, so only a weak handle can be asked about it then.
    engine::Weak<engine::GameObject> secondHandle(&second);
    second.AddComponent<TypeParam>();

    // Checked before the frame step: the duplicate must not take over even while it still exists.
    EXPECT_EQ(TypeParam::Instance(), &first);
    if (const char* line = DuplicateRule<TypeParam>::LogLine) {
        EXPECT_EQ(log.Count(line), 1u);
    } else {
        EXPECT_TRUE(log.Lines().empty());
    }
    this->driver.Step();
    EXPECT_FALSE(secondHandle) << "the duplicate's whole object is destroyed";
    EXPECT_EQ(TypeParam::Instance(), &first);
}

TYPED_TEST(FoundationSingletonDuplicateTest, InstanceReadsAbsentOnceTheObjectIsDestroyed) {
    engine::GameObject& object = this->Create("Holder");
    object.AddComponent<TypeParam>();
    ASSERT_NE(TypeParam::Instance(), nullptr);
    this->driver.Runtime.Destroy(object);
    this->driver.Step();
    // Corvend managers are re-created on demand; the others read absent.
    if constexpr (std::is_base_of_v<Corvend::Singleton<TypeParam>, TypeParam>) {
        // The destroyed object was called "Holder", so this name proves that a new one was made.
        EXPECT_EQ(TypeParam::Instance()->GetGameObject().Name(), "Controller");
    } else {
        engine::LogCapture quiet;
        EXPECT_EQ(TypeParam::Instance(), nullptr);
    }
}

// A plain TEST, because SceneFixture would keep its own runtime alive throughout. The inner block
// ends the first runtime before the second begins, and the registrations must not carry over
// although neither object was destroyed by hand.
TEST(FoundationSingletonRuntimeTest, NoInstanceSurvivesItsRuntime) {
    {
        testing_support::FrameDriver driver;
        driver.LoadEmptyScene("T");
        driver.Runtime.Scenes().ActiveScene()->CreateObject("A").AddComponent<SceneController>();
        driver.Runtime.Scenes().ActiveScene()->CreateObject("B").AddComponent<ConfigHolder>();
        ASSERT_NE(SceneController::Instance(), nullptr);
    }
    testing_support::FrameDriver next;
    EXPECT_EQ(SceneController::Instance(), nullptr);
    EXPECT_FALSE(ConfigHolder::HasInstance());
}

class FoundationSingletonComponentTest : public SceneFixture {};

TEST_F(FoundationSingletonComponentTest, NeverCreatesAndEndsWithItsScene) {
    EXPECT_EQ(SceneController::Instance(), nullptr);
    // The failed lookup above must not have left an object behind in the scene.
    EXPECT_EQ(ActiveScene().Roots().size(), 0u);
    SceneController& controller = Create("Controller").AddComponent<SceneController>();
    EXPECT_EQ(SceneController::Instance(), &controller);
    LoadSecondScene();
    EXPECT_EQ(SceneController::Instance(), nullptr);
}

// Destroy only marks the object until the frame step, so old and new exist side by side for a
// while. The second check makes sure that the old one's late teardown does not clear its
// successor's registration.
TEST_F(FoundationSingletonComponentTest, ObjectMarkedForDestructionLetsASuccessorRegister) {
    engine::GameObject& old = Create("Old");
    old.AddComponent<SceneController>();
    driver.Runtime.Destroy(old);
    SceneController& successor = Create("New").AddComponent<SceneController>();
    EXPECT_EQ(SceneController::Instance(), &successor);
    driver.Step();
    EXPECT_EQ(SceneController::Instance(), &successor);
}

class FoundationCorvendSingletonTest : public SceneFixture {};

TEST_F(FoundationCorvendSingletonTest, CreatesAControllerObjectOnDemandOnce) {
    BoardManager* made = BoardManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "Controller");
    EXPECT_EQ(made->GetGameObject().GetScene(), &ActiveScene());
    EXPECT_EQ(BoardManager::Instance(), made);
    // A single root object shows that the repeated Instance call reused the first controller.
    EXPECT_EQ(ActiveScene().Roots().size(), 1u);
}

// The inactive manager is placed first, so a search that accepted inactive objects would be likely
// to return it. An existing active one also has to win over creating a "Controller".
TEST_F(FoundationCorvendSingletonTest, FindsAnActiveOneBeforeCreating) {
    engine::GameObject& inactive = Create("Inactive");
    inactive.SetActive(false);
    inactive.AddComponent<BoardManager>();
    BoardManager& placed = Create("Board").AddComponent<BoardManager>();
    EXPECT_EQ(BoardManager::Instance(), &placed);
}

TEST_F(FoundationCorvendSingletonTest, CreatedControllerDoesNotSurviveASceneLoad) {
    // A weak handle is used because a raw pointer would dangle after the load, and a new object
    // could even get the same address.
    engine::Weak<BoardManager> first(BoardManager::Instance());
    LoadSecondScene();
    EXPECT_FALSE(first);
    BoardManager* second = BoardManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetGameObject().GetScene(), &ActiveScene());
}

// The counters are static and last for the whole process, and other tests also create these types,
// so each test here starts from zero.
class FoundationMonoSingletonTest : public SceneFixture {
protected:
    FoundationMonoSingletonTest() {
        ConfigHolder::InitCalls = 0;
        MessageClient::InitCalls = 0;
    }
};

// The miss is reported on each call, not just the first: two lookups of ConfigHolder give two
// lines, and one of MessageClient gives one.
TEST_F(FoundationMonoSingletonTest, MissingInstanceLogsEveryTimeAndIsNull) {
    engine::LogCapture log;
    EXPECT_EQ(ConfigHolder::Instance(), nullptr);
    EXPECT_EQ(ConfigHolder::Instance(), nullptr);
    EXPECT_EQ(MessageClient::Instance(), nullptr);
    EXPECT_EQ(log.Count("[MonoSingleton] You are trying to get not created instance of ConfigHolder"), 2u);
    EXPECT_EQ(log.Count("[MonoSingleton] You are trying to get not created instance of MessageClient"), 1u);
    EXPECT_FALSE(ConfigHolder::HasInstance());
}

TEST_F(FoundationMonoSingletonTest, KeptInstanceRunsInitOnceAndDuplicateDoesNot) {
    ConfigHolder& kept = Create("Config").AddComponent<ConfigHolder>();
    Create("Copy").AddComponent<ConfigHolder>();
    EXPECT_EQ(ConfigHolder::InitCalls, 1);
    EXPECT_EQ(ConfigHolder::Instance(), &kept);
}

// Covers both halves in one test: a flagged holder moves to the persistent scene and stays the
// instance, while an unflagged one disappears with its scene.
TEST_F(FoundationMonoSingletonTest, StudioVariantSurvivesSceneLoadsOnlyWhenFlagged) {
    driver.Runtime.Scenes().Register(
        "Flagged",
        [](engine::Scene& scene) {
            scene.CreateObject("Config").AddComponent<ConfigHolder>().SetDontDestroyOnLoad(true);
        },
        0);
    driver.Runtime.Scenes().LoadScene("Flagged");
    driver.Step();
    ConfigHolder* kept = ConfigHolder::Instance();
    ASSERT_NE(kept, nullptr);
    LoadSecondScene();
    EXPECT_EQ(ConfigHolder::Instance(), kept);
    EXPECT_EQ(kept->GetGameObject().GetScene(), &driver.Runtime.Scenes().PersistentScene());

    // The flagged holder has to go first, or the unflagged one would be a duplicate and destroy
    // itself.
    driver.Runtime.DestroyImmediate(kept->GetGameObject());
    Create("Unflagged").AddComponent<ConfigHolder>();
    LoadSecondScene();
    engine::LogCapture quiet;
    EXPECT_EQ(ConfigHolder::Instance(), nullptr);
}

// No flag is set here, in contrast to ConfigHolder. The count of one also shows that a scene load
// does not run Init again.
TEST_F(FoundationMonoSingletonTest, LibraryVariantAlwaysSurvivesSceneLoads) {
    MessageClient& client = Create("Client").AddComponent<MessageClient>();
    LoadSecondScene();
    EXPECT_EQ(MessageClient::Instance(), &client);
    EXPECT_EQ(MessageClient::InitCalls, 1);
}

// With Awake overridden to do nothing, neither object registers or removes itself, so Instance has
// to search the scene and finds two.
TEST_F(FoundationMonoSingletonTest, SearchTakesTheFirstOfSeveralAndSaysSo) {
    Unregistered& first = Create("A").AddComponent<Unregistered>();
    Create("B").AddComponent<Unregistered>();
    engine::LogCapture log;
    EXPECT_EQ(Unregistered::Instance(), &first);
    EXPECT_EQ(log.Count("[MonoSingleton] Something went really wrong - there should never be more than 1 Unregistered!"),
              1u);
}

// Passing true puts the new object in the persistent scene. The later call with false returns the
// same object, so it neither replaces nor duplicates it. The log is checked before that call, so
// the silence is only required of the first one.
TEST_F(FoundationMonoSingletonTest, CreateInstanceMakesAnObjectNamedAfterTheType) {
    engine::LogCapture log;
    ConfigHolder* created = ConfigHolder::CreateInstance(true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetGameObject().Name(), "ConfigHolder");
    EXPECT_EQ(created->GetGameObject().GetScene(), &driver.Runtime.Scenes().PersistentScene());
    EXPECT_EQ(ConfigHolder::InitCalls, 1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ConfigHolder::CreateInstance(false), created);
}

// Two objects are placed so that both messages appear: one for creating over an existing instance,
// one for finding several.
TEST_F(FoundationMonoSingletonTest, CreateInstanceOverAPlacedOneReportsIt) {
    Unregistered& placed = Create("Placed").AddComponent<Unregistered>();
    Create("Other").AddComponent<Unregistered>();
    engine::LogCapture log;
    EXPECT_EQ(Unregistered::CreateInstance(false), &placed);
    EXPECT_EQ(log.Count("[MonoSingleton]: You trying to create instance of Unregistered, but it is already existing!"), 1u);
    // This text has a colon after the tag, unlike the one logged by Instance, so the two are not
    // interchangeable.
    EXPECT_EQ(log.Count("[MonoSingleton]: Something went really wrong - there should never be more than 1 Unregistered!"),
              1u);
}

// PlainService is not a component and needs no scene. Its instance belongs to the process, so it
// is dropped both before and after each test.
class FoundationCommonSingletonTest : public ::testing::Test {
protected:
    FoundationCommonSingletonTest() {
        PlainService::ResetInstance();
        PlainService::InitCalls = 0;
    }
    ~FoundationCommonSingletonTest() override { PlainService::ResetInstance(); }
};

// One Init call in total also shows that the Instance call inside Init did not start a second
// setup.
TEST_F(FoundationCommonSingletonTest, CreatedOnFirstAccessWithOneInit) {
    PlainService& service = PlainService::Instance();
    EXPECT_EQ(&PlainService::Instance(), &service);
    EXPECT_EQ(PlainService::InitCalls, 1);
    EXPECT_EQ(service.SeenInInit, &service) << "Init reaching Instance gets the object being set up";
}

TEST_F(FoundationCommonSingletonTest, ResetGivesAFreshObject) {
    // Clearing the field on the old object means a filled one afterwards can only come from a new
    // Init. Comparing addresses would prove little, since the memory may be reused.
    PlainService::Instance().SeenInInit = nullptr;
    PlainService::ResetInstance();
    PlainService& fresh = PlainService::Instance();
    EXPECT_EQ(fresh.SeenInInit, &fresh);
    EXPECT_EQ(PlainService::InitCalls, 2);
}

} // namespace
