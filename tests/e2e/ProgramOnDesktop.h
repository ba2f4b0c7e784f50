#pragma once
// The real program on one of the desktops players run (PlayerDesktop), seen as a player sees
// it (screenshots of the desktop) and as a screen reader reads it (the accessibility bus):
// which window holds the keyboard, the message box's line, the windows' sizes, and where on
// the screen the window and its error box are. On Wayland a program cannot tell where its
// windows are, so their places come from the screenshots; their sizes and the places of
// controls inside them come from the program.

#include <optional>

#include <QImage>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include "tests/e2e/PlayerDesktop.h"

inline const QString kMainTitle = QStringLiteral("Pallorin");
// The application's title: the error box's title, and the program's name to a screen reader.
inline const QString kBoxTitle = QStringLiteral("PallorinWindow");

class ProgramOnDesktop {
  public:
    explicit ProgramOnDesktop(PlayerDesktop& desktop) : desktop_(desktop) {}
    ProgramOnDesktop(const ProgramOnDesktop&) = delete;
    ProgramOnDesktop& operator=(const ProgramOnDesktop&) = delete;
    ~ProgramOnDesktop() { Stop(); }

    // Starts `program` under `locale` (LANG), with Qt's accessibility on. Empty once its
    // window shows, holds the keyboard in its message box and the screen has settled;
    // otherwise what was seen.
    QString Start(const QString& program, const QString& locale);
    // Stops it by its process id and waits until the screen shows the empty desktop again.
    void Stop();
    // Whether it runs, and what it wrote: for failure messages.
    QString Report() const { return DesktopSession::Report(process_); }

    // The program's main window (the one with the message box) or its error box (an alert).
    enum class Which { Main, Box };

    // The screen reader's view: the window (empty while it is not shown), and whether it is
    // the active window (for the main window: with the message box focused). A minimised
    // window has no name: Qt names it by its icon text.
    QJsonObject Window(Which which);
    bool HoldsKeyboard(Which which);
    bool WaitUntilHoldsKeyboard(Which which, int timeoutMs);
    QString Line();  // the message box's text
    QSize ClientSize(Which which);

    // The rectangle of everything the screen shows once two pictures in a row agree,
    // leaving out the pointer's surroundings; null when nothing is shown.
    QRect SettledShownRect(QImage* picture = nullptr);
    // The main window's frame as it first showed, and its client area inside it (the frame's
    // side and bottom borders alike, the title bar above).
    QRect Frame() const { return frame_; }
    QRect Client() const;
    // Where the error box's client area is in `picture`, from its icon; nothing when no icon
    // shows.
    std::optional<QRect> BoxClient(const QImage& picture);
    // `client` in a frame like the main window's: the same title bar and borders.
    QRect FramedLikeTheWindow(const QRect& client) const;
    // A point on the main window's message box that lies outside `avoided`.
    std::optional<QPoint> MessageBoxPointOutside(const QRect& avoided);

    // Whether the window titled `title` is an X11 window on the desktop's X display (rather
    // than a Wayland one), and its X id.
    QString XWindow(const QString& title);

  private:
    PlayerDesktop& desktop_;
    QProcess* process_ = nullptr;
    QRect frame_;
    QSize client_;
    QRect messageBox_;  // in the window's client area
};

// Pieces of the screen reader's view (the JSON of SessionBus::SnapshotJson).
QJsonObject FirstWithRole(const QJsonObject& object, const QString& role);
QRect ExtentsOf(const QJsonObject& object);
bool HasState(const QJsonObject& object, const QString& state);
