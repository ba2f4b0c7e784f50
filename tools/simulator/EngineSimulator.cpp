#include "tools/simulator/EngineSimulator.h"

#include <httplib.h>

#include <csignal>
#include <cstdlib>

#include <QByteArray>

#include "tools/simulator/CommandForm.h"
#include "tools/simulator/DropConnection.h"
#include "tools/simulator/WaitUntilRunning.h"

namespace {

// A held poll or a stalled request keeps its thread until it is answered, so this bounds how many
// can wait while others are still served.
inline constexpr size_t kServerThreads = 16;
inline constexpr time_t kKeepAliveSeconds = 2;
inline constexpr size_t kKeepAliveRequests = 10000;
const char kDetachRecord[] = "KAI_CLIENT_DETACH;";
inline constexpr size_t kHugeHeaderBytes = 300 * 1024;
// An answer that begins as HTTP and breaks after its status line: a header line without a name.
const char kBrokenAnswer[] = "HTTP/1.1 200 OK\r\nthis line is no header\r\n\r\nOK";
// One record of one letter, percent-encoded with its separator: the most records per byte.
const char kFloodRecord[] = "x%01";

void Answer(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, "text/plain");
}

}  // namespace

EngineSimulator::EngineSimulator() = default;

// The listener thread must be joined before its std::thread member goes, or the process
// terminates.
EngineSimulator::~EngineSimulator() {
    Stop();
}

bool EngineSimulator::Start(uint16_t port) {
    // The server writes answers to connections that clients (or Close mode) already closed.
    std::signal(SIGPIPE, SIG_IGN);
    std::lock_guard<std::mutex> lock(listening_);
    Unlisten();
    port_ = port;
    return Listen();
}

void EngineSimulator::Stop() {
    std::lock_guard<std::mutex> lock(listening_);
    Unlisten();
    impostor_.reset();
}

// The caller holds listening_. Binding comes before the thread starts, so a taken port is reported
// here; with port 0 the number the system chose is kept in port_ for a later reopening.
bool EngineSimulator::Listen() {
    auto server = std::make_unique<httplib::Server>();
    server->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
    server->set_keep_alive_timeout(kKeepAliveSeconds);
    server->set_keep_alive_max_count(kKeepAliveRequests);
    // The answer's headers and body go out in two writes; without this, Nagle's algorithm
    // holds the body until the client's delayed ACK, and every line waits for it.
    server->set_tcp_nodelay(true);
    server->Post("/connector/attach",
                 [this](const httplib::Request&, httplib::Response& res) { HandleAttach(res); });
    server->Post("/connector/command", [this](const httplib::Request& req, httplib::Response& res) {
        HandleCommand(req, res);
    });
    server->Post("/connector/poll", [this](const httplib::Request& req, httplib::Response& res) {
        HandlePoll(req, res);
    });
    server->Post("/connector/detach", [this](const httplib::Request& req, httplib::Response& res) {
        HandleDetach(req, res);
    });
    int bound = port_;
    if (port_ == 0) {
        bound = server->bind_to_any_port("127.0.0.1");
    } else if (!server->bind_to_port("127.0.0.1", port_)) {
        bound = -1;
    }
    if (bound <= 0) {
        return false;
    }
    {
        // open_ is set before the first request is served: with it false, polls would be answered
        // without being held.
        std::lock_guard<std::mutex> lock(mutex_);
        port_ = static_cast<uint16_t>(bound);
        open_ = true;
    }
    server_ = std::move(server);
    listener_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    if (!WaitUntilRunning(*server_)) {
        Unlisten();
        return false;
    }
    return true;
}

// The order matters: the join waits for the server's threads, so waiting requests must first see
// open_ false and be woken, or a stalled one would block it for good. mutex_ is released before
// that because the handlers need it to finish.
void EngineSimulator::Unlisten() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
    }
    changed_.notify_all();  // lets held polls and stalled requests go
    if (server_) {
        server_->stop();
        listener_.join();
        server_.reset();
    }
}

uint16_t EngineSimulator::Port() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return port_;
}

void EngineSimulator::SetFailure(SimFailure failure) {
    std::lock_guard<std::mutex> listening(listening_);
    SimFailure before;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        before = failure_;
        failure_ = failure;
        if (failure == SimFailure::Forget) {
            sessions_.clear();
        }
    }
    changed_.notify_all();
    if (failure != before) {
        Occupy(failure);
    }
}

// Makes the port match the mode: Refuse leaves it closed, Banner and NeverAccept give it to a raw
// listener, the others to the HTTP server. Whatever holds the port lets go before the next one
// binds it. From Banner to Error, serving is false and serve is true, so Listen takes the same
// port again.
void EngineSimulator::Occupy(SimFailure failure) {
    const bool serving = server_ != nullptr;
    impostor_.reset();
    const bool serve = failure != SimFailure::Refuse && failure != SimFailure::Banner &&
                       failure != SimFailure::NeverAccept;
    if (serving && !serve) {
        Unlisten();
    }
    if (failure == SimFailure::Banner || failure == SimFailure::NeverAccept) {
        impostor_ = std::make_unique<RawListener>();
        impostor_->Start(Port(), failure == SimFailure::Banner ? RawListener::Kind::Banner
                                                               : RawListener::Kind::NeverAccept);
    } else if (!serving && serve) {
        Listen();
    }
}

void EngineSimulator::ForgetSessions() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sessions_.clear();
    }
    changed_.notify_all();
}

// Whole records only: at 4 characters a record, a size of 10 gives two records, 8 bytes. A size
// under 4 leaves the text empty, which turns the flood off.
void EngineSimulator::SetPollFlood(size_t bytes) {
    std::string flood;
    for (size_t i = 0; i + sizeof kFloodRecord - 1 <= bytes; i += sizeof kFloodRecord - 1) {
        flood += kFloodRecord;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        flood_ = std::move(flood);
    }
    changed_.notify_all();
}

void EngineSimulator::SetAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(mutex_);
    answerDelay_ = delay;
}

// Used by attach and command, not by poll or detach. The sleep is outside the lock so that other
// requests go on; closing the port does not cut it short.
void EngineSimulator::Delay() {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::chrono::milliseconds delay = answerDelay_;
    lock.unlock();
    std::this_thread::sleep_for(delay);
}

void EngineSimulator::SetStaleAnswer(const StaleAnswer& answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    staleAnswer_ = answer;
}

void EngineSimulator::SetPollHold(std::chrono::milliseconds hold) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pollHold_ = hold;
    }
    changed_.notify_all();
}

// Goes to the session attached last; false when that one is no longer known or none was attached.
// True means queued, not yet collected by a poll.
bool EngineSimulator::PushEvent(const std::string& record) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto session = sessions_.find(lastSession_);
        if (session == sessions_.end()) {
            return false;
        }
        session->second.push_back(record);
    }
    changed_.notify_all();
    return true;
}

// The session must stay known until a poll has taken the detach record; erased here, that poll
// would get the stale answer instead. ending_ tells HandlePoll to erase it afterwards.
bool EngineSimulator::EndSession() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto session = sessions_.find(lastSession_);
        if (session == sessions_.end()) {
            return false;
        }
        session->second.push_back(kDetachRecord);
        ending_.insert(lastSession_);
    }
    changed_.notify_all();
    return true;
}

void EngineSimulator::OnCommand(CommandHandler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    onCommand_ = std::move(handler);
}

// Holds refused and failed requests too, while Commands has only the accepted ones.
std::vector<std::string> EngineSimulator::FormBodies() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bodies_;
}

std::vector<std::string> EngineSimulator::Commands() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
}

int EngineSimulator::Attaches() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return attaches_;
}

int EngineSimulator::Detaches() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return detaches_;
}

int EngineSimulator::Polls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return polls_;
}

int EngineSimulator::HeldPolls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return heldPolls_;
}

// True means res is filled in and the handler must return. The caller's lock is passed because the
// wait has to release it; a stalled request gets 503 once the mode changes or the port closes.
bool EngineSimulator::Fail(std::unique_lock<std::mutex>& lock, httplib::Response& res) {
    if (failure_ == SimFailure::Stall) {
        changed_.wait(lock, [this] { return !open_ || failure_ != SimFailure::Stall; });
        Answer(res, 503, "STALLED");
        return true;
    }
    if (failure_ == SimFailure::Error) {
        Answer(res, 500, "INTERNAL_ERROR");
        return true;
    }
    return false;
}

void EngineSimulator::AnswerStale(httplib::Response& res) const {
    Answer(res, staleAnswer_.status, staleAnswer_.body);
}

void EngineSimulator::HandleAttach(httplib::Response& res) {
    Delay();
    std::unique_lock<std::mutex> lock(mutex_);
    if (Fail(lock, res)) {
        return;
    }
    if (failure_ == SimFailure::AttachStall) {
        changed_.wait(lock, [this] { return !open_ || failure_ != SimFailure::AttachStall; });
        Answer(res, 503, "STALLED");
        return;
    }
    if (failure_ == SimFailure::AttachError) {
        Answer(res, 500, "INTERNAL_ERROR");
        return;
    }
    ++attaches_;
    const std::string id = std::to_string(nextSession_++);
    // In Forget mode the client gets an id that is not known here, so a later command with it
    // meets the stale answer.
    if (failure_ != SimFailure::Forget) {
        sessions_[id];
        lastSession_ = id;
    }
    if (failure_ == SimFailure::HugeHeader) {
        res.set_header("X-Padding", std::string(kHugeHeaderBytes, 'x'));
    }
    Answer(res, 200, id);
}

void EngineSimulator::HandleCommand(const httplib::Request& req, httplib::Response& res) {
    Delay();
    std::unique_lock<std::mutex> lock(mutex_);
    bodies_.push_back(req.body);
    if (Fail(lock, res)) {
        return;
    }
    const std::optional<CommandForm> form = ParseCommandForm(req.body);
    if (!form) {
        Answer(res, 400, "BAD_FORM");
        return;
    }
    if (sessions_.count(form->sessionId) == 0) {
        AnswerStale(res);
        return;
    }
    if (failure_ == SimFailure::Reject) {
        Answer(res, 200, "REJECTED");
        return;
    }
    commands_.push_back(form->command);
    // Copied so that the handler runs without mutex_: one that calls PushEvent would otherwise
    // lock it twice and hang. The handler must not stop the simulator, since Stop waits for this
    // very thread.
    const CommandHandler handler = onCommand_;
    const bool close = failure_ == SimFailure::Close;
    const bool broken = failure_ == SimFailure::BrokenAnswer;
    const bool hugeHeader = failure_ == SimFailure::HugeHeader;
    lock.unlock();
    if (handler) {
        handler(form->command);
    }
    // By now the command is recorded and its handler has run, so the client loses the answer to a
    // command that did arrive.
    if (close || broken) {  // the answer below goes nowhere
        DropConnection(req.local_port, req.remote_port, broken ? kBrokenAnswer : "");
    }
    if (hugeHeader) {
        res.set_header("X-Padding", std::string(kHugeHeaderBytes, 'x'));
    }
    Answer(res, 200, "OK");
}

void EngineSimulator::HandlePoll(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++polls_;
    if (Fail(lock, res)) {
        return;
    }
    const std::string id = req.get_param_value("sessionid");
    const auto known = [this, &id] { return sessions_.count(id) != 0; };
    if (!known()) {
        AnswerStale(res);
        return;
    }
    // The hold is read again on every wake-up, so a change applies to polls already held.
    const auto since = std::chrono::steady_clock::now();
    // known() has to come before sessions_[id], which would create a forgotten session anew. If a
    // hold of 2000 ms is cut to 500 when 700 have passed, the last test is true on that wake-up
    // and the poll is answered at once.
    const auto answerNow = [&] {
        return !open_ || !known() || !sessions_[id].empty() || !flood_.empty() ||
               failure_ == SimFailure::Close ||
               std::chrono::steady_clock::now() >= since + pollHold_;
    };
    ++heldPolls_;
    while (!answerNow()) {
        changed_.wait_until(lock, since + pollHold_);
    }
    --heldPolls_;
    if (failure_ == SimFailure::Close) {  // the records stay for a later poll
        lock.unlock();
        DropConnection(req.local_port, req.remote_port);
        return;
    }
    if (!known()) {
        AnswerStale(res);
        return;
    }
    // The flood is encoded already; queued records wait until it is turned off.
    if (!flood_.empty()) {
        Answer(res, 200, flood_);
        return;
    }
    // Each record ends in 0x01 before encoding: a and b make a%01b%01. When the hold ran out with
    // nothing queued, the body is empty.
    QByteArray records;
    for (const std::string& record : sessions_[id]) {
        records += QByteArray::fromStdString(record) + '\x01';
    }
    sessions_[id].clear();
    // The detach record is in this answer, so the session ends here and a further poll gets the
    // stale answer.
    if (ending_.erase(id) != 0) {
        sessions_.erase(id);
    }
    Answer(res, 200, records.toPercentEncoding().toStdString());
}

void EngineSimulator::HandleDetach(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (Fail(lock, res)) {
        return;
    }
    ++detaches_;
    // An unknown id erases nothing and is answered OK as well.
    sessions_.erase(req.get_param_value("sessionid"));
    Answer(res, 200, "OK");
}
