#include "tests/support/PrivateHome.h"

#include <ftw.h>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

// Plain POSIX, no Qt: a benchmark makes its home before main(), before Qt is set up.
PrivateHome::PrivateHome() {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern =
        std::string(temporary && *temporary ? temporary : "/tmp") + "/pallorin-home-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a home folder under " + pattern);
    }
    folder_ = pattern;
    // Set outright: an XDG variable of the player's own would name their folders again.
    const std::pair<const char*, const char*> variables[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", "/.config"},
        {"XDG_DATA_HOME", "/.local/share"},
        {"XDG_STATE_HOME", "/.local/state"},
        {"XDG_CACHE_HOME", "/.cache"},
    };
    for (const auto& [name, below] : variables) {
        ::setenv(name, (folder_ + below).c_str(), 1);
    }
}

PrivateHome::~PrivateHome() {
    ::nftw(
        folder_.c_str(),
        [](const char* path, const struct stat*, int, FTW*) { return std::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}
