// The twelve presets as LoadFunctionKeys reads them: built-in phrases, key by key fallback, and
// the same phrases from a file in any of the encodings the reader recognises.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/Exception.h"
#include "platform/ProgramText.h"
#include "platform/ini/IniFile.h"
#include "presets/DefaultFunctionKeyTexts.h"
#include "presets/FunctionKeySettings.h"

namespace {

const QStringList Defaults = {
    QStringLiteral("よろしくおねがいします。"),
    QStringLiteral("頑張りましょう。"),
    QStringLiteral("グッジョブ！"),
    QStringLiteral("お疲れ様でした。"),
    QStringLiteral("ありがとうございます。"),
    QStringLiteral("どういたしまして。"),
    QStringLiteral("ごめんなさい。"),
    QStringLiteral("ドンマイ！"),
    QStringLiteral("討伐しませんか。"),
    QStringLiteral("捕獲しませんか。"),
    QStringLiteral("のんびりやりませんか。"),
    QStringLiteral("了解しました。"),
};

QStringList ReadAll(const TIniFile& settings) {
    QStringList texts;
    for (int i = 0; i < FunctionKeyCount; ++i) {
        texts << ReadFunctionKeyText(settings, i);
    }
    return texts;
}

TEST(DefaultFunctionKeyTexts, AreTheTwelvePhrasesInCodePage932) {
    const size_t byteCounts[] = {24, 16, 12, 16, 22, 18, 14, 10, 16, 16, 22, 14};
    for (int i = 0; i < FunctionKeyCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DefaultFunctionKeyTexts[static_cast<size_t>(i)].size(), byteCounts[i]);
        EXPECT_EQ(DefaultFunctionKeyText(i), Defaults[i]);
        EXPECT_FALSE(DefaultFunctionKeyText(i).contains(u'&'));  // no button mnemonics
    }
    EXPECT_THROW(DefaultFunctionKeyText(-1), EListError);
    EXPECT_THROW(DefaultFunctionKeyText(FunctionKeyCount), EListError);
}

class FunctionKeySettingsTest : public ::testing::Test {
  protected:
    QString PathOf(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    QString Write(const QByteArray& bytes) const {
        QFile file(PathOf("PallorinWindow.INI"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir folder_;
};

TEST_F(FunctionKeySettingsTest, NoFileGivesTheDefaultsInOrder) {
    EXPECT_EQ(ReadAll(TIniFile(PathOf("PallorinWindow.INI"))), Defaults);
}

TEST_F(FunctionKeySettingsTest, EmptyKeyEmptiesOnlyItsPreset) {
    QStringList expected = Defaults;
    expected[4].clear();
    EXPECT_EQ(ReadAll(TIniFile(Write("[FunctionKeyDefine]\nF5=\n"))), expected);
}

TEST_F(FunctionKeySettingsTest, EveryEncodingGivesTheSamePhrases) {
    const QString phrases[] = {QStringLiteral("こんにちは"), QStringLiteral("また明日！"),
                               QStringLiteral("ﾊﾝｶｸ &OK"), QStringLiteral("plain")};
    QString text = QStringLiteral("; 設定\r\n[functionkeydefine]\r\n");
    for (int i = 0; i < 4; ++i) {
        text += QStringLiteral("f%1 = \"%2\"\r\n").arg(i + 1).arg(phrases[i]);
    }
    QStringList expected = Defaults;
    std::copy(std::begin(phrases), std::end(phrases), expected.begin());

    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"code page 932", QByteArray::fromStdString(WideToAnsi(text))},
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16LE with mark", utf16.encode(text)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(ReadAll(TIniFile(Write(file.bytes))), expected);
    }
}

}  // namespace
