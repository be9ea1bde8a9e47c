#include "engine/net/WebClient.h"
#include "engine/net/WebTransfer.h"

#include "WebTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::HasSubstr;

// An https server of this machine with its own certificate, which the client trusts.
class NetWebClientTls : public WebTestFixture {
protected:
    NetWebClientTls() { WebTransfer::SetTrustedCertificatesForTests(secure.CaFile().string()); }
    ~NetWebClientTls() override { WebTransfer::SetTrustedCertificatesForTests(""); }

    LocalHttpServer secure{LocalHttpServer::Scheme::Https};
};

// What was asked over https is never carried on in the clear, not even to this machine.
TEST_F(NetWebClientTls, AnHttpsRequestIsNeverRedirectedToPlainHttp) {
    server.Get("/plain", [](const httplib::Request&, httplib::Response& response) { response.set_content("clear", "text/plain"); });
    secure.Get("/secret", [](const httplib::Request&, httplib::Response& response) { response.set_content("secret", "text/plain"); });
    secure.Get("/to-plain", [this](const httplib::Request&, httplib::Response& response) { response.set_redirect(server.Url("/plain")); });
    secure.Get("/to-secure", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/secret"); });

    auto followed = client.Get(secure.Url("/to-secure"));
    ASSERT_TRUE(WaitFor(followed));
    ASSERT_TRUE(followed.Succeeded()) << followed.Error();
    EXPECT_EQ(followed.Result().Body, "secret");

    auto refused = client.Get(secure.Url("/to-plain"));
    ASSERT_TRUE(WaitFor(refused));
    ASSERT_TRUE(refused.Failed());
    EXPECT_THAT(refused.Error(), HasSubstr("refused redirect"));
    EXPECT_EQ(server.RequestCount(), 0u) << "nothing reached the plain server";
}
