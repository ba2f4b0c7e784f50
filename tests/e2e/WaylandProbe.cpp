/*
 * Asks a compositor for its globals by speaking the Wayland wire protocol directly on its Unix
 * socket. WaylandGlobals sends get_registry and sync together, then gathers the registry's global
 * events until the callback's done event. The compositor handles requests in order, so done marks
 * the end of the list; without it the result is empty, never partial.
 */
#include "tests/e2e/WaylandProbe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include <QFile>

namespace {

// The objects of the exchange: the display is 1 by the protocol; the client names the rest.
constexpr uint32_t kDisplay = 1;
constexpr uint32_t kRegistry = 2;
constexpr uint32_t kCallback = 3;
constexpr uint32_t kGetRegistry = 1;  // wl_display requests
constexpr uint32_t kSync = 0;
constexpr uint32_t kGlobal = 0;  // wl_registry event
constexpr uint32_t kDone = 0;    // wl_callback event
constexpr size_t kHeader = 8;    // object id, then size << 16 | opcode

// One request with a single new_id argument.
void AppendRequest(std::vector<uint32_t>* words, uint32_t object, uint32_t opcode, uint32_t newId) {
    // Three words make 12 bytes, and the size goes in the upper half of the second: get_registry,
    // opcode 1, gives 0x000c0001.
    words->insert(words->end(), {object, (12u << 16) | opcode, newId});
}

uint32_t WordAt(const std::vector<char>& bytes, size_t offset) {
    uint32_t word = 0;
    // Copied because an offset into a char buffer need not be aligned for a uint32_t. The protocol
    // uses the host's byte order, so nothing is swapped.
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

// The interface named by a wl_registry.global event's body (name, string, version).
QString GlobalInterface(const std::vector<char>& bytes, size_t body, size_t end) {
    if (body + 8 > end) {
        return {};
    }
    const uint32_t length = WordAt(bytes, body + 4);  // with its terminating NUL
    // The length comes from the peer and is checked against the message's end before use. For
    // "wl_seat" it is 8 with the NUL, and 7 characters are kept.
    if (length == 0 || body + 8 + length > end) {
        return {};
    }
    return QString::fromLatin1(bytes.data() + body + 8, int(length) - 1);
}

}  // namespace

QStringList WaylandGlobals(const QString& socketPath, int timeoutMs) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    // A path that exactly fills sun_path is refused too, which leaves room for the NUL that the
    // zeroed address supplies.
    if (path.size() >= qsizetype(sizeof address.sun_path)) {
        return {};
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return {};
    }
    std::vector<uint32_t> request;
    AppendRequest(&request, kDisplay, kGetRegistry, kRegistry);
    AppendRequest(&request, kDisplay, kSync, kCallback);
    const auto size = ssize_t(request.size() * sizeof(uint32_t));
    QStringList globals;
    bool done = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.data(), size_t(size), MSG_NOSIGNAL) == size) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::vector<char> bytes;
        size_t parsed = 0;
        while (!done) {
            // Worked out anew each round, so timeoutMs limits the whole exchange and not each
            // single wait.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd readable{fd, POLLIN, 0};
            char chunk[4096];
            if (left.count() <= 0 || ::poll(&readable, 1, int(left.count())) <= 0) {
                break;
            }
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) {
                break;
            }
            bytes.insert(bytes.end(), chunk, chunk + got);
            // The stream may split or join messages, so only whole ones are taken and `parsed`
            // marks the first unread byte. With 30 bytes in and a first message of 28, the last 2
            // wait for the next recv.
            while (!done && bytes.size() - parsed >= kHeader) {
                const uint32_t object = WordAt(bytes, parsed);
                const uint32_t sizeAndOpcode = WordAt(bytes, parsed + 4);
                const size_t length = sizeAndOpcode >> 16;
                if (length < kHeader || bytes.size() - parsed < length) {
                    break;
                }
                const uint32_t opcode = sizeAndOpcode & 0xffff;
                if (object == kRegistry && opcode == kGlobal) {
                    globals.append(GlobalInterface(bytes, parsed + kHeader, parsed + length));
                }
                done = object == kCallback && opcode == kDone;
                parsed += length;
            }
        }
    }
    ::close(fd);
    return done ? globals : QStringList();
}
