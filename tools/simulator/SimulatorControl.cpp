/*
 * Turns HTTP requests on a second port into calls on a running EngineSimulator. The constructor
 * registers one handler per path; a handler with a setting to apply parses it first, and answers
 * 400 without touching the engine if that fails. Start binds the port and runs the accept loop on
 * its own thread, which the destructor stops and joins. The handlers run on the server's threads
 * and share the one engine, which must outlive this object.
 */
#include "tools/simulator/SimulatorControl.h"

#include <httplib.h>

#include <string>
#include <vector>

#include <QByteArray>

#include "tools/simulator/WaitUntilRunning.h"

namespace {

// With encode, a newline inside an item becomes %0A, so each item keeps to one line: "a b" goes
// out as "a%20b". An empty list gives an empty text.
std::string Lines(const std::vector<std::string>& items, bool encode) {
    std::string text;
    for (const std::string& item : items) {
        text += encode ? QByteArray::fromStdString(item).toPercentEncoding().toStdString() : item;
        text += '\n';
    }
    return text;
}

}  // namespace

SimulatorControl::SimulatorControl(EngineSimulator& engine)
    : engine_(engine), server_(std::make_unique<httplib::Server>()) {
    using httplib::Request;
    using httplib::Response;
    server_->Post("/sim/fail", [this](const Request& req, Response& res) {
        const std::optional<SimFailure> failure = ParseSimFailure(req.get_param_value("mode"));
        if (!failure) {
            res.status = 400;
            res.set_content("unknown mode\n", "text/plain");
            return;
        }
        engine_.SetFailure(*failure);
        res.set_content("OK\n", "text/plain");
    });
    server_->Post("/sim/forget", [this](const Request&, Response& res) {
        engine_.ForgetSessions();
        res.set_content("OK\n", "text/plain");
    });
    server_->Post("/sim/stale", [this](const Request& req, Response& res) {
        const std::optional<StaleAnswer> answer = ParseStaleAnswer(req.get_param_value("answer"));
        if (!answer) {
            res.status = 400;
            res.set_content("unknown answer\n", "text/plain");
            return;
        }
        engine_.SetStaleAnswer(*answer);
        res.set_content("OK\n", "text/plain");
    });
    server_->Post("/sim/poll-hold", [this](const Request& req, Response& res) {
        const std::optional<std::chrono::milliseconds> hold =
            ParsePollHold(req.get_param_value("ms"));
        if (!hold) {
            res.status = 400;
            res.set_content("unknown hold\n", "text/plain");
            return;
        }
        engine_.SetPollHold(*hold);
        res.set_content("OK\n", "text/plain");
    });
    server_->Post("/sim/poll-flood", [this](const Request& req, Response& res) {
        const std::optional<size_t> bytes = ParsePollFlood(req.get_param_value("bytes"));
        if (!bytes) {
            res.status = 400;
            res.set_content("unknown flood\n", "text/plain");
            return;
        }
        engine_.SetPollFlood(*bytes);
        res.set_content("OK\n", "text/plain");
    });
    server_->Post("/sim/detach", [this](const Request&, Response& res) {
        const bool ended = engine_.EndSession();
        // 409 marks a well-formed request that found no session to end, apart from the 400 for a
        // bad parameter.
        res.status = ended ? 200 : 409;
        res.set_content(ended ? "OK\n" : "no attached session\n", "text/plain");
    });
    server_->Post("/sim/event", [this](const Request& req, Response& res) {
        const bool queued = engine_.PushEvent(req.body);
        res.status = queued ? 200 : 409;
        res.set_content(queued ? "OK\n" : "no attached session\n", "text/plain");
    });
    server_->Get("/sim/bodies", [this](const Request&, Response& res) {
        res.set_content(Lines(engine_.FormBodies(), false), "text/plain");
    });
    server_->Get("/sim/commands", [this](const Request&, Response& res) {
        res.set_content(Lines(engine_.Commands(), true), "text/plain");
    });
    server_->Get("/sim/counts", [this](const Request&, Response& res) {
        // These are three separate calls, not one snapshot: a request served in between may show
        // in one number only.
        res.set_content("attaches=" + std::to_string(engine_.Attaches()) +
                            " polls=" + std::to_string(engine_.Polls()) +
                            " detaches=" + std::to_string(engine_.Detaches()) + "\n",
                        "text/plain");
    });
}

SimulatorControl::~SimulatorControl() {
    // Not joinable when Start was never called or could not bind. A thread that did start must be
    // joined, since destroying a joinable std::thread terminates the program.
    if (listener_.joinable()) {
        server_->stop();
        listener_.join();
    }
}

bool SimulatorControl::Start(uint16_t port) {
    // Binding on the caller's thread lets Start report a taken port directly and learn which port
    // was picked for 0. Either branch gives -1 on failure.
    const int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                                : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        return false;
    }
    port_ = static_cast<uint16_t>(bound);
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    // The destructor relies on this wait: stop() on a loop not yet running does nothing, and
    // join() would then block.
    return WaitUntilRunning(*server_);
}
