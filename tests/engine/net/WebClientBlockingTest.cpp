/*
 * Checks the blocking form of a web request against a local test server. The call returns a
 * finished response, so there is no task to wait for, and failures come back in that same response
 * as status 0 with a reason in Error.
 */
#include "engine/net/WebClient.h"

#include "WebTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::HasSubstr;

class NetWebClientBlocking : public WebTestFixture {};

TEST_F(NetWebClientBlocking, ReturnsStatusBodyAndHeaders) {
    server.Get("/time", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", "Tue, 02 Jan 2024 03:04:05 GMT");
        response.set_content("now", "text/plain");
    });

    WebResponse response = client.SendBlocking({.Url = server.Url("/time")});
    EXPECT_TRUE(response.Ok()) << response.Error;
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(response.Body, "now");
    // Asked for in lower case though the server sent "Date": header names are matched without
    // regard to case.
    EXPECT_EQ(response.Header("date"), "Tue, 02 Jan 2024 03:04:05 GMT");
}

TEST_F(NetWebClientBlocking, FailuresAreResponsesWithoutStatus) {
    struct Case {
        WebRequestOptions Options;
        const char* Reason;
    };
    // A server that answers too late, a port where nothing is expected to listen, and a scheme
    // that is refused.
    const Case cases[] = {
        {{.Url = server.Url("/slow"), .TimeoutSeconds = 0.3}, "timeout after 0.3 s"},
        {{.Url = "http://127.0.0.1:1/", .TimeoutSeconds = 5}, "connect"},
        {{.Url = "file:///etc/passwd"}, "is not http or https"},
    };
    for (const auto& c : cases) {
        WebResponse response = client.SendBlocking(c.Options);
        EXPECT_EQ(response.StatusCode, 0) << c.Options.Url;
        EXPECT_FALSE(response.Ok()) << c.Options.Url;
        EXPECT_THAT(response.Error, HasSubstr(c.Reason)) << c.Options.Url;
    }
}
