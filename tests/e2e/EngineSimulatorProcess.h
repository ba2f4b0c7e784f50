#pragma once
// The engine simulator as a separate process on the program's engine port, 127.0.0.1:34522.

#include <QByteArray>
#include <QProcess>
#include <QString>

class DesktopSession;

// Waits until the simulator says on standard error that it listens; what it said goes to
// `said`. False when it has not within kReadyTimeoutMs.
bool WaitForEngineListening(QProcess& engine, QByteArray* said);

class EngineSimulatorProcess {
  public:
    // Starts `simulator` through `desktop`, which stops it at the latest when it ends. False
    // when it does not listen within kReadyTimeoutMs; Status() then says why.
    bool Start(DesktopSession& desktop, const QString& simulator);
    void Stop();

    // Waits up to kReadyTimeoutMs until the engine has printed `line` as a chat line it
    // received.
    bool Received(const QString& line);
    // Every chat line it printed so far, one a line.
    const QByteArray& Output() const { return output_; }
    const QByteArray& Status() const { return status_; }

  private:
    QProcess* process_ = nullptr;
    QByteArray output_;
    QByteArray status_;
};
