// pallorin-floor: the least Qt Widgets program of the same kind as Pallorin, one line edit and
// one button in a 565x107 window, against which the start-up and memory figures are read.
// pallorin-floor-presets adds twelve buttons with Pallorin's built-in phrases (FLOOR_PRESETS),
// so that what Pallorin costs beyond drawing what its window shows can be read too.
// Built with QuitAfterFirstFrame.cpp, each ends once its first frame is on screen, as the
// benchmark's copy of Pallorin does.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#ifdef FLOOR_PRESETS
#include "presets/DefaultFunctionKeyTexts.h"
#endif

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
#ifdef FLOOR_PRESETS
    for (int i = 0; i < FunctionKeyCount; ++i) {
        auto* preset = new QPushButton(QString::fromUtf16(DefaultFunctionKeyTexts[i].data(),
                                                          DefaultFunctionKeyTexts[i].size()),
                                       &window);
        preset->setGeometry(4 + 140 * (i % 4), 4 + 24 * (i / 4), 138, 22);
    }
#endif
    window.show();
    return app.exec();
}
