#pragma once
// A stand-in for the engine's local HTTP API on a loopback port: attach, command, poll and
// detach, with sessions, event records to hand out, and ways to fail on purpose. Runs its
// own server threads; every method may be called from any thread.
//
// An unknown session id is answered with status 404 and body "UNKNOWN_SESSION" (the real
// engine's answer is not known).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

enum class SimFailure {
    None,
    Refuse,  // stop listening: connections are refused until another mode is chosen
    Error,   // answer every request with status 500
    Reject,  // answer commands with status 200 and "REJECTED"
    Forget,  // forget every session and remember none of those handed out later
    Stall,   // hold every request without answering
};

// "none", "refuse", "500", "reject", "forget", "stall".
std::optional<SimFailure> ParseSimFailure(std::string_view name);

class EngineSimulator {
  public:
    // Told every accepted command (decoded, UTF-8), on a server thread.
    using CommandHandler = std::function<void(const std::string& command)>;

    EngineSimulator();
    ~EngineSimulator();
    EngineSimulator(const EngineSimulator&) = delete;
    EngineSimulator& operator=(const EngineSimulator&) = delete;

    // Listens on 127.0.0.1:port, or a free port for 0. False when it cannot.
    bool Start(uint16_t port = 0);
    void Stop();
    uint16_t Port() const;

    void SetFailure(SimFailure failure);
    void ForgetSessions();
    // How long a poll is held open when there is nothing to hand out.
    void SetPollHold(std::chrono::milliseconds hold);
    // A slow engine: attaches and commands are answered only after this long.
    void SetAnswerDelay(std::chrono::milliseconds delay);
    // Queues a record (UTF-8) for the session attached last; false when there is none.
    bool PushEvent(const std::string& record);
    void OnCommand(CommandHandler handler);

    // Every command request body, exactly as it arrived, accepted or not.
    std::vector<std::string> FormBodies() const;
    // The decoded command of every command answered OK.
    std::vector<std::string> Commands() const;
    int Attaches() const;
    int Detaches() const;
    // Polls being held open right now.
    int HeldPolls() const;

  private:
    // Both need listening_ held.
    bool Listen();
    void Unlisten();
    // Answers for a failure mode; true when the request is dealt with.
    bool Fail(std::unique_lock<std::mutex>& lock, httplib::Response& res);
    void Delay();
    void HandleAttach(httplib::Response& res);
    void HandleCommand(const httplib::Request& req, httplib::Response& res);
    void HandlePoll(const httplib::Request& req, httplib::Response& res);
    void HandleDetach(const httplib::Request& req, httplib::Response& res);

    std::mutex listening_;  // held while the server starts or stops
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    uint16_t port_ = 0;
    SimFailure failure_ = SimFailure::None;
    std::chrono::milliseconds pollHold_{20000};
    std::chrono::milliseconds answerDelay_{0};
    uint64_t nextSession_ = 1;
    std::map<std::string, std::deque<std::string>> sessions_;  // id -> records to hand out
    std::string lastSession_;
    std::vector<std::string> bodies_;
    std::vector<std::string> commands_;
    int attaches_ = 0;
    int detaches_ = 0;
    int heldPolls_ = 0;
    CommandHandler onCommand_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
};
