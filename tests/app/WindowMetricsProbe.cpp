// window_metrics_probe: opens the main window on the platform and with the locale, fonts and
// scale of its environment, and prints as JSON what a player would see of it: the screen's
// scale, the window font and its text height, the client size and size limits, each preset
// caption's width against its button's content width, and the message box's line height
// against the height it draws text in. The fit test runs it once for each environment,
// since the locale and the fonts are fixed when the application starts.
#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextLayout>

#include "app/AutoSelectEdit.h"
#include "app/PallorinForm.h"
#include "tests/support/FakeControl.h"

namespace {

// The rectangle the button's style draws the caption in, centred and clipped to it.
int CaptionSpace(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = button.rect();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

// The fonts the caption is drawn in, the fallbacks for its Japanese among them.
QStringList DrawnFamilies(const QPushButton& button) {
    QTextLayout layout(button.text(), button.font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        families.append(run.rawFont().familyName());
    }
    families.removeDuplicates();
    return families;
}

// The height the line edit draws its text line in (its contents less the text margins).
int LineSpace(const QLineEdit& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
    option.state |= QStyle::State_Sunken;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    return contents.marginsRemoved(box.textMargins()).height();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const auto fake = std::make_shared<FakeControl>();
    const FakeRegistration registration(fake);
    TPallorinForm form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }

    QJsonArray captions;
    for (const QPushButton* button : form.ButtonFunctionKeys) {
        captions.append(QJsonObject{
            {QStringLiteral("text"), button->text()},
            {QStringLiteral("width"), button->fontMetrics().horizontalAdvance(button->text())},
            {QStringLiteral("space"), CaptionSpace(*button)},
        });
    }
    // The box's line is as high as its font's, or as the ink of the text in it where that is
    // higher; the presets are the Japanese a player puts there most.
    const QFontMetrics boxMetrics = form.MessageBox->fontMetrics();
    int line = boxMetrics.height();
    for (const QPushButton* button : form.ButtonFunctionKeys) {
        line = std::max(line, boxMetrics.boundingRect(button->text()).height());
    }
    const QJsonObject report{
        {QStringLiteral("scale"), form.devicePixelRatioF()},
        {QStringLiteral("dpi"), form.logicalDpiY()},
        {QStringLiteral("family"), QFontInfo(form.font()).family()},
        {QStringLiteral("captionFamilies"),
         DrawnFamilies(*form.ButtonFunctionKeys[0]).join(QLatin1Char(','))},
        {QStringLiteral("pixels"), form.font().pixelSize()},
        {QStringLiteral("textHeight"), form.fontMetrics().height()},
        {QStringLiteral("width"), form.width()},
        {QStringLiteral("height"), form.height()},
        {QStringLiteral("minimumWidth"), form.minimumWidth()},
        {QStringLiteral("frameWidth"), form.frameGeometry().width() - form.width()},
        {QStringLiteral("minimumHeight"), form.minimumHeight()},
        {QStringLiteral("maximumHeight"), form.maximumHeight()},
        {QStringLiteral("fourthColumnRight"), form.ButtonFunctionKeys[3]->geometry().right() + 1},
        {QStringLiteral("captions"), captions},
        {QStringLiteral("boxPixels"), form.MessageBox->font().pixelSize()},
        {QStringLiteral("boxLine"), line},
        {QStringLiteral("boxLineSpace"), LineSpace(*form.MessageBox)},
    };
    std::printf("%s\n", QJsonDocument(report).toJson(QJsonDocument::Compact).constData());
    return 0;
}
