// The window as a Japanese player sees it, under each locale, Japanese font and scale: every
// built-in preset fits its button, the message box's text fits its height, and the window
// keeps the size the creation rule gives it. The locale and the fonts are fixed when an
// application starts, so each row opens the window in a process of its own
// (window_metrics_probe) and checks what it reports.
#include <gtest/gtest.h>

#include <cstdio>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "app/FormGeometry.h"

namespace {

const QString kProbe = QStringLiteral(WINDOW_METRICS_PROBE);
const QString kFontConfigs = QStringLiteral(FONTCONFIG_DIR);

struct Locale {
    const char* lang;
    const char* language;  // LANGUAGE: the translations a player of that locale gets
};
const Locale kLocales[] = {{"C.UTF-8", ""}, {"ja_JP.UTF-8", "ja"}};

// The machine's fonts with one of the two Japanese fonts hidden.
const char* const kJapaneseFonts[] = {"ipa-gothic-only", "noto-cjk-only"};

// Qt's own scaling (a device pixel ratio, the window's geometry unchanged in its own pixels),
// and a screen whose pixels per inch reach the window unscaled, where the creation rule
// rescales the font and then the window.
struct Scale {
    const char* name;
    double ratio;  // Qt's scale factor
    int dpi;       // the screen's pixels per inch as the window sees them
};
const Scale kScales[] = {
    {"QT_SCALE_FACTOR=1", 1, 96},     {"QT_SCALE_FACTOR=1.25", 1.25, 96},
    {"QT_SCALE_FACTOR=1.5", 1.5, 96}, {"QT_SCALE_FACTOR=2", 2, 96},
    {"120 dpi unscaled", 1, 120},     {"144 dpi unscaled", 1, 144},
};

QProcessEnvironment Environment(const Locale& locale, const char* fonts, const Scale& scale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                             "QT_ENABLE_HIGHDPI_SCALING", "QT_USE_PHYSICAL_DPI", "LANGUAGE"}) {
        environment.remove(QLatin1String(name));
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LANG"), QLatin1String(locale.lang));
    environment.insert(QStringLiteral("LC_ALL"), QLatin1String(locale.lang));
    if (*locale.language != '\0') {
        environment.insert(QStringLiteral("LANGUAGE"), QLatin1String(locale.language));
    }
    environment.insert(
        QStringLiteral("FONTCONFIG_FILE"),
        kFontConfigs + QLatin1Char('/') + QLatin1String(fonts) + QStringLiteral(".conf"));
    if (scale.dpi == 96) {
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale.ratio));
    } else {
        environment.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
        environment.insert(QStringLiteral("QT_FONT_DPI"), QString::number(scale.dpi));
    }
    return environment;
}

QJsonObject Measure(const QProcessEnvironment& environment, QString* failure) {
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(kProbe, {});
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0) {
        probe.kill();
        probe.waitForFinished();
        *failure = QString::fromLocal8Bit(probe.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
}

int Int(const QJsonObject& report, const char* key) {
    return report.value(QLatin1String(key)).toInt();
}

TEST(WindowFit, PresetsFitTheirButtonsAndTheWindowFollowsTheCreationRule) {
    for (const Locale& locale : kLocales) {
        for (const char* fonts : kJapaneseFonts) {
            for (const Scale& scale : kScales) {
                SCOPED_TRACE(testing::Message()
                             << locale.lang << ", " << fonts << ", " << scale.name);
                QString failure;
                const QJsonObject report = Measure(Environment(locale, fonts, scale), &failure);
                ASSERT_FALSE(report.isEmpty()) << "the probe failed: " << failure.toStdString();

                // The row's scale took effect.
                EXPECT_DOUBLE_EQ(report.value(QLatin1String("scale")).toDouble(), scale.ratio);
                EXPECT_EQ(Int(report, "dpi"), scale.dpi);
                EXPECT_EQ(Int(report, "pixels"), MulDiv(11, scale.dpi, 96));

                // The creation rule: the window scaled by its font's text height against 13;
                // at 96 dpi the design's own metrics hold, in every locale and font.
                const int textHeight = Int(report, "textHeight");
                if (scale.dpi == 96) {
                    EXPECT_EQ(textHeight, 13)
                        << "window font: "
                        << report.value(QLatin1String("family")).toString().toStdString();
                }
                EXPECT_EQ(Int(report, "width"), MulDiv(565, textHeight, 13));
                EXPECT_EQ(Int(report, "height"), MulDiv(107, textHeight, 13));
                // The resize rule: the fourth column's right edge is the least outer width, and
                // the height is fixed.
                EXPECT_EQ(Int(report, "minimumWidth") + Int(report, "frameWidth"),
                          Int(report, "fourthColumnRight"));
                EXPECT_EQ(Int(report, "minimumHeight"), Int(report, "height"));
                EXPECT_EQ(Int(report, "maximumHeight"), Int(report, "height"));

                int widest = 0;
                int space = 0;
                for (const auto& entry : report.value(QLatin1String("captions")).toArray()) {
                    const QJsonObject caption = entry.toObject();
                    EXPECT_LE(Int(caption, "width"), Int(caption, "space"))
                        << caption.value(QLatin1String("text")).toString().toStdString();
                    widest = std::max(widest, Int(caption, "width"));
                    space = Int(caption, "space");
                }
                EXPECT_EQ(Int(report, "boxPixels"), MulDiv(16, textHeight, 13));
                EXPECT_LE(Int(report, "boxLine"), Int(report, "boxLineSpace"));

                std::printf(
                    "%-11s %-15s %-20s %s + %s %dpx, text height %d: window %dx%d, "
                    "widest caption %d of %d, box line %d of %d\n",
                    locale.lang, fonts, scale.name,
                    qPrintable(report.value(QLatin1String("family")).toString()),
                    qPrintable(report.value(QLatin1String("captionFamilies")).toString()),
                    Int(report, "pixels"), textHeight, Int(report, "width"), Int(report, "height"),
                    widest, space, Int(report, "boxLine"), Int(report, "boxLineSpace"));
            }
        }
    }
}

}  // namespace
