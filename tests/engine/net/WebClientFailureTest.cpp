/*
 * Checks how the asynchronous web client ends requests that cannot or must not complete:
 * time-outs, cancels, refused URLs and redirects, malformed requests and shutdown. Get and Send
 * return a task. Refused input leaves that task failed on return, while a started transfer has to
 * be waited for with WaitFor before its outcome is read. Cancelled and failed are separate
 * outcomes, and the server's request count shows whether a refused request got through.
 */
#include "engine/net/WebClient.h"
#include "engine/net/WebTransfer.h"

#include "WebTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace engine;
using ::testing::HasSubstr;

class NetWebClientFailure : public WebTestFixture {};

TEST_F(NetWebClientFailure, TimeOutAgainstASlowServerFails) {
    auto task = client.Get(server.Url("/slow"), {}, 0.3);
    ASSERT_TRUE(WaitFor(task));
    ASSERT_TRUE(task.Failed());
    EXPECT_THAT(task.Error(), HasSubstr("timeout after 0.3 s"));
}

TEST_F(NetWebClientFailure, CancelAbortsATransferInFlight) {
    CancellationTokenSource cancel;
    // The time-out is far beyond the wait deadline, so only the cancel can end it in time.
    auto task = client.Get(server.Url("/slow"), {}, 60, cancel.Token());
    // Waits until the server holds the request, so that the cancel meets a running transfer and
    // not one that has yet to start.
    ASSERT_TRUE(WaitUntil([&] { return server.SlowWaiting() == 1; }));
    EXPECT_FALSE(task.IsCompleted());

    cancel.Cancel();
    ASSERT_TRUE(WaitFor(task));
    EXPECT_TRUE(task.IsCancelled()) << task.Error();
}

TEST_F(NetWebClientFailure, AlreadyCancelledTokenEndsAtOnce) {
    CancellationTokenSource cancel;
    cancel.Cancel();
    auto task = client.Get(server.Url("/slow"), {}, 60, cancel.Token());
    // There is no wait on purpose: the task has to be cancelled by the time Get returns.
    EXPECT_TRUE(task.IsCancelled());
}

TEST_F(NetWebClientFailure, UnreachableHostFailsWithCurlsReason) {
    // Relies on nothing listening on port 1 of this machine, so the connection fails well before
    // the 5 seconds are up.
    auto task = client.Get("http://127.0.0.1:1/", {}, 5);
    ASSERT_TRUE(WaitFor(task));
    ASSERT_TRUE(task.Failed());
    EXPECT_THAT(task.Error(), HasSubstr("connect"));
}

TEST_F(NetWebClientFailure, OnlyHttpAndHttpsUrlsAreAccepted) {
    // Besides other schemes this holds near misses: a scheme that merely starts with http, an
    // address without a scheme, an empty scheme and an empty string. The rows with the server's
    // own port could reach it if they were let through.
    const std::string refused[] = {
        "file:///etc/passwd",
        "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/slow",
        "gopher://127.0.0.1/",
        "httpx://127.0.0.1/",
        "javascript:alert(1)",
        "127.0.0.1:" + std::to_string(server.Port()) + "/slow",
        "://127.0.0.1/",
        "",
    };
    for (const auto& url : refused) {
        auto task = client.Get(url);
        // Refused before any transfer starts: no drain is needed.
        ASSERT_TRUE(task.Failed()) << url;
        EXPECT_THAT(task.Error(), HasSubstr("refused URL")) << url;
    }
    EXPECT_EQ(server.RequestCount(), 0u);

    // The scheme is matched without regard to case. A 404 still makes the task succeed, because
    // the server answered; callers have to look at the status.
    auto upperCase = client.Get("HTTP://127.0.0.1:" + std::to_string(server.Port()) + "/missing");
    ASSERT_TRUE(WaitFor(upperCase));
    ASSERT_TRUE(upperCase.Succeeded()) << upperCase.Error();
    EXPECT_EQ(upperCase.Result().StatusCode, 404);
}

TEST_F(NetWebClientFailure, RedirectsStayOnHttpAndAreBounded) {
    // The ftp target is a closed port: followed, it would fail to connect instead.
    for (const char* target : {"file:///etc/passwd", "ftp://127.0.0.1:1/file"}) {
        // The handler outlives this pass of the loop, so it takes the pointer by value; the
        // literal behind it lives as long as the program.
        server.Get("/away", [target](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(target);
        });
        auto task = client.Get(server.Url("/away"));
        ASSERT_TRUE(WaitFor(task));
        ASSERT_TRUE(task.Failed()) << target;
        EXPECT_THAT(task.Error(), HasSubstr("refused redirect")) << target;
    }

    // The page leads to itself, so it never yields a final answer and the client's own limit has
    // to end the chain.
    server.Get("/loop", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/loop"); });
    auto loop = client.Get(server.Url("/loop"));
    ASSERT_TRUE(WaitFor(loop));
    ASSERT_TRUE(loop.Failed());
    EXPECT_THAT(loop.Error(), HasSubstr("too many redirects"));
}

// What the game fetches travels encrypted; plain http is for the loopback
// servers of tests and tools only, also when a redirect or a name leads elsewhere.
TEST_F(NetWebClientFailure, PlainHttpIsOnlyFetchedFromThisMachine) {
    struct Case {
        const char* Url;
        bool Allowed;
    };
    // The host decides, not how the text begins. Any address starting with 127 counts as this
    // machine, a longer name that merely begins like one does not, and in the last row the host is
    // what follows the last @.
    const Case cases[] = {
        {"https://example.com/config.json", true},
        {"HTTPS://example.com/", true},
        {"http://example.com/config.json", false},
        {"http://127.0.0.1:8080/", true},
        {"http://127.1.2.3/", true},
        {"http://localhost/", true},
        {"http://[::1]:80/", true},
        {"http://127.0.0.1.example.com/", false},
        {"http://128.0.0.1/", false},
        {"http://0.0.0.0/", false},
        {"http://user@example.com@127.0.0.1/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        // CheckUrl returns the reason for a refusal, so an empty string means the URL is allowed.
        EXPECT_EQ(WebTransfer::CheckUrl(c.Url).empty(), c.Allowed) << WebTransfer::CheckUrl(c.Url);
    }
    // Shows that the client applies the same check. The request is refused before a transfer
    // starts, so this needs no network.
    auto refused = client.Get("http://example.com/");
    ASSERT_TRUE(refused.Failed());
    EXPECT_THAT(refused.Error(), HasSubstr("use https"));

    // Redirects between this machine's servers are still followed.
    server.Get("/here", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/there"); });
    server.Get("/there", [](const httplib::Request&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
    auto redirected = client.Get(server.Url("/here"));
    ASSERT_TRUE(WaitFor(redirected));
    ASSERT_TRUE(redirected.Succeeded()) << redirected.Error();
    // This is the status of the last page; a redirect that was not followed would show its own 3xx
    // status.
    EXPECT_EQ(redirected.Result().StatusCode, 200);
}

TEST_F(NetWebClientFailure, MalformedRequestsAreRefusedAtOnce) {
    // The first value holds a line break, which would start another header. The second name holds
    // the colon that ends a header name. The methods hold a space or nothing, and either would
    // break up the request line.
    const WebRequestOptions refused[] = {
        {.Url = server.Url("/hello"), .Headers = {{"X-Name", "a\r\nX-Injected: 1"}}},
        {.Url = server.Url("/hello"), .Headers = {{"Bad:Name", "x"}}},
        {.Method = "GET /other", .Url = server.Url("/hello")},
        {.Method = "", .Url = server.Url("/hello")},
    };
    for (const auto& options : refused) {
        auto task = client.Send(options);
        ASSERT_TRUE(task.Failed()) << options.Method;
        EXPECT_THAT(task.Error(), HasSubstr("refused"));
    }
    // Checked after the whole list, so a single request that got through would show.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(NetWebClientFailure, ShutdownAbortsTransfersAndRefusesNewOnes) {
    auto task = client.Get(server.Url("/slow"), {}, 60);
    // The transfer has to be running, or the shutdown would not show that it aborts one.
    ASSERT_TRUE(WaitUntil([&] { return server.SlowWaiting() == 1; }));

    client.Shutdown();
    ASSERT_TRUE(WaitFor(task));
    EXPECT_TRUE(task.IsCancelled()) << task.Error();

    // A request made after the shutdown fails at once with its own reason, whereas the one under
    // way ended as cancelled, so callers can tell the two apart.
    auto later = client.Get(server.Url("/slow"));
    ASSERT_TRUE(later.Failed());
    EXPECT_THAT(later.Error(), HasSubstr("shut down"));
}
