/*
 * Runs the callable-function client and the asset loader against a real HTTP server on this
 * machine, so paths, headers and bodies are checked as they arrive. A test registers its routes
 * first, then builds the object under test on the fixture's client and waits for its task with
 * Finish. Handlers note what they received under the fixture's mutex, and the test reads it back
 * under the same mutex.
 */
#include "SdkTestFixture.h"

#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "sdk/assets/LocalAddressables.h"
#include "sdk/auth/FakeFirebaseAuth.h"
#include "sdk/core/ServiceUrl.h"
#include "sdk/functions/LocalCloudFunctions.h"
#include "support/LocalHttpServer.h"

#include <chrono>
#include <thread>

namespace {

using sdk::LocalCloudFunctions;

// The callable functions and the addressable assets over a real local server,
// with a web client of the test's own.
class SdkOffersBackendServicesTest : public sdk_tests::SdkFixture {
protected:
    // The members below are initialised before this body runs, so auth already exists when it is
    // registered.
    SdkOffersBackendServicesTest() { sdk::SdkRegistry::Install(auth); }

    // The handler holds its own copies of status and body, since it runs after this method has
    // returned. It leaves the request in seen for the test to inspect.
    void Answer(const std::string& path, int status, const std::string& body) {
        server.Post(path, [this, status, body](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            seen = request;
            response.status = status;
            response.set_content(body, "application/json");
        });
    }

    std::shared_ptr<sdk::FakeFirebaseAuth> auth = std::make_shared<sdk::FakeFirebaseAuth>();
    LocalHttpServer server;
    engine::WebClient client;
    std::mutex mutex;
    httplib::Request seen;
};

TEST_F(SdkOffersBackendServicesTest, ACallPostsItsDataWithTheUsersTokenAndYieldsTheResult) {
    Answer("/fn/GetUserData", 200, R"({"result": {"network_id": "n1"}})");
    LocalCloudFunctions functions(server.Url("/fn/"), &client);
    auto call = functions.CallAsync("GetUserData", {{"adid", "a1"}});
    ASSERT_TRUE(Finish(call));
    ASSERT_TRUE(call.Succeeded()) << call.Error();
    EXPECT_EQ(call.Result(), (nlohmann::json{{"network_id", "n1"}}));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.get_header_value("Authorization"), "Bearer fake-token");
    EXPECT_EQ(seen.get_header_value("Content-Type"), "application/json");
    // The arguments travel inside a data object, just as the payload of the answer sits inside
    // result and is unwrapped before the call yields it.
    EXPECT_EQ(nlohmann::json::parse(seen.body), (nlohmann::json{{"data", {{"adid", "a1"}}}}));
}

TEST_F(SdkOffersBackendServicesTest, ErrorsAndMalformedAnswersFailTheCallWithAReason) {
    // An error object fails the call even under HTTP 200, giving its status and message joined, or
    // the status alone when there is no message. A 503 with an HTML body falls back to the HTTP
    // code. The last row is well-formed JSON, forty arrays deep, and must still be rejected.
    const struct {
        int Status;
        std::string Body;
        std::string Error;
    } cases[] = {
        {500, R"({"error": {"status": "INTERNAL", "message": "boom"}})", "INTERNAL: boom"},
        {200, R"({"error": {"status": "UNAUTHENTICATED"}})", "UNAUTHENTICATED"},
        {503, "<html>down</html>", "HTTP 503"},
        {200, "{\"result\": ", "malformed answer: "},
        {200, R"({"data": 1})", "malformed answer: no result"},
        {200, std::string(40, '[') + std::string(40, ']'), "malformed answer: "},
    };
    // This base has no trailing slash while the test above passes one; both must lead to the same
    // kind of path, /fn/ and the function name.
    LocalCloudFunctions functions(server.Url("/fn"), &client);
    for (const auto& c : cases) {
        Answer("/fn/RewardClaimed", c.Status, c.Body);
        auto call = functions.CallAsync("RewardClaimed", nlohmann::json::object());
        ASSERT_TRUE(Finish(call)) << c.Body;
        EXPECT_TRUE(call.Failed()) << c.Body;
        // Only the start of the error is compared, so the detail after "malformed answer: " may
        // vary.
        EXPECT_EQ(call.Error().rfind(c.Error, 0), 0u) << c.Body << " gave " << call.Error();
    }
}

TEST_F(SdkOffersBackendServicesTest, WithoutABaseUrlOrWithAPlainHttpHostTheCallFailsAtOnce) {
    for (const std::string& base : {std::string(), std::string("http://offers.example.com"), std::string("ftp://127.0.0.1")}) {
        LocalCloudFunctions functions(base, &client);
        auto call = functions.CallAsync("GetUserData", {});
        // There is no Finish here: the failure must already be set when CallAsync returns.
        EXPECT_TRUE(call.Failed()) << base;
    }
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_FALSE(sdk::ServiceUrl::Refusal("https://offers.example.com/x"));
    EXPECT_FALSE(sdk::ServiceUrl::Refusal("http://localhost:8790/x"));
    // Text before the @ is user information, so the host is what follows it and the allowance for
    // plain HTTP on this machine does not apply.
    EXPECT_TRUE(sdk::ServiceUrl::Refusal("http://127.0.0.1@evil.example/x"));
    LocalCloudFunctions functions(server.Url("/fn"), &client);
    EXPECT_TRUE(functions.CallAsync("../admin", {}).Failed());
}

TEST_F(SdkOffersBackendServicesTest, AssetsComeThroughTheCatalogWithTheHookedRequestAndId) {
    server.Get("/cat.json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"entries": {"a.e1": "https://placeholder.invalid/a_e1.json", "bad": 5}})", "application/json");
    });
    std::string authorization;
    server.Get("/files/a_e1.json", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        authorization = request.get_header_value("Authorization");
        response.set_content(R"({"root": {"name": "P"}})", "application/json");
    });
    sdk::LocalAddressables assets(&client, "");
    const std::string base = server.Url("/files/");
    // The prefix is 28 characters long, so substr(28) leaves a_e1.json, which is put behind the
    // server's /files/ path. Ids without the prefix pass unchanged.
    assets.SetInternalIdTransform([base](const std::string& id) {
        return id.rfind("https://placeholder.invalid/", 0) == 0 ? base + id.substr(28) : id;
    });
    assets.SetWebRequestOverride([](engine::WebRequestOptions& request) { request.Headers.emplace_back("Authorization", "Bearer t"); });
    ASSERT_TRUE(Finish(assets.InitializeAsync()));
    auto catalog = assets.LoadContentCatalogAsync(server.Url("/cat.json"));
    ASSERT_TRUE(Finish(catalog.Done));
    ASSERT_TRUE(catalog.Done.Succeeded()) << catalog.Done.Error();
    auto asset = assets.LoadAssetAsync("a.e1");
    ASSERT_TRUE(Finish(asset.Done));
    ASSERT_TRUE(asset.Done.Succeeded()) << asset.Done.Error();
    EXPECT_EQ(asset.Done.Result()["root"]["name"], "P");
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(authorization, "Bearer t");
    }
    EXPECT_TRUE(assets.IsValid(asset));
    assets.Release(asset);
    EXPECT_FALSE(assets.IsValid(asset));
    EXPECT_TRUE(assets.LoadAssetAsync("bad").Done.Failed()) << "a location that is not text is no entry";
}

TEST_F(SdkOffersBackendServicesTest, AMalformedCatalogFailsItsLoadAndAddsNothing) {
    server.Get("/cat.json", [](const httplib::Request&, httplib::Response& response) {
        // This is valid JSON, but entries has to map ids to locations, and an array has no ids.
        response.set_content(R"({"entries": [1, 2]})", "application/json");
    });
    sdk::LocalAddressables assets(&client, "");
    auto catalog = assets.LoadContentCatalogAsync(server.Url("/cat.json"));
    ASSERT_TRUE(Finish(catalog.Done));
    EXPECT_TRUE(catalog.Done.Failed());
    EXPECT_TRUE(assets.LoadContentCatalogAsync("http://offers.example.com/cat.json").Done.Failed()) << "https only off this machine";
}

} // namespace
