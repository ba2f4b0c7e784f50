/*
 * Measures and reads one program on a test desktop from two sources: the accessibility tree, which
 * gives names, states and sizes, and screenshots, which show where things are. Start launches the
 * program and stores the frame's place on the screen, the client area's size and the message box's
 * place within it. The geometry methods work from those stored values, so they hold only after
 * Start and while the window stays where it was. Window and the methods built on it read a new
 * snapshot on each call.
 */
#include "tests/e2e/ProgramOnDesktop.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "tests/e2e/ScreenPicture.h"

namespace {

// Around the pointer, where a nested compositor draws it into its output.
QRect PointerSurroundings(const QPoint& pointer) {
    // For a pointer at 100,100 this covers 80 to 123 both ways.
    return QRect(pointer - QPoint(20, 20), QSize(44, 44));
}

// The two values stand on separate lines, which \s+ spans. Text without them gives 0,0, as an
// empty capture converts to 0.
QPoint PointerIn(const QString& location) {
    const QRegularExpression coordinates(QStringLiteral("X=(\\d+)\\s+Y=(\\d+)"));
    const QRegularExpressionMatch m = coordinates.match(location);
    return QPoint(m.captured(1).toInt(), m.captured(2).toInt());
}

}  // namespace

// Depth first, in document order: a child is tested before its own children, and `object` itself
// is not tested. An empty object means that nothing has the role.
QJsonObject FirstWithRole(const QJsonObject& object, const QString& role) {
    for (const auto& child : object.value(QLatin1String("children")).toArray()) {
        if (child.toObject().value(QLatin1String("role")).toString() == role) {
            return child.toObject();
        }
        QJsonObject inside = FirstWithRole(child.toObject(), role);
        if (!inside.isEmpty()) {
            return inside;
        }
    }
    return {};
}

// The array holds x, y, width and height. Without it every value is 0 and the rectangle is null.
QRect ExtentsOf(const QJsonObject& object) {
    const QJsonArray box = object.value(QLatin1String("extents")).toArray();
    return QRect(box.at(0).toInt(), box.at(1).toInt(), box.at(2).toInt(), box.at(3).toInt());
}

bool HasState(const QJsonObject& object, const QString& state) {
    return object.value(QLatin1String("states")).toArray().contains(state);
}

// Returns an empty string on success, otherwise what went wrong. The keyboard wait comes first
// because the sizes below are read from the accessible window.
QString ProgramOnDesktop::Start(const QString& program, const QString& locale) {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    process_ = desktop_.StartProgram(program, environment);
    if (!WaitUntilHoldsKeyboard(Which::Main, kReadyTimeoutMs)) {
        return QStringLiteral("the window did not show with the keyboard in its message box: ") +
               Report();
    }
    const QJsonObject window = Window(Which::Main);
    client_ = ExtentsOf(window).size();
    // Kept relative to the window's corner, so that it can be laid onto the client area found on
    // the screen, whatever position the accessibility tree reports.
    messageBox_ = ExtentsOf(FirstWithRole(window, QStringLiteral("text")))
                      .translated(-ExtentsOf(window).topLeft());
    // The window has appeared once its frame holds its client area: a compositor may show
    // it growing into place, and stall halfway while it compiles a shader.
    WaitUntil(
        [&] {
            frame_ = SettledShownRect();
            return frame_.width() >= client_.width() && frame_.height() >= client_.height();
        },
        kReadyTimeoutMs);
    return frame_.isNull() ? QStringLiteral("the screen shows no window") : QString();
}

void ProgramOnDesktop::Stop() {
    if (process_ == nullptr) {
        return;
    }
    DesktopSession::Stop(process_);
    process_ = nullptr;
    desktop_.RestPointer();
    // The next program on the same desktop is measured by what the screen shows, so this window
    // has to be gone first.
    WaitUntil([&] { return SettledShownRect().isNull(); }, kReadyTimeoutMs);
}

QJsonObject ProgramOnDesktop::Window(Which which) {
    const QJsonArray windows =
        QJsonDocument::fromJson(desktop_.Bus().SnapshotJson(kBoxTitle).toUtf8()).array();
    // The error box is known by its alert role. The main window is one that contains a text and is
    // not an alert, so a box with a text in it is not taken for it.
    for (const auto& window : windows) {
        QJsonObject object = window.toObject();
        const bool box = object.value(QLatin1String("role")).toString() == QLatin1String("alert");
        const bool main = !FirstWithRole(object, QStringLiteral("text")).isEmpty();
        if ((which == Which::Box && box) || (which == Which::Main && main && !box)) {
            return object;
        }
    }
    return {};
}

// For the main window, being active is not enough: its text must have the focus too, or typed keys
// would not reach the line.
bool ProgramOnDesktop::HoldsKeyboard(Which which) {
    const QJsonObject window = Window(which);
    return HasState(window, QStringLiteral("active")) &&
           (which != Which::Main ||
            HasState(FirstWithRole(window, QStringLiteral("text")), QStringLiteral("focused")));
}

bool ProgramOnDesktop::WaitUntilHoldsKeyboard(Which which, int timeoutMs) {
    return WaitUntil([&] { return HoldsKeyboard(which); }, timeoutMs);
}

QString ProgramOnDesktop::Line() {
    return FirstWithRole(Window(Which::Main), QStringLiteral("text"))
        .value(QLatin1String("text"))
        .toString();
}

QSize ProgramOnDesktop::ClientSize(Which which) {
    return ExtentsOf(Window(which)).size();
}

// Takes screenshots until two in a row show the same rectangle; on a timeout it returns the last
// one seen. `picture` receives the screenshot that the returned rectangle was measured in.
QRect ProgramOnDesktop::SettledShownRect(QImage* picture) {
    QRect last;
    bool first = true;
    WaitUntil(
        [&] {
            const QPoint pointer = PointerIn(desktop_.Screen().Run(
                QStringLiteral("xdotool"),
                {QStringLiteral("getmouselocation"), QStringLiteral("--shell")}));
            const QImage now = desktop_.Screen().Screenshot();
            // Also the screen's top left corner: on a new machine's first run, a nested mutter
            // draws its pointer there in the empty desktop's picture, and hides it once a
            // window shows (a fresh Debian root, every time; never once its caches are warm).
            // So may the place where the pointer was probed before the empty picture.
            const QRect shown = ShownRect(
                now, desktop_.Empty(),
                {PointerSurroundings(pointer), PointerSurroundings(desktop_.RestingPointer()),
                 PointerSurroundings(QPoint(0, 0)), PointerSurroundings(desktop_.ProbedPointer())});
            // Without `first`, an empty first screenshot would equal the null `last` and count as
            // settled after a single look.
            const bool same = !first && shown == last;
            first = false;
            last = shown;
            if (picture != nullptr) {
                *picture = now;
            }
            return same;
        },
        kReadyTimeoutMs);
    return last;
}

// Takes the left, right and bottom borders as equally thick and leaves the rest of the height to
// the title bar. With a 565x107 client in a 569x140 frame at 100,50, the border is 2 and the
// client starts at 102,81, below 31 pixels of title bar.
QRect ProgramOnDesktop::Client() const {
    const int border = (frame_.width() - client_.width()) / 2;
    return QRect(QPoint(frame_.left() + border, frame_.bottom() + 1 - border - client_.height()),
                 client_);
}

// Anchors the box by its icon: the picture tells where the icon's centre is on the screen, the
// accessibility tree how far that centre lies from the box's corner. A centre at 400,300 that lies
// 30,40 into the box puts the corner at 370,260. There is no result unless both sources show the
// icon.
std::optional<QRect> ProgramOnDesktop::BoxClient(const QImage& picture) {
    const std::optional<QPoint> centre = RedIconCentre(picture, desktop_.Empty());
    const QJsonObject box = Window(Which::Box);
    const QRect icon = ExtentsOf(FirstWithRole(box, QStringLiteral("image")));
    if (!centre || icon.isEmpty()) {
        return std::nullopt;
    }
    const QRect client = ExtentsOf(box);
    const QPoint iconInBox = icon.center() - client.topLeft();
    return QRect(*centre - iconInBox, client.size());
}

// Grows a client area by the main window's own margins, for instance 2 pixels at the left, right
// and bottom and 31 at the top.
QRect ProgramOnDesktop::FramedLikeTheWindow(const QRect& client) const {
    const QRect inside = Client();
    return client.adjusted(frame_.left() - inside.left(), frame_.top() - inside.top(),
                           frame_.right() - inside.right(), frame_.bottom() - inside.bottom());
}

std::optional<QPoint> ProgramOnDesktop::MessageBoxPointOutside(const QRect& avoided) {
    // Pulled in by 8 pixels at both ends, so that a click does not land on the message box's edge.
    const QRect onScreen = messageBox_.translated(Client().topLeft()).adjusted(8, 0, -8, 0);
    if (avoided.isNull()) {
        return onScreen.center();
    }
    // The point farthest from the avoided rectangle, along the box's middle line.
    std::optional<QPoint> best;
    int bestDistance = 0;
    for (int x = onScreen.left(); x <= onScreen.right(); x += 4) {
        const QPoint point(x, onScreen.center().y());
        // The largest of the four gaps is positive only outside the rectangle. If it spans x 200
        // to 400 across the line, x = 150 gives 50 and x = 300 a negative number.
        const int distance = std::max({avoided.left() - x, x - avoided.right(),
                                       avoided.top() - point.y(), point.y() - avoided.bottom()});
        // Starting from 0 rejects points inside or on the edge, so a line that is wholly covered
        // gives no point. Of equal distances the leftmost wins.
        if (distance > bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

// Gives the first matching window's id, or an empty string when none matches. The anchors keep out
// titles that merely contain this one.
QString ProgramOnDesktop::XWindow(const QString& title) {
    return desktop_
        .RunOnProgramsXDisplay(
            QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^%1$").arg(title)})
        .section(QLatin1Char('\n'), 0, 0)
        .trimmed();
}
