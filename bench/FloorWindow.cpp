// pallorin-floor: the least Qt Widgets program of the same kind as Pallorin, one line edit and
// one button in a 565x107 window, against which the start-up and memory figures are read.
// Built with QuitAfterFirstFrame.cpp, it ends once its first frame is on screen, as the
// benchmark's copy of Pallorin does.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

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
    return app.exec();
}
