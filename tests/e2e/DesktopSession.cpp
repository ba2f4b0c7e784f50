/*
 * Runs a private X display out of child processes and drives it from outside with command-line X
 * tools. The constructor must learn the display number from the server's output before anything
 * else can run, because Environment() hands that number to each later process as DISPLAY. Start()
 * keeps long-lived programs in processes_, behind the server, while Run() waits for a short one
 * and returns its output. The window and keyboard helpers are built on Run(), and waiting goes
 * through WaitUntil(). A failed start leaves its text in failure_ rather than throwing.
 */
#include "tests/e2e/DesktopSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include "tests/e2e/RootWindowPicture.h"

// The predicate runs before the clock is read, so it is tried at least once, and a slow predicate
// can overrun the limit.
bool WaitUntil(const std::function<bool()>& predicate, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        // QProcess learns of output and exits through the event loop, so predicates that only look
        // at its state depend on this call. It returns once nothing is pending; the sleep keeps
        // the loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

DesktopSession::DesktopSession(const QSize& screen, Manager manager) {
    // -displayfd 1: Xvfb picks a free display and writes its number to standard output once
    // it accepts clients. It listens only on an abstract socket, which belongs to the test's
    // own network namespace: a socket file in /tmp/.X11-unix would replace the file of the
    // same display number on the machine (a display free in the namespace may be in use
    // outside it). -noreset: the server keeps running when its last client leaves, rather
    // than starting over and turning away whoever connects meanwhile.
    auto xvfb = std::make_unique<QProcess>();
    tree_.Start(
        *xvfb, QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
         QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-nolisten"),
         QStringLiteral("unix"), QStringLiteral("-noreset")});
    // The pointer survives the move, since only ownership changes hands. Storing the server before
    // checking its start keeps it at the front, where ManageWith() reads its errors, and lets the
    // destructor stop it after an early return.
    QProcess* server = xvfb.get();
    processes_.push_back(std::move(xvfb));
    const bool said = server->waitForStarted(kReadyTimeoutMs) &&
                      WaitUntil([server] { return server->canReadLine(); }, kReadyTimeoutMs);
    const QString number = said ? QString::fromLatin1(server->readLine()).trimmed() : QString();
    if (number.isEmpty()) {
        failure_ =
            QStringLiteral("Xvfb did not report its display: %1 %2")
                .arg(server->errorString(), QString::fromLocal8Bit(server->readAllStandardError()));
        return;
    }
    display_ = QStringLiteral(":") + number;
    // A client's view of readiness: xprop reads the root window's properties.
    const bool answers = WaitUntil(
        [this] { return !Run(QStringLiteral("xprop"), {QStringLiteral("-root")}).isEmpty(); },
        kReadyTimeoutMs);
    // Run() returns standard output alone, so an xprop that cannot connect counts as no answer.
    if (!answers) {
        failure_ = QStringLiteral("Xvfb on %1 does not answer a client: %2")
                       .arg(display_, QString::fromLocal8Bit(server->readAllStandardError()));
        return;
    }
    // With Manager::None the session is ready though nothing manages it yet; a later ManageWith()
    // reports by its return value and leaves failure_ alone.
    if (manager == Manager::Openbox) {
        failure_ = ManageWith({QStringLiteral("openbox"), QStringLiteral("--sm-disable")});
    }
}

QString DesktopSession::ManageWith(const QStringList& command, const QProcessEnvironment& extra,
                                   QProcess** started) {
    // A window manager manages the display once it has set the root window's supporting-WM
    // property; if it ends first, waiting longer is of no use.
    QProcess* manager = Start(command.front(), command.mid(1), extra);
    // Set before the wait, so the caller has the process even when managing fails.
    if (started != nullptr) {
        *started = manager;
    }
    QString property;
    WaitUntil(
        [&] {
            property = Run(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            return property.contains(QStringLiteral("window id")) ||
                   manager->state() == QProcess::NotRunning;
        },
        kReadyTimeoutMs);
    // The wait also ends when the manager exits, so the property's text decides, not the result of
    // WaitUntil().
    if (property.contains(QStringLiteral("window id"))) {
        return {};
    }
    return QStringLiteral("%1 did not manage display %2 (xprop: %3; %4; Xvfb: %5)")
        .arg(command.front(), display_, property.trimmed(), Report(manager),
             QString::fromLocal8Bit(processes_.front()->readAllStandardError()));
}

// Stopping in the body comes before any member is destroyed, so the settings folder in config_
// still exists while the programs end.
DesktopSession::~DesktopSession() {
    tree_.StopAll(processes_);
}

void DesktopSession::AddToEnvironment(const QProcessEnvironment& variables) {
    session_.insert(variables);
}

// Later inserts win: `extra` over session_, and session_ over the defaults. A LANG of ja_JP.UTF-8
// in `extra` thus replaces C.UTF-8.
QProcessEnvironment DesktopSession::Environment(const QProcessEnvironment& extra) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    // Either variable, inherited from the machine, could steer a Qt program away from this X
    // display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The program speaks English whatever the machine's language, unless a test asks.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        // These outrank LANG for messages, so the LANG set below would not take effect while one
        // was inherited.
        environment.remove(QLatin1String(variable));
    }
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.path());
    environment.insert(session_);
    environment.insert(extra);
    return environment;
}

QProcess* DesktopSession::Start(const QString& program, const QStringList& arguments,
                                const QProcessEnvironment& extra) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(Environment(extra));
    tree_.Start(*process, program, arguments);
    process->waitForStarted(kReadyTimeoutMs);
    processes_.push_back(std::move(process));
    // The session keeps ownership. The pointer stays valid as the vector grows, and is not null
    // even when the program failed to start.
    return processes_.back().get();
}

void DesktopSession::Stop(QProcess* process) {
    ProcessTree::Stop(process);
}

// Reading drains the output, so a second report shows only what was written since the first.
QString DesktopSession::Report(QProcess* process) {
    if (process == nullptr) {
        return QStringLiteral("(not started)");
    }
    const QString state = process->state() == QProcess::Running
                              ? QStringLiteral("running")
                              : QStringLiteral("ended with status %1").arg(process->exitCode());
    return QStringLiteral("%1 %2: %3")
        .arg(process->program(), state,
             QString::fromLocal8Bit(process->readAllStandardOutput() +
                                    process->readAllStandardError()));
}

QString DesktopSession::Run(const QString& program, const QStringList& arguments, int timeoutMs,
                            const QProcessEnvironment& extra) {
    QProcess process;
    process.setProcessEnvironment(Environment(extra));
    tree_.Start(process, program, arguments);
    // Also false when the program never started. Exit status and standard error are not passed on,
    // so a failure shows only as empty or partial text.
    if (!process.waitForFinished(timeoutMs)) {
        Stop(&process);
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

void DesktopSession::Xdotool(const QStringList& arguments) {
    Run(QStringLiteral("xdotool"), arguments);
}

// Keystrokes go 30 ms apart to whichever window has the focus, so the right one must be active
// first.
void DesktopSession::Type(const QString& text) {
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void DesktopSession::Key(const QString& key) {
    Xdotool({QStringLiteral("key"), key});
}

// xdotool takes the name as a regular expression; anchoring and escaping make the match exact, so
// "Pallorin" does not find "PallorinWindow".
bool DesktopSession::WindowExists(const QString& title) {
    return !Run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"),
                 QStringLiteral("^%1$").arg(QRegularExpression::escape(title))})
                .trimmed()
                .isEmpty();
}

QString DesktopSession::WaitForWindow(const QString& title, int timeoutMs) {
    QString id;
    WaitUntil(
        [&] {
            // The search prints one id per line and the first is kept; no match leaves `id` empty,
            // which is also the result after a timeout.
            id = Run(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--name"),
                      QStringLiteral("^%1$").arg(QRegularExpression::escape(title))})
                     .section(QLatin1Char('\n'), 0, 0)
                     .trimmed();
            return !id.isEmpty();
        },
        timeoutMs);
    return id;
}

QSize DesktopSession::ClientSize(const QString& windowId) {
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId});
    const auto number = [&](const char* label) {
        const QRegularExpression pattern(QStringLiteral("%1:\\s+(\\d+)").arg(QLatin1String(label)));
        // Without a match the captured text is empty and toInt() gives 0, so an unknown window
        // yields 0 by 0.
        return pattern.match(info).captured(1).toInt();
    };
    return QSize(number("Width"), number("Height"));
}

void DesktopSession::SaveScreenshot(const QString& path) {
    Screenshot().save(path);
}

QImage DesktopSession::Screenshot() {
    return RootWindowPicture(display_);
}
