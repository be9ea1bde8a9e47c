/*
 * Answers a ping with a TCP connection attempt to port 53 on a worker thread, so the caller gets
 * its Ping back without waiting. Only success is reported; a refusal, a timeout or a bad address
 * leaves IsDone false.
 */
#include "sdk/network/LocalConnectivity.h"

#include "engine/tasks/WorkerPool.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sdk {
namespace {
bool TryConnect(const std::string& address, int port, int timeoutMs) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    // Takes numeric IPv4 addresses only; a host name fails here, as nothing is looked up.
    if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) return false;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    bool ok = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        if (poll(&waiting, 1, timeoutMs) == 1) {
            int error = 0;
            socklen_t length = sizeof error;
            // A socket also becomes ready when its connection fails, so SO_ERROR decides whether
            // it really succeeded.
            ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    close(fd);
    return ok;
}
} // namespace

std::shared_ptr<ConnectivitySdk::Ping> LocalConnectivity::StartPing(const std::string& address) {
    auto ping = std::make_shared<Ping>();
    ping->Address = address;
    // The weak pointer lets a caller drop the ping early.
    std::weak_ptr<Ping> weak = ping;
    engine::WorkerPool::Shared().Enqueue([weak, address] {
        const bool answered = TryConnect(address, 53, 3000);
        if (auto p = weak.lock(); p && answered) p->IsDone = true;
    });
    return ping;
}

} // namespace sdk
