#include "tests/e2e/EngineSimulatorProcess.h"

#include "engine/EnginePort.h"
#include "tests/e2e/DesktopSession.h"

bool WaitForEngineListening(QProcess& engine, QByteArray* said) {
    return WaitUntil(
        [&] { return said->append(engine.readAllStandardError()).contains("engine on"); },
        kReadyTimeoutMs);
}

bool EngineSimulatorProcess::Start(DesktopSession& desktop, const QString& simulator) {
    status_.clear();
    process_ =
        desktop.Start(simulator, {QStringLiteral("--port"), QString::number(kDefaultEnginePort)});
    return WaitForEngineListening(*process_, &status_);
}

void EngineSimulatorProcess::Stop() {
    if (process_) {
        output_.append(process_->readAllStandardOutput());
        DesktopSession::Stop(process_);
    }
}

bool EngineSimulatorProcess::Received(const QString& line) {
    const QByteArray expected = line.toUtf8() + "\n";
    return WaitUntil(
        [&] {
            output_.append(process_->readAllStandardOutput());
            return output_.contains(expected);
        },
        kReadyTimeoutMs);
}
