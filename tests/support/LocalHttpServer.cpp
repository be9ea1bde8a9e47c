#include "support/LocalHttpServer.h"

#include "support/SelfSignedCertificate.h"

#include <chrono>
#include <unistd.h>
#include <stdexcept>

LocalHttpServer::LocalHttpServer(Scheme scheme) {
    if (scheme == Scheme::Https) {
        static std::atomic<int> made{0};
        // Process id and counter keep folders apart between parallel runs and between servers of
        // one process, as in tilvaro-tls-4321-0 and tilvaro-tls-4321-1.
        tlsFolder = std::filesystem::temp_directory_path() /
                    ("tilvaro-tls-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::filesystem::create_directories(tlsFolder);
        // Must come before the SSL server, which reads both files when it is built.
        certificate = std::make_unique<SelfSignedCertificate>(tlsFolder);
        server = std::make_unique<httplib::SSLServer>(certificate->CertificateFile().c_str(), certificate->KeyFile().c_str());
    } else {
        server = std::make_unique<httplib::Server>();
    }
    // One request per connection: an idle keep-alive connection would hold a
    // server thread and slow down shutdown.
    server->set_keep_alive_max_count(1);
    auto dispatch = [this](const httplib::Request& request, httplib::Response& response) { Dispatch(request, response); };
    server->Get(".*", dispatch);
    server->Post(".*", dispatch);
    server->Put(".*", dispatch);
    server->Patch(".*", dispatch);
    server->Delete(".*", dispatch);

    auto slow = [this](const httplib::Request& request, httplib::Response& response) { Slow(request, response); };
    Get("/slow", slow);
    Post("/slow", slow);

    // Binding before the thread starts fixes the port, so Url is right as soon as the constructor
    // returns.
    port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("LocalHttpServer: cannot bind to 127.0.0.1");
    thread = std::thread([this] {
        server->listen_after_bind();
        listenEnded = true;
    });

    // stop() is ignored until the server runs, so wait for that before returning.
    while (!server->is_running() && !listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (listenEnded) {
        // The destructor does not run when a constructor throws, and destroying a joinable thread
        // ends the program, so the join happens here.
        thread.join();
        throw std::runtime_error("LocalHttpServer: server did not start");
    }
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Set under the lock so a handler about to wait cannot miss it, and before the join, which
        // could otherwise last until SlowCap runs out.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    slowChanged.notify_all();
    server->stop();
    thread.join();
    std::error_code error;
    if (!tlsFolder.empty()) std::filesystem::remove_all(tlsFolder, error);
}

void LocalHttpServer::Get(const std::string& path, Handler handler) { Handle("GET", path, std::move(handler)); }

void LocalHttpServer::Post(const std::string& path, Handler handler) { Handle("POST", path, std::move(handler)); }

void LocalHttpServer::Handle(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex);
    // A second handler for the same method and path replaces the first.
    routes[{method, path}] = std::move(handler);
}

std::filesystem::path LocalHttpServer::CaFile() const {
    return certificate ? certificate->CertificateFile() : std::filesystem::path();
}

std::string LocalHttpServer::Url(std::string_view path) const {
    std::string url = (certificate ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port);
    // An empty path gives a single slash, a becomes /a, and /a stays as it is.
    if (path.empty() || path.front() != '/') url += '/';
    url += path;
    return url;
}

void LocalHttpServer::ReleaseSlow() {
    {
        std::lock_guard lock(mutex);
        // Stays set, so later requests to /slow are answered at once.
        slowReleased = true;
    }
    slowChanged.notify_all();
}

size_t LocalHttpServer::SlowWaiting() const {
    std::lock_guard lock(mutex);
    return slowWaiting;
}

size_t LocalHttpServer::RequestCount() const {
    std::lock_guard lock(mutex);
    return requests;
}

void LocalHttpServer::Dispatch(const httplib::Request& request, httplib::Response& response) {
    Handler handler;
    {
        std::lock_guard lock(mutex);
        // Counted before the lookup, so requests answered with 404 are included.
        ++requests;
        auto it = routes.find({request.method, request.path});
        if (it != routes.end()) handler = it->second;
    }
    if (!handler) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
    }
    // Runs on a copy and outside the lock, because Slow takes the same mutex itself and a long
    // handler would hold up other requests.
    handler(request, response);
}

void LocalHttpServer::Slow(const httplib::Request&, httplib::Response& response) {
    std::unique_lock lock(mutex);
    ++slowWaiting;
    // The cap only matters when a client ignores its time-out: its test then fails
    // instead of hanging.
    slowChanged.wait_for(lock, SlowCap, [this] { return slowReleased || stopping; });
    --slowWaiting;
    response.set_content("slow", "text/plain");
}
