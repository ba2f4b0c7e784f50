#pragma once
// A private X display for the real program: Xvfb (on a display number it picks itself) with
// a window manager (openbox, or one the caller starts), plus helpers to start programs on it,
// type with xdotool and take screenshots. Every process is started here and stopped by its
// process id, and so is whatever it left running (see ProcessTree).

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/e2e/ProcessTree.h"

// How long a start (a server, the window manager, a program and its window) or an awaited
// outcome may take on a busy machine before a test gives up. Generous: only a fault takes
// that long, and waits end as soon as what they wait for holds.
inline constexpr int kReadyTimeoutMs = 60000;

class DesktopSession {
  public:
    enum class Manager { Openbox, None };

    // Starts Xvfb with a screen of `screen` pixels and, unless told otherwise, openbox, and
    // waits until they are ready; check Ready().
    explicit DesktopSession(const QSize& screen = QSize(1024, 600),
                            Manager manager = Manager::Openbox);
    ~DesktopSession();

    bool Ready() const { return failure_.isEmpty(); }
    // Empty once the display is managed; otherwise what did not start, with its output.
    const QString& Failure() const { return failure_; }

    // The display's name (":N").
    const QString& Display() const { return display_; }

    // Starts `command` as this display's window manager (in `*started`, when given) and waits
    // until it manages the display (it has set the root window's supporting-WM property).
    // Empty once it does; otherwise what went wrong, with its output.
    QString ManageWith(const QStringList& command, const QProcessEnvironment& extra = {},
                       QProcess** started = nullptr);

    // Variables every program started or run here from now on gets (a session bus, say).
    void AddToEnvironment(const QProcessEnvironment& variables);

    // Starts a program on this display, with `extra` over the inherited environment; it is
    // stopped when the session ends.
    QProcess* Start(const QString& program, const QStringList& arguments = {},
                    const QProcessEnvironment& extra = {});
    // Stops a program started here, by its process id.
    static void Stop(QProcess* process);
    // Whether a program started here still runs, and what it wrote so far: for failure
    // messages.
    static QString Report(QProcess* process);

    // Runs a short command (xdotool, xwininfo, xprop) on this display; its standard output.
    QString Run(const QString& program, const QStringList& arguments,
                int timeoutMs = kReadyTimeoutMs, const QProcessEnvironment& extra = {});

    // xdotool on this display: any command, typing text, pressing keys ("Return", "alt+F4").
    void Xdotool(const QStringList& arguments);
    void Type(const QString& text);
    void Key(const QString& key);

    // The id of the first window whose title is exactly `title`, waiting up to `timeoutMs`.
    QString WaitForWindow(const QString& title, int timeoutMs = kReadyTimeoutMs);
    bool WindowExists(const QString& title);
    // Outer size as the window manager framed it, and the client size.
    QSize ClientSize(const QString& windowId);

    void SaveScreenshot(const QString& path);
    // The whole screen as it shows now; a null image when it could not be read.
    QImage Screenshot();

  private:
    QProcessEnvironment Environment(const QProcessEnvironment& extra) const;

    QString display_;
    QString failure_;
    QProcessEnvironment session_;
    // The programs' settings folder: empty, so a player's own settings on this machine never
    // reach a test.
    QTemporaryDir config_;
    ProcessTree tree_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

// Waits until `predicate` holds, running the event loop, for at most `timeoutMs`.
bool WaitUntil(const std::function<bool()>& predicate, int timeoutMs);
