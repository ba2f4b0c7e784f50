#pragma once
// Long-polls the engine for event records on a worker thread and hands the records of each
// answer, in order and in one call, to the thread of a receiver object (the GUI thread). The
// worker touches nothing but its own libcurl handles; a close interrupts a poll the engine
// holds open. At most one poll is in flight, and polls start at most once a second however
// fast the engine answers, less often after large answers, so that an engine flooding the
// program with records costs it little (bench/README.md has the figures).

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <QString>
#include <QStringList>

#include "engine/CurlLibrary.h"
#include "engine/EngineAddress.h"
#include "engine/EngineAnswers.h"
#include "engine/EngineHandle.h"

class QObject;

class EventPoller {
  public:
    using RecordHandler = std::function<void(const QStringList& records)>;
    using SessionEndedHandler = std::function<void(const std::string& sessionId)>;

    // Both handlers run in `receiver`'s thread; calls still queued when the receiver is
    // destroyed are dropped with it. `ended` hears of a session the engine no longer serves;
    // polling has stopped by then and starts again with the next Follow.
    EventPoller(const EngineAddress& address, QObject* receiver, RecordHandler handler,
                SessionEndedHandler ended);
    ~EventPoller();
    EventPoller(const EventPoller&) = delete;
    EventPoller& operator=(const EventPoller&) = delete;

    // Polls for this session from now on, or for none when it is empty; the first session
    // starts the worker.
    void Follow(const std::string& sessionId);
    // Ends the worker, interrupting a poll in progress. Safe to call more than once.
    void Stop();

  private:
    using Clock = std::chrono::steady_clock;

    struct Turn {
        std::string sessionId;
        uint64_t generation = 0;
    };

    struct Poll {
        PollFate fate = PollFate::Answered;
        size_t answerBytes = 0;
    };

    void Run();
    // True when a poll or pause of this turn should end: stopping, or the session changed.
    bool Superseded(uint64_t generation);
    // Waits until `until`, returning early when woken by Follow or Stop.
    void Pause(uint64_t generation, Clock::time_point until);
    Poll PollOnce(const Turn& turn);
    // Stops polling the session of this turn, unless Follow has moved on already.
    void EndTurn(const Turn& turn);

    std::string authority_;
    QObject* receiver_;
    RecordHandler handler_;
    SessionEndedHandler ended_;
    CURLM* multi_;
    EngineHandle handle_;  // the worker's alone
    std::mutex mutex_;
    Turn turn_;
    bool stopping_ = false;
    std::thread worker_;
};
