/*
 * Finds a connection by walking this process's open descriptors and comparing port pairs, then
 * sends any last bytes and shuts the socket down. The descriptor is left open, because its owner
 * still has to close it.
 */
#include "tools/simulator/DropConnection.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>

namespace {

int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    // Matches no real port, so sockets of other families are passed over.
    return -1;
}

// A listening socket has no peer and a file has no socket name, so both fail here. A client end in
// the same process has the two ports swapped and does not match either.
bool Joins(int fd, int localPort, int remotePort) {
    sockaddr_storage local{};
    sockaddr_storage peer{};
    socklen_t localSize = sizeof local;
    socklen_t peerSize = sizeof peer;
    return getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
           getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 &&
           PortOf(local) == localPort && PortOf(peer) == remotePort;
}

}  // namespace

bool DropConnection(int localPort, int remotePort, std::string_view lastBytes) {
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) {
        return false;
    }
    bool dropped = false;
    while (const dirent* entry = readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Leaves out "." and "..", which are not numbers, and the descriptor that reads this
        // directory.
        if (*end == '\0' && end != entry->d_name && fd != dirfd(fds) &&
            Joins(static_cast<int>(fd), localPort, remotePort)) {
            // Small enough for one write on loopback.
            const bool said =
                lastBytes.empty() || send(static_cast<int>(fd), lastBytes.data(), lastBytes.size(),
                                          MSG_NOSIGNAL) == static_cast<ssize_t>(lastBytes.size());
            // The server's own close comes later; shutting down now sends the FIN at once.
            dropped = said && shutdown(static_cast<int>(fd), SHUT_RDWR) == 0;
            break;
        }
    }
    closedir(fds);
    return dropped;
}
