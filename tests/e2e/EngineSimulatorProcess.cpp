#include "tests/e2e/EngineSimulatorProcess.h"

#include "tests/e2e/DesktopSession.h"

bool WaitForEngineListening(QProcess& engine, QByteArray* said) {
    return WaitUntil(
        [&] { return said->append(engine.readAllStandardError()).contains("engine on"); }, 10000);
}
