// pallorin-floor: the least Qt Widgets program of the same kind as Pallorin, one line edit and
// one button in a 565x107 window, against which the start-up and memory figures are read.
// PALLORIN_QUIT_AFTER_SHOWN=1 ends it once its first frame is on screen, as for Pallorin.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "platform/QuitAfterFirstFrame.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(565, 107);
    QLineEdit edit(&window);
    edit.setGeometry(4, 76, 497, 29);
    // The same caption as Pallorin's send button, so both windows need a Japanese font.
    QPushButton button(QStringLiteral("送信"), &window);
    button.setGeometry(503, 76, 59, 27);
    window.show();
    QuitAfterFirstFrame::InstallWhenAsked(window);
    return app.exec();
}
