#pragma once
// Why Qt opened no window, read from what it said while it tried its display plugins, and the
// line the program writes instead of Qt's ending (which advises reinstalling and dumps core).
// The wording read is Qt 6.4's:
// - for each plugin it found but could not use, an info line of "qt.qpa.plugin":
//   `Could not load the Qt platform plugin "xcb" in "" even though it was found.`;
// - before it, "qt.qpa.xcb: could not connect to display :9" or "Failed to create wl_display
//   (…)" when the plugin's display did not answer, or, from the debug category
//   "qt.core.library" (which the program turns on while Qt opens the display), `"…/libqxcb.so"
//   cannot load: Cannot load library …: (libxcb-icccm.so.4: …)` when the plugin's library or
//   one it needs could not be loaded;
// - last, the fatal "This application failed to start because no Qt platform plugin could be
//   initialized…", unless a plugin ended the program with a fatal message of its own.

#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "platform/DisplayPlatform.h"

// One message Qt sent while it opened the display.
struct QtMessage {
    QtMsgType type;
    QString category;  // empty when Qt gave none
    QString text;
};

struct DisplayStartFailure {
    QStringList unreachable;     // plugins whose display did not answer, as Qt reported
    QStringList notLoaded;       // plugins found whose library could not be loaded
    QStringList notInitialised;  // plugins that failed in any other way
    // Qt's own lines on the plugins that could not be loaded or initialised, as Qt writes them.
    QStringList reasons;
};

// Reads what Qt said, its fatal message last. `requested` names the plugins in the order Qt
// tried them, for a plugin that ended the program itself before Qt named it.
DisplayStartFailure ReadDisplayStartFailure(const std::vector<QtMessage>& said,
                                            const QStringList& requested);

// One line headed by the program's title, Qt's reasons to follow it. "Does not answer" only
// when every plugin Qt tried reported that its display did not; otherwise the line names the
// plugins that could not be loaded, or else those that could not be initialised, since they
// are what kept the program from a window.
QString DisplayStartFailureProblem(const QString& title, const DisplayStartFailure& failure,
                                   const DisplayVariables& variables);
