#pragma once
// The desktops players run, from Debian's own packages, each on a private X display (Xvfb)
// that shows it: GNOME's mutter as a nested Wayland compositor with its Xwayland, or as the
// X11 window manager; KDE's KWin as a Wayland compositor (its X11 windowed back end, with
// Xwayland), or kwin_x11 as the window manager. Each runs on a session bus of its own, with
// the accessibility bus, in a home and runtime folder of its own. Input typed with xdotool on
// the Xvfb reaches the desktop as a player's keys and clicks; screenshots of the Xvfb show
// what the desktop draws. Every process is stopped by its process id when the desktop ends,
// the services the bus started on its own included.

#include <memory>

#include <QImage>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/SessionBus.h"

enum class Desktop { GnomeWayland, GnomeX11, KdeWayland, KdeX11 };

class PlayerDesktop {
  public:
    explicit PlayerDesktop(Desktop desktop);  // starts it; check Unavailable() and Failure()

    // Non-empty when the desktop cannot run on this machine, for a reason outside the
    // program (its package is missing): what is missing.
    const QString& Unavailable() const { return unavailable_; }
    // Non-empty when it was there but did not start: what did not, with its output.
    const QString& Failure() const { return failure_; }

    // The Xvfb that shows the desktop, for xdotool and screenshots.
    DesktopSession& Screen() { return screen_; }
    SessionBus& Bus() { return *bus_; }
    // The screen before any program showed a window, the pointer at its resting place.
    const QImage& Empty() const { return empty_; }
    // Moves the pointer to its resting place, the screen's bottom right corner.
    void RestPointer();
    QPoint RestingPointer() const;
    // Where the pointer goes to see that a nested mutter draws it, before the empty picture.
    // mutter 43 may leave it drawn there when it moves on, until it repaints the whole screen.
    QPoint ProbedPointer() const;

    // Starts `program` as the desktop's session starts a program: its display variables (on a
    // Wayland desktop both WAYLAND_DISPLAY and the Xwayland's DISPLAY), XDG_SESSION_TYPE,
    // XDG_CURRENT_DESKTOP and the rest of what the desktop's login sets, no QT_QPA_PLATFORM;
    // `extra` over that.
    QProcess* StartProgram(const QString& program, const QProcessEnvironment& extra);

    // Runs an X client (xdotool, xprop) on the X display the desktop gives its programs: the
    // Xvfb on X11, the Xwayland on Wayland. Its standard output.
    QString RunOnProgramsXDisplay(const QString& program, const QStringList& arguments);

    // The key with which the desktop minimises the active window, in xdotool's words.
    QString MinimiseKey() const;
    // KWin's major version on a KDE desktop (as it says on the bus); 0 on GNOME.
    int KWinVersion() const { return kwinVersion_; }

    // What the compositor wrote so far, for failure messages.
    QString Log();

  private:
    static constexpr QSize kScreen{1024, 700};
    // The compositor's Wayland socket, in the desktop's own runtime folder.
    static inline const QString kSocket = QStringLiteral("pallorin-wl");

    bool MakeHome();
    void StartGnomeWayland();
    void StartKdeWayland();
    void StartX11(const QStringList& manager);
    // Waits until the compositor answers on its Wayland socket; false (and Failure()) if not.
    bool WaitForWaylandSocket();
    bool StartKdeShortcutService();
    bool WaitForKdeShortcuts();
    void AddKdeSessionVariables();
    bool WaitForNestedPointer();
    void TakeEmptyPicture(const QImage& bare);

    Desktop desktop_;
    QTemporaryDir home_;  // declared before the screen, so removed after its processes stopped
    DesktopSession screen_;
    std::unique_ptr<SessionBus> bus_;
    QProcessEnvironment program_;  // what the session gives its programs
    QProcess* compositor_ = nullptr;
    QString log_;
    QImage empty_;
    int kwinVersion_ = 0;
    QString unavailable_;
    QString failure_;
};
