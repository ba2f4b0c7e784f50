#include "tests/e2e/DesktopNeeds.h"

#include <vector>

#include <QDir>
#include <QLibraryInfo>
#include <QStandardPaths>

namespace {

struct Needs {
    const char* program;
    const char* package;
};

// The programs each desktop runs, and the Debian package that brings each.
std::vector<Needs> NeedsOf(Desktop desktop) {
    switch (desktop) {
        case Desktop::GnomeWayland:
            return {{"mutter", "mutter"}, {"Xwayland", "xwayland"}};
        case Desktop::GnomeX11:
            return {{"mutter", "mutter"}};
        case Desktop::KdeWayland:
            return {{"kwin_wayland", "kwin-wayland"}, {"Xwayland", "xwayland"}};
        case Desktop::KdeX11:
            return {{"kwin_x11", "kwin-x11"}, {"dbus-update-activation-environment", "dbus-bin"}};
    }
    return {};
}

bool HasQtPlugin(const char* kind, const char* pattern) {
    const QDir folder(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1Char('/') +
                      QLatin1String(kind));
    return !folder.entryList({QLatin1String(pattern)}, QDir::Files).isEmpty();
}

// Plasma's Breeze widget style, once it is there for Qt 6 (Debian 13's KWin decoration brings
// it), draws a box's icons from the Breeze icon theme, in SVG: Plasma installs both with it.
// Without them every error box on that desktop lacks its icon.
QString MissingForBreezeStyle() {
    if (!HasQtPlugin("styles", "breeze*")) {
        return {};
    }
    if (QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("icons/breeze/index.theme"))
            .isEmpty()) {
        return QStringLiteral(
            "Qt's Breeze style is installed without the Breeze icons (Debian package "
            "breeze-icon-theme)");
    }
    if (!HasQtPlugin("iconengines", "*svg*")) {
        return QStringLiteral(
            "Qt's Breeze style is installed without Qt's SVG icon engine (Debian package "
            "qt6-svg-plugins)");
    }
    return {};
}

}  // namespace

QString MissingFor(Desktop desktop) {
    for (const Needs& needs : NeedsOf(desktop)) {
        if (QStandardPaths::findExecutable(QLatin1String(needs.program)).isEmpty()) {
            return QStringLiteral("%1 is not installed (Debian package %2)")
                .arg(QLatin1String(needs.program), QLatin1String(needs.package));
        }
    }
    const bool kde = desktop == Desktop::KdeWayland || desktop == Desktop::KdeX11;
    return kde ? MissingForBreezeStyle() : QString();
}
