/*
 * Runs the simulator as a child process and follows it through its text: standard error shows when
 * it listens, standard output carries the chat lines. Both arrive in pieces, so each wait appends
 * to a buffer and searches the whole of it.
 */
#include "tests/e2e/EngineSimulatorProcess.h"

#include "engine/EnginePort.h"
#include "tests/e2e/DesktopSession.h"
#include "tests/support/PrivateNetworkMark.h"

bool EngineSimulatorProcess::Start(const QString& simulator, Chat chat) {
    status_.clear();
    if (!RunsInPrivateNetwork("the engine simulator")) {
        status_ = "not started outside a network namespace of the test's own";
        return false;
    }
    running_ = process_.Start(
        simulator, {QStringLiteral("--port"), QString::number(kDefaultEnginePort)},
        chat == Chat::Kept ? SpawnedProcess::Output::Piped : SpawnedProcess::Output::Discarded);
    if (!running_) {
        status_ = "could not start " + simulator.toLocal8Bit();
        return false;
    }
    // The simulator says on standard error when it listens.
    return WaitUntil([&] { return status_.append(process_.ReadErrors()).contains("engine on"); },
                     kReadyTimeoutMs);
}

void EngineSimulatorProcess::Stop() {
    if (running_) {
        // Read before the process is stopped, so that lines already printed stay available from
        // Output().
        output_.append(process_.ReadOutput());
        process_.Stop();
        running_ = false;
    }
}

bool EngineSimulatorProcess::Received(const QString& line, int timeoutMs) {
    // The newline ties the match to a line's end: "ab" is not found in "abc\n".
    const QByteArray expected = line.toUtf8() + "\n";
    return WaitUntil(
        [&] {
            output_.append(process_.ReadOutput());
            return output_.contains(expected);
        },
        timeoutMs);
}
