/*
 * Checks the response type on values built by hand, without a server: when an answer counts as a
 * success and how a header is found by name.
 */
#include "engine/net/WebResponse.h"

#include <gtest/gtest.h>

using engine::WebResponse;

TEST(NetWebResponse, OkOnlyForA2xxAnswerWithoutError) {
    struct Case {
        long Status;
        const char* Error;
        bool Ok;
    };
    // Both edges are tried from each side: 200 and 299 pass, 199 and 300 do not. An error text
    // overrules even a status of 200.
    const Case cases[] = {
        {200, "", true},  {204, "", true},  {299, "", true},  {199, "", false},         {300, "", false},
        {404, "", false}, {500, "", false}, {0, "", false},   {0, "timeout", false}, {200, "broken", false},
    };
    for (const auto& c : cases) {
        WebResponse response{.StatusCode = c.Status, .Error = c.Error};
        EXPECT_EQ(response.Ok(), c.Ok) << c.Status << " '" << c.Error << "'";
    }
}

TEST(NetWebResponse, HeaderLookupIgnoresCaseAndTakesTheFirst) {
    // X-Id and x-id count as one name, so a lookup gives the first entry, "1". A name must match
    // in full: neither the shorter Content nor the longer Content-Type-X finds Content-Type.
    WebResponse response{.Headers = {{"Content-Type", "text/plain"}, {"X-Id", "1"}, {"x-id", "2"}, {"Empty", ""}}};
    EXPECT_EQ(response.Header("content-type"), "text/plain");
    EXPECT_EQ(response.Header("CONTENT-TYPE"), "text/plain");
    EXPECT_EQ(response.Header("x-ID"), "1");
    EXPECT_EQ(response.Header("empty"), "");
    EXPECT_EQ(response.Header("Content"), std::nullopt);
    EXPECT_EQ(response.Header("Content-Type-X"), std::nullopt);
    EXPECT_EQ(response.Header(""), std::nullopt);
}
