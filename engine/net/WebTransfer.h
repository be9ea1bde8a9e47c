#pragma once

#include "engine/net/WebRequestOptions.h"
#include "engine/net/WebResponse.h"

#include <curl/curl.h>

#include <string>
#include <string_view>

namespace engine {

// One libcurl easy transfer: the handle configured from the options and the
// response collected while it runs. Whoever drives the handle (curl_easy_perform
// or a multi handle) hands the final code to Finish.
class WebTransfer {
public:
    static constexpr long MaxRedirects = 5;
    static constexpr size_t MaxBodyBytes = 64u << 20;
    static constexpr double DefaultTimeoutSeconds = 10;
    static constexpr double MaxConnectSeconds = 10;

    explicit WebTransfer(WebRequestOptions options);
    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    // Empty when the handle is ready to run, else why the request is refused.
    const std::string& SetupError() const { return setupError; }
    CURL* Handle() const { return handle; }

    // The response for a transfer that ended with `code`; Error is set when no
    // HTTP answer came.
    WebResponse Finish(CURLcode code);

    // Empty for an https URL or an http one to this machine, else the reason it is refused.
    static std::string CheckUrl(std::string_view url);

    // libcurl's process-wide setup, done once before the first handle.
    static void InitCurl();

    // Trusts the certificates in this file instead of the system's (the https
    // test server's own); empty goes back to the system's.
    static void SetTrustedCertificatesForTests(const std::string& pemFile);

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnPrerequest(void* self, char* primaryAddress, char* localAddress, int primaryPort, int localPort);
    std::string Setup();
    std::string Describe(CURLcode code) const;

    WebRequestOptions options;
    double timeoutSeconds = DefaultTimeoutSeconds;
    double connectSeconds = MaxConnectSeconds;
    CURL* handle = nullptr;
    curl_slist* headerList = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string body;
    WebHeaders headers;
    bool bodyTooLarge = false;
    bool refusedHop = false;
    std::string setupError;
};

} // namespace engine
