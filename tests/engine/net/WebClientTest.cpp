/*
 * Sends real HTTP requests to a local server and checks what the client hands back. Each test
 * registers handlers on the fixture's server, starts a request, waits for its task and then reads
 * the result or the error. WaitFor drains the main-thread queue until the task completes, while
 * WaitUntil only polls a condition, so tests that look at the moment before completion use the
 * latter. Handlers write into locals of the test, which are read after the answer has come in.
 */
#include "engine/net/WebClient.h"

#include "WebTestFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

using namespace engine;

class NetWebClient : public WebTestFixture {};

TEST_F(NetWebClient, GetSendsHeadersAndReturnsStatusBodyAndHeaders) {
    std::string token;
    server.Get("/hello", [&](const httplib::Request& request, httplib::Response& response) {
        // The handler fills this local before its answer goes out, so it is set by the time
        // WaitFor returns true.
        token = request.get_header_value("X-Token");
        response.set_header("X-Reply", "yes");
        response.set_content("hello", "text/plain");
    });

    auto task = client.Get(server.Url("/hello"), {{"X-Token", "abc123"}});
    ASSERT_TRUE(WaitFor(task));
    ASSERT_TRUE(task.Succeeded()) << task.Error();
    const WebResponse& response = task.Result();
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_TRUE(response.Ok());
    EXPECT_EQ(response.Body, "hello");
    // Header names match in any case: the server sends X-Reply and the lookup asks for x-reply.
    EXPECT_EQ(response.Header("x-reply"), "yes");
    EXPECT_EQ(response.Header("CONTENT-TYPE").value_or(""), "text/plain");
    EXPECT_EQ(token, "abc123");
}

TEST_F(NetWebClient, PostCarriesAnyBodyBothWays) {
    std::string contentType;
    server.Post("/echo", [&](const httplib::Request& request, httplib::Response& response) {
        // Each request overwrites this, so the check has to sit inside the loop to cover every
        // body.
        contentType = request.get_header_value("Content-Type");
        response.set_content(request.body, "application/octet-stream");
    });

    // The explicit length 5 keeps both zero bytes in a, 0, b, 0, c; built from the bare literal
    // the string would end after the a. The 300000-byte body checks that a large one arrives whole
    // in both directions.
    const std::string bodies[] = {"{\"score\":12}", std::string("a\0b\0c", 5), std::string(300000, 'x'), ""};
    for (const auto& body : bodies) {
        auto task = client.Post(server.Url("/echo"), body, "application/json");
        ASSERT_TRUE(WaitFor(task));
        ASSERT_TRUE(task.Succeeded()) << task.Error();
        EXPECT_EQ(task.Result().StatusCode, 200);
        EXPECT_EQ(task.Result().Body, body) << "body of " << body.size() << " bytes";
        EXPECT_EQ(contentType, "application/json");
    }
}

TEST_F(NetWebClient, OtherMethodsReachTheServerAsSent) {
    std::string seen;
    server.Handle("PUT", "/item", [&](const httplib::Request& request, httplib::Response& response) {
        seen = request.body;
        // 201 instead of the default 200 shows that the status is passed on and that Ok accepts it
        // too.
        response.status = 201;
    });

    auto task = client.Send({.Method = "PUT", .Url = server.Url("/item"), .Body = "put-body"});
    ASSERT_TRUE(WaitFor(task));
    ASSERT_TRUE(task.Succeeded()) << task.Error();
    EXPECT_EQ(task.Result().StatusCode, 201);
    EXPECT_TRUE(task.Result().Ok());
    EXPECT_EQ(seen, "put-body");
}

TEST_F(NetWebClient, HttpErrorStatusIsAResponseNotAFailure) {
    for (int status : {400, 404, 500, 503}) {
        // The status is captured by value because the handler stays registered after this pass,
        // when the loop variable is gone. Every pass registers the same path again, and the latest
        // handler must be the one that answers: the second pass expects 404, not the 400 of the
        // first.
        server.Get("/status", [status](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content("nope", "text/plain");
        });
        auto task = client.Get(server.Url("/status"));
        ASSERT_TRUE(WaitFor(task));
        ASSERT_TRUE(task.Succeeded()) << status << ": " << task.Error();
        EXPECT_EQ(task.Result().StatusCode, status);
        EXPECT_FALSE(task.Result().Ok());
        EXPECT_EQ(task.Result().Body, "nope");
        // Error stays empty because the exchange itself worked; the bad status shows only in
        // StatusCode and Ok.
        EXPECT_TRUE(task.Result().Error.empty());
    }

    // No handler exists for this path, so the 404 comes from the server itself and must be treated
    // like one set by a handler.
    auto unknown = client.Get(server.Url("/no-such-route"));
    ASSERT_TRUE(WaitFor(unknown));
    ASSERT_TRUE(unknown.Succeeded());
    EXPECT_EQ(unknown.Result().StatusCode, 404);
}

TEST_F(NetWebClient, FollowsRedirectsAndKeepsOnlyTheFinalHeaders) {
    server.Get("/old", [](const httplib::Request&, httplib::Response& response) {
        // This header belongs to the redirect answer alone, so finding it in the final result
        // would mean that headers of both answers were mixed.
        response.set_header("X-Old", "1");
        response.set_redirect("/new");
    });
    server.Get("/new", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("moved here", "text/plain");
    });

    auto task = client.Get(server.Url("/old"));
    ASSERT_TRUE(WaitFor(task));
    ASSERT_TRUE(task.Succeeded()) << task.Error();
    EXPECT_EQ(task.Result().StatusCode, 200);
    EXPECT_EQ(task.Result().Body, "moved here");
    EXPECT_EQ(task.Result().Header("X-Old"), std::nullopt);
    EXPECT_EQ(task.Result().Header("Location"), std::nullopt);
}

TEST_F(NetWebClient, ContinuationRunsOnTheMainThreadOnlyWhenDrained) {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello", "text/plain");
    });
    int runs = 0;
    bool onMainThread = false;

    auto task = client.Get(server.Url("/hello"));
    // Attached before anything is drained, so the continuation cannot have run yet and the count
    // starts from a known zero.
    task.Then([&](const Task<WebResponse>&) {
        ++runs;
        onMainThread = MainThread::IsCurrent();
    });

    // The answer is posted by the network thread but must wait for the frame.
    ASSERT_TRUE(WaitUntil([] { return MainThread::PendingCount() > 0; }));
    // The answer is already in the queue here, yet the task still counts as incomplete: its state
    // changes during the drain, together with the continuation.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(runs, 0);

    // One drain must both complete the task and run the continuation, since the checks follow
    // without another wait.
    MainThread::Drain();
    ASSERT_TRUE(task.Succeeded()) << task.Error();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(onMainThread);
}

TEST_F(NetWebClient, SendReturnsAtOnceAndASlowRequestHoldsUpNoOther) {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello", "text/plain");
    });

    auto slow = client.Get(server.Url("/slow"), {}, 30);
    // Nothing has been drained since the request was started, so the task must still be open.
    EXPECT_FALSE(slow.IsCompleted());
    // Waits until the server really holds the slow request; otherwise the quick one might finish
    // before the two ever overlap.
    ASSERT_TRUE(WaitUntil([&] { return server.SlowWaiting() == 1; }));

    auto quick = client.Get(server.Url("/hello"));
    ASSERT_TRUE(WaitFor(quick));
    ASSERT_TRUE(quick.Succeeded()) << quick.Error();
    // WaitFor drained the queue for the quick task, so an answer to the slow one would have been
    // delivered as well had there been one.
    EXPECT_FALSE(slow.IsCompleted());

    // The slow answer is held back until this call, so it has to come before the wait below.
    server.ReleaseSlow();
    ASSERT_TRUE(WaitFor(slow));
    ASSERT_TRUE(slow.Succeeded()) << slow.Error();
    EXPECT_EQ(slow.Result().Body, "slow");
}

TEST_F(NetWebClient, InstanceIsSharedAndServesRequests) {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello", "text/plain");
    });
    EXPECT_EQ(&WebClient::Instance(), &WebClient::Instance());

    // Goes through the shared client, not the fixture's own, and is waited for before the
    // fixture's server goes away.
    auto task = WebClient::Instance().Get(server.Url("/hello"));
    ASSERT_TRUE(WaitFor(task));
    ASSERT_TRUE(task.Succeeded()) << task.Error();
    EXPECT_EQ(task.Result().Body, "hello");
}
