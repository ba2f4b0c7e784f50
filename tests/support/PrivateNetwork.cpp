// pallorin-private-net PROGRAM [ARGUMENTS...]
//
// Runs PROGRAM in a network namespace of its own whose only interface is a loopback that is
// up, so what it serves or dials on 127.0.0.1 (the engine port above all) never meets the
// machine's own loopback, where a real engine may listen; two such runs never meet each other
// either. As root it makes a network namespace; otherwise a user namespace that maps only the
// caller's own user and group (the program keeps its identity) and owns the new network
// namespace, where the system allows unprivileged user namespaces. Where neither can be made,
// it runs nothing, says why on standard error and exits with kSkipped, which CTest counts as
// a skipped test.
//
// The run also gets a mount namespace with a folder of its own for the keymaps X servers
// compile: an X server names that file after its display number (/var/lib/xkb/server-0.xkm),
// and in a network namespace of its own every X server is display :0, its socket being
// abstract, so servers started side by side would read each other's half-written keymaps and
// fail to start.
//
// Listing a test program's cases (--gtest_list_tests) runs no test and touches no network, so
// it goes ahead even then: CTest discovers the cases through this launcher.
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/PrivateNetworkMark.h"

namespace {

constexpr int kSkipped = 77;
// Where Debian's X servers write the keymaps they compile (elsewhere /tmp, when this is not
// writable).
constexpr char kKeymapFolder[] = "/var/lib/xkb";

std::string Cause(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool WriteFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    return ::close(fd) == 0 && written;
}

// Empty once the process is in a network and a mount namespace of its own; otherwise why not.
std::string EnterNamespaces() {
    if (::geteuid() == 0 && ::unshare(CLONE_NEWNET | CLONE_NEWNS) == 0) {
        return {};
    }
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET | CLONE_NEWNS) != 0) {
        return Cause("cannot make a user, network and mount namespace");
    }
    // setgroups must be denied before an unprivileged process may write its group map.
    if (!WriteFile("/proc/self/setgroups", "deny") ||
        !WriteFile("/proc/self/uid_map",
                   std::to_string(user) + " " + std::to_string(user) + " 1") ||
        !WriteFile("/proc/self/gid_map",
                   std::to_string(group) + " " + std::to_string(group) + " 1")) {
        return Cause("cannot map the user into the new user namespace");
    }
    return {};
}

// A new network namespace has its loopback down; up, it holds 127.0.0.1 and ::1.
std::string BringLoopbackUp() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return Cause("cannot open a socket");
    }
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    const bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0 &&
                    (request.ifr_flags |= IFF_UP, ::ioctl(fd, SIOCSIFFLAGS, &request) == 0);
    std::string cause = up ? std::string() : Cause("cannot bring the loopback up");
    ::close(fd);
    return cause;
}

// An empty keymap folder, seen only in this mount namespace (the host's mounts do not change).
std::string MountKeymapFolder() {
    if (::access(kKeymapFolder, F_OK) != 0) {
        return {};  // no X server here writes there
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        // In a chroot whose root folder is no mount point, nothing can be made private.
        return Cause(errno == EINVAL ? "cannot make the mounts private: / is not a mount point "
                                       "(in a chroot, bind its root folder onto itself first)"
                                     : "cannot make the mounts private");
    }
    if (::mount("tmpfs", kKeymapFolder, "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0) {
        return Cause("cannot mount a keymap folder of its own");
    }
    return {};
}

bool OnlyListsTests(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    std::string failure = EnterNamespaces();
    if (failure.empty()) {
        failure = BringLoopbackUp();
    }
    if (failure.empty()) {
        failure = MountKeymapFolder();
    }
    if (!failure.empty() && !OnlyListsTests(argc, argv)) {
        std::fprintf(stderr,
                     "pallorin-private-net: skipped %s: %s. It serves or dials the engine port on "
                     "127.0.0.1 and runs only in a network namespace of its own, so that it "
                     "cannot reach an engine running on this machine. Run it as root, or allow "
                     "unprivileged user namespaces.\n",
                     argv[1], failure.c_str());
        return kSkipped;
    }
    ::setenv(kPrivateNetworkMark, "1", 1);
    ::execvp(argv[1], argv + 1);
    std::fprintf(stderr, "pallorin-private-net: cannot run %s: %s\n", argv[1],
                 std::strerror(errno));
    return 127;
}
