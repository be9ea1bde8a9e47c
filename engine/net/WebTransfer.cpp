/*
 * Sets up one libcurl transfer, gathers its answer and turns the final code into a response. The
 * constructor validates the options and configures the handle; whoever drives the handle then
 * causes the static callbacks to run on that thread, where they fill the body, headers and flags.
 * Finish comes last and moves the collected data out, or has Describe put the failure into words
 * with the help of those flags. Curl holds pointers into the object throughout, so it must stay at
 * one address until the handle is cleaned up.
 */
#include "engine/net/WebTransfer.h"

#include "engine/services/HttpUrl.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::mutex trustedMutex;
std::string trustedForTests;

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

} // namespace

WebTransfer::WebTransfer(WebRequestOptions requestOptions) : options(std::move(requestOptions)) {
    if (options.TimeoutSeconds > 0) timeoutSeconds = options.TimeoutSeconds;
    // With no connect limit given, a 30 s total allows 10 s for connecting and a 2 s total allows
    // 2 s. An explicit limit may exceed MaxConnectSeconds but not the total: 20 stays 20 under a
    // total of 30 and becomes 5 under a total of 5.
    connectSeconds = std::min(timeoutSeconds, options.ConnectTimeoutSeconds > 0 ? options.ConnectTimeoutSeconds
                                                                                 : MaxConnectSeconds);
    setupError = Setup();
}

WebTransfer::~WebTransfer() {
    // The handle goes first because it still refers to the header list.
    if (handle) curl_easy_cleanup(handle);
    if (headerList) curl_slist_free_all(headerList);
}

void WebTransfer::SetTrustedCertificatesForTests(const std::string& pemFile) {
    // Transfers may be set up on several threads, so the path is guarded; a change affects only
    // transfers constructed afterwards.
    std::lock_guard lock(trustedMutex);
    trustedForTests = pemFile;
}

void WebTransfer::InitCurl() {
    static std::once_flag once;
    // Threads that arrive during the first call wait here until the setup is done, so none creates
    // a handle too early.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string WebTransfer::CheckUrl(std::string_view url) {
    if (auto refusal = HttpUrl::FetchRefusal(url)) return "refused URL: " + *refusal;
    return {};
}

int WebTransfer::OnPrerequest(void* self, char* primaryAddress, char*, int, int) {
    // Every request of the transfer passes here once it is connected, the
    // first and each redirect's: plain http may only ever reach this machine,
    // also when a name resolves elsewhere than it seems to.
    auto& transfer = *static_cast<WebTransfer*>(self);
    char* url = nullptr;
    curl_easy_getinfo(transfer.handle, CURLINFO_EFFECTIVE_URL, &url);
    const bool plain = url != nullptr && std::string_view(url).substr(0, 5) != "https";
    // A missing address counts as a foreign one, so a plain request without it is refused.
    if (plain && (primaryAddress == nullptr || !HttpUrl::IsLoopbackAddress(primaryAddress))) {
        // Aborting gives only a general callback error; this flag lets Describe name the real
        // reason.
        transfer.refusedHop = true;
        return CURL_PREREQFUNC_ABORT;
    }
    return CURL_PREREQFUNC_OK;
}

std::string WebTransfer::Setup() {
    // All checks come before the handle is made, so a refused transfer has a null Handle() and
    // must not be run.
    if (auto refusal = CheckUrl(options.Url); !refusal.empty()) return refusal;
    // The method goes into the request line as it stands, where a space or line break would change
    // the line's structure.
    if (options.Method.empty() || HasLineBreak(options.Method) || options.Method.find(' ') != std::string::npos)
        return "refused HTTP method '" + options.Method + "'";
    // A line break in either part, or a colon in the name, would make curl send something other
    // than this one header.
    for (const auto& [name, value] : options.Headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
            return "refused malformed request header '" + name + "'";
    }

    InitCurl();
    handle = curl_easy_init();
    if (!handle) return "could not create a transfer";

    curl_easy_setopt(handle, CURLOPT_URL, options.Url.c_str());
    // Redirects are checked too, so a server cannot send us to file://, and an
    // https request is never carried on over plain http.
    const bool secure = options.Url.size() >= 6 && (options.Url[4] == 's' || options.Url[4] == 'S');
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, &WebTransfer::OnPrerequest);
    // Curl stores this raw pointer and gives it back to the callback, which is one reason the
    // class cannot be copied.
    curl_easy_setopt(handle, CURLOPT_PREREQDATA, this);
    {
        std::lock_guard lock(trustedMutex);
        // Curl copies the path, so the lock is needed only for the length of this call.
        if (!trustedForTests.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, trustedForTests.c_str());
    }
    // Signals would reach whichever thread runs; time-outs must not rely on them.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(timeoutSeconds * 1000));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(connectSeconds * 1000));
    // Curl writes into this member while the transfer runs; it stays empty when there is no
    // detailed message.
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WebTransfer::OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &WebTransfer::OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);

    const std::string& method = options.Method;
    if (method == "HEAD") {
        // Naming HEAD as a custom method alone would leave curl waiting for a body that never
        // comes. A Body in the options is not sent.
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    } else if (method == "POST" || !options.Body.empty()) {
        // The size is given so bodies may hold any bytes, NUL included.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(options.Body.size()));
        // Curl does not copy these bytes. They stay in options, which must not change until the
        // transfer is over.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, options.Body.data());
        // Setting the fields makes curl send a POST, so any other method with a body, such as PUT,
        // has to be named again.
        if (method != "POST") curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method != "GET") {
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    for (const auto& [name, value] : options.Headers) {
        // "Name:" would remove the header in curl; "Name;" sends it empty.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        headerList = curl_slist_append(headerList, line.c_str());
    }
    // Without this curl waits for "100 Continue" before larger bodies.
    headerList = curl_slist_append(headerList, "Expect:");
    // Curl keeps the pointer rather than a copy, so the list is freed only in the destructor.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList);
    return {};
}

size_t WebTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<WebTransfer*>(self);
    size_t bytes = size * count;
    // Curl delivers the body in pieces. The piece that would pass the limit of 64 << 20 = 67108864
    // bytes is dropped whole, while a body of exactly that size is accepted. Returning fewer bytes
    // than were offered ends the transfer with CURLE_WRITE_ERROR.
    if (transfer.body.size() + bytes > MaxBodyBytes) {
        transfer.bodyTooLarge = true;
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

size_t WebTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<WebTransfer*>(self);
    size_t bytes = size * count;
    std::string_view line = Trim(std::string_view(data, bytes));
    // A status line starts the next response (a redirect or "100 Continue"),
    // so only the final response's headers are kept.
    if (line.starts_with("HTTP/")) {
        transfer.headers.clear();
        return bytes;
    }
    auto colon = line.find(':');
    // The blank line that ends a header block lands here. It is still reported as consumed, since
    // any other count would abort the transfer.
    if (colon == std::string_view::npos || colon == 0) return bytes;
    // Only the first colon splits the line: "Date: 10:20" becomes the name "Date" and the value
    // "10:20".
    transfer.headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    return bytes;
}

WebResponse WebTransfer::Finish(CURLcode code) {
    WebResponse response;
    // A failed transfer hands over no partial body or headers, and StatusCode stays 0.
    if (code != CURLE_OK) {
        response.Error = Describe(code);
        return response;
    }
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.StatusCode);
    response.Body = std::move(body);
    response.Headers = std::move(headers);
    return response;
}

std::string WebTransfer::Describe(CURLcode code) const {
    std::string detail = errorText[0] ? std::string(Trim(errorText)) : std::string(curl_easy_strerror(code));
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: {
        curl_off_t connected = 0;
        curl_easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connected);
        // A connect time of 0 means no connection was made. With limits of 10 s and 30 s that
        // reads "connect timeout after 10 s"; when both limits are equal, the total is reported
        // instead.
        if (connected == 0 && connectSeconds < timeoutSeconds)
            return "connect timeout after " + Seconds(connectSeconds) + " (" + detail + ")";
        return "timeout after " + Seconds(timeoutSeconds) + " (" + detail + ")";
    }
    case CURLE_WRITE_ERROR:
        if (bodyTooLarge) return "response larger than " + std::to_string(MaxBodyBytes) + " bytes";
        break;
    case CURLE_TOO_MANY_REDIRECTS:
        return "too many redirects (more than " + std::to_string(MaxRedirects) + ")";
    case CURLE_UNSUPPORTED_PROTOCOL:
        return "refused redirect: only https, or http to this machine, is followed (" + detail + ")";
    case CURLE_ABORTED_BY_CALLBACK:
        if (refusedHop) return "refused: plain http may only reach this machine";
        break;
    default:
        break;
    }
    // Write errors and callback aborts whose flag is not set also end here, with curl's own text.
    return detail;
}

} // namespace engine
