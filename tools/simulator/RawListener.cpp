#include "tools/simulator/RawListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char kBanner[] = "SSH-2.0-OpenSSH_9.2p1 Debian-2+deb12u3\r\n";

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

RawListener::~RawListener() {
    if (server_.joinable()) {
        const char stop = 0;
        (void)!write(wake_[1], &stop, 1);
        server_.join();
    }
    for (const int fd : held_) {
        close(fd);
    }
    for (const int fd : {listener_, wake_[0], wake_[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

bool RawListener::Start(uint16_t port, Kind kind) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The engine's server may still hold connections on the port; they carry SO_REUSEPORT
    // (the server library's choice), so only a socket with it may bind beside them.
    const int reuse = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    setsockopt(listener_, SOL_SOCKET, SO_REUSEPORT, &reuse, sizeof reuse);
    const sockaddr_in address = Loopback(port);
    // A backlog of 0 queues one connection; once that one is in, the kernel drops the
    // handshakes of all others, so their connects never complete.
    if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, kind == Kind::NeverAccept ? 0 : SOMAXCONN) != 0) {
        return false;
    }
    if (kind == Kind::NeverAccept) {
        const int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        held_.push_back(filler);
        return connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    if (pipe2(wake_, O_CLOEXEC) != 0) {
        return false;
    }
    server_ = std::thread(&RawListener::Serve, this);
    return true;
}

void RawListener::Serve() {
    for (;;) {
        pollfd waits[] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(waits, 2, -1) < 0 || waits[1].revents != 0) {
            return;
        }
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            (void)!write(connection, kBanner, sizeof kBanner - 1);
            held_.push_back(connection);
        }
    }
}
