/*
 * Sorts the messages sent while Qt tried its display plugins into causes of failure, then words
 * one line from them. ReadDisplayStartFailure walks the messages beside the list of plugins tried,
 * gathering an attempt until the verdict on its plugin closes it and files that plugin under one
 * cause. DisplayStartFailureProblem then chooses the text by which of those lists are filled. The
 * messages must come in the order Qt sent them, since an attempt is known only by its place
 * between verdicts.
 */
#include "platform/display/DisplayStartFailure.h"

#include <QCoreApplication>
#include <QMessageLogContext>

namespace {

bool Is(const QtMessage& message, const char* category) {
    return message.category == QLatin1String(category);
}

// The quotes are part of the match, so a verdict on "wayland-egl" does not count as one on
// "wayland".
bool IsVerdictOn(const QtMessage& message, const QString& plugin) {
    return Is(message, "qt.qpa.plugin") && message.type != QtDebugMsg &&
           message.text.contains(QLatin1Char('"') + plugin + QLatin1Char('"'));
}

// The X11 line must come from its own category; the Wayland one is known by its opening words,
// whatever its category.
bool IsFailedConnection(const QtMessage& message) {
    return (Is(message, "qt.qpa.xcb") &&
            message.text.startsWith(QLatin1String("could not connect to display"))) ||
           message.text.startsWith(QLatin1String("Failed to create wl_display"));
}

bool IsLibraryFailure(const QtMessage& message) {
    return Is(message, "qt.core.library") && message.text.contains(QLatin1String(" cannot load:"));
}

// Lines that say why: the plugin's own and the library loader's failures, but not the debug
// lines the program turned on, nor Qt's loading category's comments.
bool SaysWhy(const QtMessage& message) {
    return (message.type != QtDebugMsg || IsLibraryFailure(message)) &&
           !Is(message, "qt.qpa.plugin");
}

QString AsQtWritesIt(const QtMessage& message) {
    // The context keeps only a pointer to these bytes, so they must live until the line is
    // formatted.
    const QByteArray category = message.category.toLatin1();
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
        if (SaysWhy(message)) {
            reasons_ << AsQtWritesIt(message);
        }
    }

    void AddVerdict(const QtMessage& verdict) { reasons_ << AsQtWritesIt(verdict); }

    bool Empty() const { return reasons_.isEmpty() && !libraryFailed_; }

    // The first cause that holds wins: not installed, then a display that did not answer, even if
    // a library failed as well. Only a failure to load or initialise passes its reasons on. The
    // reset at the end keeps this plugin's flags and lines from counting against the next.
    void Judge(const QString& plugin, bool installed, DisplayStartFailure& failure) {
        if (!installed) {
            failure.notInstalled << plugin;
        } else if (connectionFailed_) {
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

// The line on displays that did not answer, with what Qt lacked to try instead.
QString NotInstalledEither(const QString& unreachable, const QStringList& platforms) {
    // first() needs an element, so `platforms` must not be empty; the caller returns earlier when
    // it is.
    const QString package = PluginPackage(platforms.first());
    if (platforms.size() == 1 && !package.isEmpty()) {
        return QCoreApplication::translate(
                   "DisplayStartFailure",
                   "%1 Qt has no display plugin %2 to try instead; install %3.")
            .arg(unreachable, Quoted(platforms), package);
    }
    return QCoreApplication::translate("DisplayStartFailure",
                                       "%1 Qt has no display plugin %2 to try instead.")
        .arg(unreachable, Quoted(platforms));
}

}  // namespace

DisplayStartFailure ReadDisplayStartFailure(
    const std::vector<QtMessage>& said, const QStringList& tried,
    const std::function<bool(const QString& platform)>& hasPlugin) {
    DisplayStartFailure failure;
    PluginAttempt attempt;
    // Counts the verdicts met and so indexes the plugin being tried. With `tried` wayland, xcb, a
    // wl_display failure and the verdict on "wayland" take it to 1, a refused X connection and the
    // verdict on "xcb" to 2; the fatal message that follows is then left unread.
    qsizetype judged = 0;
    for (const QtMessage& message : said) {
        if (judged == tried.size()) {
            break;  // Qt's ending
        }
        const QString& plugin = tried.at(judged);
        if (IsVerdictOn(message, plugin)) {
            attempt.AddVerdict(message);
            attempt.Judge(plugin, hasPlugin(plugin), failure);
            ++judged;
        } else {
            attempt.Add(message);
        }
    }
    // A plugin that ended the program itself, or a verdict this reading does not know.
    if (judged < tried.size() && (!attempt.Empty() || judged == 0)) {
        // When no verdict came at all, the first plugin is judged even if nothing was said, so the
        // failure still names one.
        const QString& plugin = tried.at(judged);
        attempt.Judge(plugin, hasPlugin(plugin), failure);
    }
    return failure;
}

QString DisplayStartFailureProblem(const QString& title, const DisplayStartFailure& failure,
                                   const DisplaySession& session) {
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
    if (failure.unreachable.isEmpty()) {
        return MissingPluginProblem(title, failure.notInstalled);
    }
    QString unreachable = UnreachableDisplayProblem(title, failure.unreachable, session);
    if (failure.notInstalled.isEmpty()) {
        return unreachable;
    }
    return NotInstalledEither(unreachable, failure.notInstalled);
}
