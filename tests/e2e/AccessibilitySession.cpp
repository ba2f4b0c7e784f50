/*
 * Brings up the display, then the runtime folder, then the bus, and stops at the first failure, so
 * bus_ is null after an early one and Failure() must be checked before Snapshot().
 */
#include "tests/e2e/AccessibilitySession.h"

AccessibilitySession::AccessibilitySession() {
    if (!desktop_.Ready()) {
        failure_ = desktop_.Failure();
        return;
    }
    if (!runtime_.isValid()) {
        failure_ = QStringLiteral("could not make a temporary runtime folder");
        return;
    }
    bus_ = std::make_unique<SessionBus>(desktop_, runtime_.path(), SessionBus::Accessibility::On);
    failure_ = bus_->Failure();
}

QProcess* AccessibilitySession::Start(const QString& program, const QProcessEnvironment& extra) {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // Inserted last, so that the caller's values win.
    environment.insert(extra);
    return desktop_.Start(program, {}, environment);
}
