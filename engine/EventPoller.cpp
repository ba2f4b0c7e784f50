#include "engine/EventPoller.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include <QMetaObject>
#include <QObject>
#include <QStringList>

#include "engine/EngineSession.h"
#include "engine/EngineTransfer.h"
#include "engine/EventRecords.h"

namespace {

inline constexpr long kFirstBackoffMs = 1000;
inline constexpr long kLastBackoffMs = 30000;
// How long one wait for network activity lasts before the stop flag is looked at again;
// a wake-up ends it sooner.
inline constexpr int kWaitSliceMs = 500;

}  // namespace

EventPoller::EventPoller(const EngineAddress& address, QObject* receiver, RecordHandler handler,
                         SessionLostHandler lost)
    : authority_(EngineAuthority(address)),
      receiver_(receiver),
      handler_(std::move(handler)),
      lost_(std::move(lost)),
      multi_((Curl().multi_init())),
      easy_(Curl().easy_init()) {}

EventPoller::~EventPoller() {
    Stop();
    Curl().easy_cleanup(easy_);
    Curl().multi_cleanup(multi_);
}

void EventPoller::Follow(const std::string& sessionId) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ || !multi_ || !easy_) {
            return;
        }
        turn_.sessionId = sessionId;
        ++turn_.generation;
        if (!worker_.joinable()) {
            worker_ = std::thread(&EventPoller::Run, this);
        }
    }
    Curl().multi_wakeup(multi_);
}

void EventPoller::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (multi_) {
        Curl().multi_wakeup(multi_);
    }
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool EventPoller::Superseded(uint64_t generation) {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_ || turn_.generation != generation;
}

void EventPoller::Pause(uint64_t generation, long ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!Superseded(generation)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return;
        }
        Curl().multi_poll(multi_, nullptr, 0,
                          static_cast<int>(std::min<long>(left.count(), kWaitSliceMs)), nullptr);
    }
}

void EventPoller::Run() {
    long backoffMs = kFirstBackoffMs;
    uint64_t lastGeneration = 0;
    for (;;) {
        Turn turn;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                return;
            }
            turn = turn_;
        }
        if (turn.generation != lastGeneration) {
            backoffMs = kFirstBackoffMs;  // a new session deserves a prompt first poll
            lastGeneration = turn.generation;
        }
        PollOnce(turn, &backoffMs);
    }
}

void EventPoller::PollOnce(const Turn& turn, long* backoffMs) {
    EngineTransfer transfer;
    PrepareEngineTransfer(easy_, transfer, authority_,
                          "/connector/poll?sessionid=" + turn.sessionId, std::string(),
                          kEnginePollTimeoutMs);
    Curl().multi_add_handle(multi_, easy_);
    std::optional<CURLcode> done;
    while (!done && !Superseded(turn.generation)) {
        int running = 0;
        Curl().multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* message = Curl().multi_info_read(multi_, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                done = message->data.result;
            }
        }
        if (!done) {
            Curl().multi_poll(multi_, nullptr, 0, kWaitSliceMs, nullptr);
        }
    }
    Curl().multi_remove_handle(multi_, easy_);
    if (!done) {
        return;
    }
    const EngineHttpResult result = FinishEngineTransfer(easy_, *done, transfer);
    if (result.error == EngineHttpError::Timeout) {
        *backoffMs = kFirstBackoffMs;  // the engine held the poll longer than we wait: poll on
        return;
    }
    if (MeansSessionUnknown(result)) {
        // The send path attaches again and Follow() ends the pause with the new session.
        QMetaObject::invokeMethod(
            receiver_, [lost = lost_, id = turn.sessionId] { lost(id); }, Qt::QueuedConnection);
    }
    if (result.error != EngineHttpError::None || result.status != 200) {
        Pause(turn.generation, *backoffMs);
        *backoffMs = std::min(*backoffMs * 2, kLastBackoffMs);
        return;
    }
    *backoffMs = kFirstBackoffMs;
    for (const QString& record : DecodeEventRecords(result.body)) {
        QMetaObject::invokeMethod(
            receiver_, [handler = handler_, record] { handler(record); }, Qt::QueuedConnection);
    }
}
