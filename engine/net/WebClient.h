#pragma once

#include "engine/net/WebRequestOptions.h"
#include "engine/net/WebResponse.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <mutex>
#include <string>

namespace engine {

class WebWorker;

// Web requests for the game. Transfers run on a network thread started with the
// first request; the answer arrives on the main thread at the next drain.
//
// Outcomes of Send:
//   Succeeded - an HTTP answer of any status (a 404 or 500 is a response, see Ok());
//   Failed    - no HTTP answer: refused URL, unreachable host, DNS failure, time-out;
//               Error() says why ("timeout after 2 s", curl's message);
//   Cancelled - the token was cancelled, or the client shut down first.
// A refused URL or an already-cancelled token completes the task at once.
class WebClient {
public:
    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The client the game uses; tests make their own.
    static WebClient& Instance();

    Task<WebResponse> Send(WebRequestOptions options, CancellationToken token = {});
    Task<WebResponse> Get(std::string url, WebHeaders headers = {}, double timeoutSeconds = 10,
                          CancellationToken token = {});
    Task<WebResponse> Post(std::string url, std::string body, std::string contentType, WebHeaders headers = {},
                           double timeoutSeconds = 10, CancellationToken token = {});

    // Runs the transfer on the calling thread, with the same rules and time-outs.
    // A failure is a response with StatusCode 0 and Error set.
    WebResponse SendBlocking(WebRequestOptions options) const;

    // Aborts transfers in flight (their tasks end cancelled) and joins the network
    // thread; later requests fail at once.
    void Shutdown();

private:
    std::mutex mutex;
    std::unique_ptr<WebWorker> worker;
    bool shutDown = false;
};

} // namespace engine
