// Starts the offers backend of tools/offers_backend on 127.0.0.1, so a player
// can see external offers in the running game (see README: "Partner offers").
#include "OffersBackend.h"

#include <CLI/CLI.hpp>
#include <httplib.h>

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App app{"The local offers backend: callable functions, offer assets and remote values from a fixture"};
    int port = 8790;
    std::string fixtureFile = OffersBackend::DefaultFixture().string();
    // Port 0 is refused: the system would then pick a port that base does not name.
    app.add_option("--port", port, "port on 127.0.0.1")->check(CLI::Range(1, 65535));
    app.add_option("--fixture", fixtureFile, "the fixture file to answer from");
    // Returns from main by itself on --help or a bad option.
    CLI11_PARSE(app, argc, argv);

    std::string problem;
    std::optional<nlohmann::json> fixture = OffersBackend::LoadFixture(fixtureFile, problem);
    if (!fixture) {
        std::fprintf(stderr, "offers backend: %s\n", problem.c_str());
        return 1;
    }
    OffersBackend backend(std::move(*fixture));
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    // Has to come before listening, or remote values could go out with nothing in place of {base}.
    backend.SetBaseUrl(base);

    httplib::Server server;
    // Captures backend by reference, so backend is declared before server and outlives it. The
    // handler may run on several threads at once.
    auto handle = [&backend](const httplib::Request& request, httplib::Response& response) {
        OffersBackend::Answer answer =
            backend.Handle(request.method, request.path, request.get_header_value("Authorization"), request.body);
        response.status = answer.Status;
        response.set_content(answer.Body, answer.ContentType.c_str());
        std::printf("%s %s -> %d\n", request.method.c_str(), request.path.c_str(), answer.Status);
        std::fflush(stdout);
    };
    // Both patterns match every path, which leaves the routing and the 404 answers to Handle.
    server.Get(".*", handle);
    server.Post(".*", handle);
    // Binding apart from listening lets a port already in use be reported before the settings are
    // printed.
    if (!server.bind_to_port("127.0.0.1", port)) {
        std::fprintf(stderr, "offers backend: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("offers backend on %s\n"
                "  assets/settings/functions.json:     \"BaseUrl\": \"%s/functions\"\n"
                "  assets/settings/remote_config.json: \"Source\": \"%s/remote_config.json\"\n",
                base.c_str(), base.c_str(), base.c_str());
    std::fflush(stdout);
    // Blocks here and serves requests until the server stops.
    server.listen_after_bind();
    return 0;
}
