#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

// A real HTTP server on 127.0.0.1 (a free port) for tests of the web layer. It
// serves on its own thread from construction to destruction. With
// Scheme::Https it speaks TLS with a fresh self-signed certificate, which a
// client trusts through CaFile().
//
// Routes are matched by method and exact path and may be added at any time, also
// while requests are served. Unknown routes answer 404. The built-in "/slow"
// (GET or POST) holds each request until ReleaseSlow() or the server stops (at
// most SlowCap), so a time-out or cancel test never depends on how long the
// server sleeps.
class LocalHttpServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    static constexpr std::chrono::seconds SlowCap{30};
    enum class Scheme { Http, Https };

    explicit LocalHttpServer(Scheme scheme = Scheme::Http);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Get(const std::string& path, Handler handler);
    void Post(const std::string& path, Handler handler);
    // Any of GET, POST, PUT, PATCH, DELETE.
    void Handle(const std::string& method, const std::string& path, Handler handler);

    int Port() const { return port; }
    std::string Url(std::string_view path = "/") const;
    // The certificate to trust for an https server; empty for http.
    std::filesystem::path CaFile() const;

    // Lets every held and future "/slow" request answer 200 "slow".
    void ReleaseSlow();
    // How many "/slow" requests are being held right now.
    size_t SlowWaiting() const;
    // Requests that reached the server, built-in routes included.
    size_t RequestCount() const;

private:
    void Dispatch(const httplib::Request& request, httplib::Response& response);
    void Slow(const httplib::Request& request, httplib::Response& response);

    std::filesystem::path tlsFolder;
    std::unique_ptr<class SelfSignedCertificate> certificate;
    std::unique_ptr<httplib::Server> server;
    int port = -1;
    std::thread thread;
    std::atomic<bool> listenEnded{false};

    mutable std::mutex mutex;
    std::map<std::pair<std::string, std::string>, Handler> routes;
    size_t requests = 0;
    std::condition_variable slowChanged;
    size_t slowWaiting = 0;
    bool slowReleased = false;
    bool stopping = false;
};
