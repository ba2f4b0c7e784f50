#include "engine/EventPoller.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QMetaObject>
#include <QObject>
#include <QStringList>

#include "engine/EngineTransfer.h"
#include "engine/EventRecords.h"

namespace {

// The least time from the start of one poll to the start of the next.
inline constexpr std::chrono::milliseconds kPollSpacing{1000};
// After each poll in a row that got no answer, the pause doubles up to this.
inline constexpr std::chrono::milliseconds kLongestPause{30000};
// The most one poll answer may hold. An answer beyond it is dropped unread, as no answer: the
// engine's records are chat lines and states of a few hundred bytes each, handed out every
// second.
inline constexpr size_t kMaxPollAnswerBytes = 64 * 1024;
// Records are taken in at no more than this many answer bytes a second on average: after a
// larger answer the next poll waits longer, so whatever the engine sends costs the program
// about as little as the polls themselves. Records are never dropped for it; the engine
// keeps them until the next poll.
inline constexpr size_t kAnswerBytesPerSecond = 4 * 1024;

// The least time from the start of a poll that got this answer to the start of the next.
std::chrono::milliseconds SpacingAfter(size_t answerBytes) {
    return std::max(kPollSpacing,
                    std::chrono::milliseconds(answerBytes * 1000 / kAnswerBytesPerSecond));
}

// How long one wait for network activity lasts before the stop flag is looked at again.
// Follow and Stop wake the wait (libcurl keeps a wake-up for the next wait when none is in
// progress), so this only bounds a wait whose wake-up could not be sent; waking more often
// than this costs an idle window more than its polls do.
inline constexpr int kWaitSliceMs = 5000;

}  // namespace

EventPoller::EventPoller(const EngineAddress& address, QObject* receiver, RecordHandler handler,
                         SessionEndedHandler ended)
    : authority_(EngineAuthority(address)),
      receiver_(receiver),
      handler_(std::move(handler)),
      ended_(std::move(ended)),
      multi_((Curl().multi_init())) {}

// The worker's easy handle leaves the multi handle after each poll, so it may outlive it.
EventPoller::~EventPoller() {
    Stop();
    Curl().multi_cleanup(multi_);
}

void EventPoller::Follow(const std::string& sessionId) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ || !multi_) {
            return;
        }
        turn_.sessionId = sessionId;
        ++turn_.generation;
        if (!worker_.joinable() && !sessionId.empty()) {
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

void EventPoller::Pause(uint64_t generation, Clock::time_point until) {
    while (!Superseded(generation)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) {
            return;
        }
        Curl().multi_poll(multi_, nullptr, 0,
                          static_cast<int>(std::min<long>(left.count(), kWaitSliceMs)), nullptr);
    }
}

void EventPoller::Run() {
    Clock::time_point lastStart = Clock::now() - kPollSpacing;
    Clock::time_point nextPoll = Clock::now();
    std::chrono::milliseconds pause = kPollSpacing;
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
            // A new session is polled promptly, whatever became of the last one.
            lastGeneration = turn.generation;
            pause = kPollSpacing;
            nextPoll = lastStart + kPollSpacing;
        }
        if (turn.sessionId.empty()) {  // nothing to poll until Follow or Stop wakes us
            Pause(turn.generation, Clock::time_point::max());
            continue;
        }
        Pause(turn.generation, nextPoll);
        if (Superseded(turn.generation)) {
            continue;
        }
        lastStart = Clock::now();
        const Poll poll = PollOnce(turn);
        switch (poll.fate) {
            case PollFate::Answered:
                pause = kPollSpacing;
                nextPoll = lastStart + SpacingAfter(poll.answerBytes);
                break;
            case PollFate::Failed:
                nextPoll = Clock::now() + pause;
                pause = std::min(pause * 2, kLongestPause);
                break;
            case PollFate::SessionOver:
                EndTurn(turn);
                QMetaObject::invokeMethod(
                    receiver_, [ended = ended_, id = turn.sessionId] { ended(id); },
                    Qt::QueuedConnection);
                break;
        }
    }
}

// Records are handed on only for the session they came from; a poll abandoned because the
// session changed or the control closes hands on nothing.
EventPoller::Poll EventPoller::PollOnce(const Turn& turn) {
    CURL* easy = handle_.Get();
    if (!easy) {
        return {PollFate::Failed, 0};
    }
    EngineTransfer transfer;
    PrepareEngineTransfer(easy, transfer, authority_, "/connector/poll?sessionid=" + turn.sessionId,
                          std::string(), kEnginePollTimeoutMs, kMaxPollAnswerBytes);
    Curl().multi_add_handle(multi_, easy);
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
    Curl().multi_remove_handle(multi_, easy);
    if (!done) {
        handle_.Finished(false);
        return {};  // superseded: the loop takes the next turn
    }
    const EngineHttpResult result = FinishEngineTransfer(easy, *done, transfer);
    handle_.Finished(*done == CURLE_OK);
    Poll poll{JudgePollAnswer(result), result.body.size()};
    if (poll.fate != PollFate::Answered) {
        return poll;
    }
    QStringList records = DecodeEventRecords(result.body);
    // Nothing after a record that ends the session belongs to it.
    const auto ending = std::find_if(records.begin(), records.end(), EndsSession);
    if (ending != records.end()) {
        records.erase(ending + 1, records.end());
        poll.fate = PollFate::SessionOver;
    }
    if (!records.isEmpty()) {
        QMetaObject::invokeMethod(
            receiver_, [handler = handler_, records = std::move(records)] { handler(records); },
            Qt::QueuedConnection);
    }
    return poll;
}

void EventPoller::EndTurn(const Turn& turn) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (turn_.generation == turn.generation) {
        turn_.sessionId.clear();
    }
}
