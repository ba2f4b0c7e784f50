#pragma once
// A server thread must be in its accept loop before stop() can end it: stop() does nothing
// to a server that has not started running yet.

#include <chrono>
#include <thread>

#include <httplib.h>

inline void WaitUntilRunning(const httplib::Server& server) {
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
