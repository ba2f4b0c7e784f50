// The real program under ja_JP.UTF-8 as a screen reader finds it on the desktop's
// accessibility bus (AT-SPI): every control a player uses named in Japanese, the hidden ones
// out of the way, and with the engine stopped the error box's text read out in Japanese.
#include <gtest/gtest.h>

#include "presets/DefaultFunctionKeyTexts.h"
#include "tests/e2e/AccessibilitySession.h"

namespace {

const QString kProgram = QStringLiteral(PALLORIN_PROGRAM);

QProcessEnvironment JapaneseDesktop() {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ja"));
    environment.insert(QStringLiteral("LC_ALL"), QString());
    environment.insert(QStringLiteral("LC_MESSAGES"), QString());
    return environment;
}

// The window as a screen reader lists it: only the controls a player uses.
QString ExpectedWindow() {
    QString window = QStringLiteral(
        "filler\tPallorin\t\n"
        "  push button\t送信\t入力した行をエンジンに送信します\n");
    for (int i = 0; i < FunctionKeyCount; ++i) {
        window += QStringLiteral("  push button\tF%1: %2\tF%1 の定型文をメッセージ欄に入れます\n")
                      .arg(i + 1)
                      .arg(DefaultFunctionKeyText(i));
    }
    return window + QStringLiteral(
                        "  text\tメッセージ\t1 行入力して Enter "
                        "キーを押すと、エンジンのチャットルームで発言します\n");
}

// The text of the error box's message: the name of the label in the alert titled
// PallorinWindow; empty while there is none.
QString ErrorBoxText(const QString& snapshot) {
    bool inBox = false;
    for (const QString& line : snapshot.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.trimmed().split(QLatin1Char('\t'));
        if (!line.startsWith(QLatin1Char(' '))) {
            inBox = fields.value(0) == QLatin1String("alert") &&
                    fields.value(1) == QLatin1String("PallorinWindow");
        } else if (inBox && fields.value(0) == QLatin1String("label") &&
                   !fields.value(1).isEmpty()) {
            return fields.value(1);
        }
    }
    return {};
}

TEST(Accessibility, AScreenReaderReadsTheWindowAndTheEngineErrorInJapanese) {
    AccessibilitySession session;
    ASSERT_TRUE(session.Failure().isEmpty()) << qPrintable(session.Failure());
    // No engine runs in this test's own network: the engine is stopped.
    QProcess* program = session.Start(kProgram, JapaneseDesktop());
    const QString window = session.Desktop().WaitForWindow(QStringLiteral("Pallorin"));
    ASSERT_FALSE(window.isEmpty()) << qPrintable(DesktopSession::Report(program));

    QString snapshot;
    WaitUntil(
        [&] {
            snapshot = session.Snapshot(QStringLiteral("PallorinWindow"));
            return snapshot == ExpectedWindow();
        },
        kReadyTimeoutMs);
    EXPECT_EQ(snapshot, ExpectedWindow());

    session.Desktop().Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    session.Desktop().Type(QStringLiteral("konnichiwa"));
    session.Desktop().Key(QStringLiteral("Return"));
    QString text;
    WaitUntil(
        [&] {
            snapshot = session.Snapshot(QStringLiteral("PallorinWindow"));
            text = ErrorBoxText(snapshot);
            return !text.isEmpty();
        },
        kReadyTimeoutMs);
    ASSERT_FALSE(text.isEmpty()) << qPrintable(snapshot);
    EXPECT_TRUE(text.contains(QStringLiteral("127.0.0.1:34522"))) << qPrintable(text);
    // Japanese, as the error display ends Japanese: with one 「。」.
    EXPECT_TRUE(text.endsWith(QStringLiteral("。"))) << qPrintable(text);
    EXPECT_FALSE(text.endsWith(QStringLiteral("。。"))) << qPrintable(text);
}

}  // namespace
