/*
 * Sorts the messages Qt sent during a failed start into causes for each plugin, then picks the
 * line to show. Messages gather in a PluginAttempt until Qt's verdict on that plugin arrives; the
 * verdict files the plugin under one of three causes and starts a fresh attempt. What is left
 * after the last verdict is judged as one more plugin, so a reading always names at least one
 * cause.
 */
#include "platform/DisplayStartFailure.h"

#include <QCoreApplication>
#include <QMessageLogContext>
#include <QRegularExpression>

namespace {

bool Is(const QtMessage& message, const char* category) {
    return message.category == QLatin1String(category);
}

// The plugin of Qt's line on a plugin it found but could not use; empty for any other line.
QString PluginGivenUp(const QtMessage& message) {
    static const QRegularExpression line(
        QStringLiteral("^Could not load the Qt platform plugin \"([^\"]*)\""));
    // A failed match captures nothing, so other lines of the same category also give an empty
    // name.
    return Is(message, "qt.qpa.plugin") ? line.match(message.text).captured(1) : QString();
}

bool IsQtsEnding(const QtMessage& message) {
    return message.type == QtFatalMsg &&
           message.text.startsWith(QLatin1String(
               "This application failed to start because no Qt platform plugin could be"));
}

bool IsFailedConnection(const QtMessage& message) {
    // The X11 line is tied to its category; the Wayland line is recognised by its text under any
    // category.
    return (Is(message, "qt.qpa.xcb") &&
            message.text.startsWith(QLatin1String("could not connect to display"))) ||
           message.text.startsWith(QLatin1String("Failed to create wl_display"));
}

bool IsLibraryFailure(const QtMessage& message) {
    return Is(message, "qt.core.library") && message.text.contains(QLatin1String(" cannot load:"));
}

// Lines that say why: all but the debug lines the program turned on, except a library's
// failure.
bool SaysWhy(const QtMessage& message) {
    return message.type != QtDebugMsg || IsLibraryFailure(message);
}

QString AsQtWritesIt(const QtMessage& message) {
    const QByteArray category = message.category.toLatin1();
    // The context keeps only a pointer to the category name, so the byte array must live until the
    // message is formatted.
    const QMessageLogContext context(nullptr, 0, nullptr,
                                     category.isEmpty() ? nullptr : category.constData());
    return qFormatLogMessage(message.type, context, message.text);
}

QString Quoted(const QStringList& names) {
    return QLatin1Char('"') + names.join(QStringLiteral("\", \"")) + QLatin1Char('"');
}

// What Qt said of one plugin, from the line after its previous verdict.
class PluginAttempt {
  public:
    void Add(const QtMessage& message) {
        connectionFailed_ = connectionFailed_ || IsFailedConnection(message);
        libraryFailed_ = libraryFailed_ || IsLibraryFailure(message);
        // The flags above are set for every message, whether or not its text is kept as a reason.
        if (SaysWhy(message)) {
            reasons_ << AsQtWritesIt(message);
        }
    }

    bool Empty() const { return reasons_.isEmpty() && !libraryFailed_; }

    // A failed connection outranks a failed library, and its lines are dropped because the message
    // for it names the display itself. The attempt is reset at the end, so one plugin's flags
    // cannot colour the next verdict.
    void Judge(const QString& plugin, DisplayStartFailure& failure) {
        if (connectionFailed_) {
            failure.unreachable << plugin;
        } else {
            (libraryFailed_ ? failure.notLoaded : failure.notInitialised) << plugin;
            failure.reasons << reasons_;
        }
        *this = PluginAttempt();
    }

  private:
    bool connectionFailed_ = false;
    bool libraryFailed_ = false;
    QStringList reasons_;
};

}  // namespace

DisplayStartFailure ReadDisplayStartFailure(const std::vector<QtMessage>& said,
                                            const QStringList& requested) {
    DisplayStartFailure failure;
    PluginAttempt attempt;
    // Counts verdicts, and so serves as the index in `requested` of the plugin Qt would have tried
    // next.
    qsizetype judged = 0;
    for (const QtMessage& message : said) {
        if (IsQtsEnding(message)) {
            // Qt's closing message belongs to no plugin; added to an attempt, it would look like
            // one more failure.
            continue;
        }
        // Added before the verdict is looked for, so that the verdict line counts among its own
        // plugin's reasons.
        attempt.Add(message);
        const QString plugin = PluginGivenUp(message);
        if (!plugin.isEmpty()) {
            attempt.Judge(plugin, failure);
            ++judged;
        }
    }
    // A plugin that ended the program itself, or wording this reading does not know.
    const bool nothingJudged = failure.unreachable.isEmpty() && failure.notLoaded.isEmpty() &&
                               failure.notInitialised.isEmpty();
    if (!attempt.Empty() || nothingJudged) {
        // With xcb and wayland requested and one verdict given, index 1 names wayland. Past the
        // end of the list, the joined "xcb;wayland" stands in for the name.
        attempt.Judge(requested.value(judged, requested.join(QLatin1Char(';'))), failure);
    }
    return failure;
}

QString DisplayStartFailureProblem(const QString& title, const DisplayStartFailure& failure,
                                   const DisplayVariables& variables) {
    // Causes are tested in order of precedence: a library that failed to load is reported even
    // when another plugin's display did not answer.
    if (!failure.notLoaded.isEmpty()) {
        return QCoreApplication::translate(
                   "DisplayStartFailure",
                   "%1: cannot open a window: Qt's display plugin %2 is installed but could not "
                   "be loaded; Qt's lines below name the library that failed: install or repair "
                   "its package, or check LD_LIBRARY_PATH.")
            .arg(title, Quoted(failure.notLoaded));
    }
    if (!failure.notInitialised.isEmpty()) {
        return QCoreApplication::translate(
                   "DisplayStartFailure",
                   "%1: cannot open a window: Qt's display plugin %2 was loaded but could not be "
                   "initialised; Qt's lines below say why.")
            .arg(title, Quoted(failure.notInitialised));
    }
    // Both other lists are empty here, so `unreachable` holds every plugin that was judged.
    return UnreachableDisplayProblem(title, failure.unreachable, variables);
}
