#pragma once
// Why Qt opened no window, read from what it said while it tried its display plugins, and the
// line the program writes instead of Qt's ending (which advises reinstalling and dumps core).
//
// Qt tries the plugins in the order PlatformsQtWillTry gives, and closes each attempt with a
// verdict: a line of its category "qt.qpa.plugin", above debug level, that names the plugin
// in quotes (`Could not load the Qt platform plugin "xcb" in "" even though it was found.`, or
// `Could not find …` when no plugin answers to the name). What Qt and the plugin said before
// the verdict belongs to that attempt:
// - "qt.qpa.xcb: could not connect to display :9" or "Failed to create wl_display (…)" (a
//   critical message in Qt 6.4, a warning in 6.8) when the plugin's display did not answer;
// - `"…/libqxcb.so" cannot load: Cannot load library …` in the debug category
//   "qt.core.library" (which the program turns on while Qt opens the display) when the
//   plugin's library or one it needs could not be loaded;
// - from Qt 6.5, "qt.qpa.plugin" adds advice to install xcb-cursor to every failed X11
//   attempt, whatever its cause: lines of that category other than verdicts are not reasons.
// A fatal message after the last verdict is Qt's own ending; one before it is a plugin's.

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "platform/display/DisplayPlatform.h"

// One message Qt sent while it opened the display.
struct QtMessage {
    QtMsgType type;
    QString category;  // empty when Qt gave none
    QString text;
};

struct DisplayStartFailure {
    QStringList unreachable;     // plugins whose display did not answer, as Qt reported
    QStringList notInstalled;    // plugins Qt tried that are not installed
    QStringList notLoaded;       // plugins found whose library could not be loaded
    QStringList notInitialised;  // plugins that failed in any other way
    // Qt's own lines on the plugins that could not be loaded or initialised, as Qt writes them.
    QStringList reasons;
};

// Reads what Qt said, its fatal message last. `tried` names the plugins in the order Qt tries
// them; `hasPlugin` tells whether a plugin is installed, as Qt's verdict does.
DisplayStartFailure ReadDisplayStartFailure(
    const std::vector<QtMessage>& said, const QStringList& tried,
    const std::function<bool(const QString& platform)>& hasPlugin);

// One line headed by the program's title, Qt's reasons to follow it. It names the plugins
// that could not be loaded, or else those that could not be initialised, since they are what
// kept the program from a window; else the displays that did not answer, and the plugins Qt
// could have tried instead had they been installed.
QString DisplayStartFailureProblem(const QString& title, const DisplayStartFailure& failure,
                                   const DisplaySession& session);
