/*
 * Replaces the platform order Qt would use only when an unforced Wayland start on GNOME also has
 * an X display, and passes the result on through the environment.
 */
#include "platform/display/DisplayPath.h"

#include <algorithm>

#include <QtGlobal>

namespace {

bool IsGnome(const QString& currentDesktop) {
    // The variable is a colon-separated list, so "ubuntu:GNOME" matches on its second entry, while
    // "GNOME-Classic" alone does not.
    const QStringList desktops = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return std::any_of(desktops.begin(), desktops.end(), [](const QString& desktop) {
        return desktop.compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0;
    });
}

}  // namespace

QString PreferredDisplayPlatform(const DisplaySession& session) {
    const QtPlatformOrder order = PlatformsQtWillTry(session);
    if (order.chosen) {
        return {};
    }
    // value(0) gives an empty string for an empty list, so no size check is needed.
    const bool wayland = order.platforms.value(0) == QLatin1String("wayland");
    const bool waylandFaresWellOnGnome = session.qt >= QVersionNumber(6, 8);
    if (wayland && !session.display.isEmpty() && IsGnome(session.currentDesktop) &&
        !waylandFaresWellOnGnome) {
        return QStringLiteral("xcb;wayland");
    }
    return {};
}

void UsePreferredDisplayPlatform(int argc, char** argv) {
    const QString platform = PreferredDisplayPlatform(DisplaySession::FromEnvironment(argc, argv));
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform.toLatin1());
    }
}
