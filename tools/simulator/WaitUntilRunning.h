#pragma once
// A server thread must be in its accept loop before stop() can end it: stop() does nothing
// to a server that has not started running yet.

#include <chrono>
#include <thread>

#include <httplib.h>

// False when the server is not running after 10 s (its thread failed or never got a turn).
inline bool WaitUntilRunning(const httplib::Server& server) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
