#pragma once
// Long-polls the engine for event records on a worker thread and hands each record, in
// order, to the thread of a receiver object (the GUI thread). The worker touches nothing but
// its own libcurl handles; a close interrupts a poll the engine holds open.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <QString>
#include "engine/CurlLibrary.h"

#include "engine/EngineAddress.h"

class QObject;

class EventPoller {
  public:
    using RecordHandler = std::function<void(const QString& record)>;
    using SessionLostHandler = std::function<void(const std::string& sessionId)>;

    // Both handlers run in `receiver`'s thread; calls still queued when the receiver is
    // destroyed are dropped with it. `lost` hears of a session the engine no longer knows.
    EventPoller(const EngineAddress& address, QObject* receiver, RecordHandler handler,
                SessionLostHandler lost);
    ~EventPoller();
    EventPoller(const EventPoller&) = delete;
    EventPoller& operator=(const EventPoller&) = delete;

    // Polls for this session from now on; the first call starts the worker.
    void Follow(const std::string& sessionId);
    // Ends the worker, interrupting a poll in progress. Safe to call more than once.
    void Stop();

  private:
    struct Turn {
        std::string sessionId;
        uint64_t generation = 0;
    };

    void Run();
    // True when a poll of this turn should end: stopping, or the session changed.
    bool Superseded(uint64_t generation);
    // Waits up to `ms`, returning early when woken by Follow or Stop.
    void Pause(uint64_t generation, long ms);
    void PollOnce(const Turn& turn, long* backoffMs);

    std::string authority_;
    QObject* receiver_;
    RecordHandler handler_;
    SessionLostHandler lost_;
    CURLM* multi_;
    CURL* easy_;
    std::mutex mutex_;
    Turn turn_;
    bool stopping_ = false;
    std::thread worker_;
};
