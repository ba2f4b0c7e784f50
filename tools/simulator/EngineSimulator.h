#pragma once
// A stand-in for the engine's local HTTP API on a loopback port: attach, command, poll and
// detach, with sessions, event records to hand out, and ways to fail on purpose. Runs its
// own server threads; every method may be called from any thread.
//
// An unknown session id is answered with status 404 and body "UNKNOWN_SESSION" unless another
// answer is chosen (the real engine's answer is not known).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/simulator/RawListener.h"
#include "tools/simulator/SimSettings.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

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
    void SetStaleAnswer(const StaleAnswer& answer);
    // How long a poll is held open when there is nothing to hand out; zero answers at once.
    void SetPollHold(std::chrono::milliseconds hold);
    // Answers every poll at once with this many bytes of one-letter records (0: no flood).
    void SetPollFlood(size_t bytes);
    // A slow engine: attaches and commands are answered only after this long.
    void SetAnswerDelay(std::chrono::milliseconds delay);
    // Queues a record (UTF-8) for the session attached last; false when there is none.
    bool PushEvent(const std::string& record);
    // Ends the session attached last as the engine ends an interface: hands it the record
    // "KAI_CLIENT_DETACH;" and forgets it once that is handed out. False when there is none.
    bool EndSession();
    void OnCommand(CommandHandler handler);

    // Every command request body, exactly as it arrived, accepted or not.
    std::vector<std::string> FormBodies() const;
    // The decoded command of every command answered OK.
    std::vector<std::string> Commands() const;
    int Attaches() const;
    int Detaches() const;
    // Polls received, whatever their answer.
    int Polls() const;
    // Polls being held open right now.
    int HeldPolls() const;

  private:
    // Need listening_ held.
    bool Listen();
    void Unlisten();
    // Serves the port as the failure mode wants: the engine, something else, or nothing.
    void Occupy(SimFailure failure);
    // Answers for a failure mode; true when the request is dealt with.
    bool Fail(std::unique_lock<std::mutex>& lock, httplib::Response& res);
    void AnswerStale(httplib::Response& res) const;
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
    StaleAnswer staleAnswer_;
    std::chrono::milliseconds pollHold_{20000};
    std::chrono::milliseconds answerDelay_{0};
    std::string flood_;  // the answer to every poll while not empty
    uint64_t nextSession_ = 1;
    std::map<std::string, std::deque<std::string>> sessions_;  // id -> records to hand out
    std::string lastSession_;
    std::set<std::string> ending_;  // sessions forgotten once their records are handed out
    std::vector<std::string> bodies_;
    std::vector<std::string> commands_;
    int attaches_ = 0;
    int detaches_ = 0;
    int heldPolls_ = 0;
    int polls_ = 0;
    CommandHandler onCommand_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    std::unique_ptr<RawListener> impostor_;
};
