#pragma once
// The engine simulator as a separate process on the program's engine port, 127.0.0.1:34522,
// started so that ThreadSanitizer can follow it (see SpawnedProcess).

#include <QByteArray>
#include <QString>

#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/SpawnedProcess.h"

class EngineSimulatorProcess {
  public:
    // Whether the chat lines the engine prints are kept for Received and Output.
    enum class Chat { Kept, Discarded };

    // Starts `simulator`; it is stopped at the latest when this object ends. False when it
    // does not listen within kReadyTimeoutMs; Status() then says why.
    bool Start(const QString& simulator, Chat chat = Chat::Kept);
    void Stop();

    // Waits up to `timeoutMs` until the engine has printed `line` as a chat line it received.
    bool Received(const QString& line, int timeoutMs = kReadyTimeoutMs);
    // Every chat line it printed so far, one a line.
    const QByteArray& Output() const { return output_; }
    const QByteArray& Status() const { return status_; }

  private:
    SpawnedProcess process_;
    bool running_ = false;
    QByteArray output_;
    QByteArray status_;
};
