// The twelve presets as LoadFunctionKeys reads them: built-in phrases, key by key fallback, and
// the same phrases from a file in any of the encodings the reader recognises.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <functional>
#include <iterator>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/codepage/ProgramText.h"
#include "platform/errors/Exception.h"
#include "platform/ini/IniFile.h"
#include "presets/DefaultFunctionKeyTexts.h"
#include "presets/FunctionKeySettings.h"

namespace {

// Written out here rather than taken from the program, so that a changed built-in phrase fails the
// tests. Entry i belongs to key F(i+1).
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

// Reads all twelve, so comparing the whole list also catches a value that lands in a neighbouring
// preset.
QStringList ReadAll(const TIniFile& settings) {
    QStringList texts;
    for (int i = 0; i < FunctionKeyCount; ++i) {
        texts << ReadFunctionKeyText(settings, i);
    }
    return texts;
}

TEST(DefaultFunctionKeyTexts, AreTheTwelvePhrasesInCodePage932) {
    // Two bytes for each full-width character: the first phrase has 12, so 24 bytes.
    const size_t byteCounts[] = {24, 16, 12, 16, 22, 18, 14, 10, 16, 16, 22, 14};
    for (int i = 0; i < FunctionKeyCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DefaultFunctionKeyText(i), Defaults[i]);
        EXPECT_EQ(WideToAnsi(DefaultFunctionKeyText(i)).size(), byteCounts[i]);
        EXPECT_FALSE(DefaultFunctionKeyText(i).contains(u'&'));  // no button mnemonics
    }
    EXPECT_THROW(DefaultFunctionKeyText(-1), EListError);
    EXPECT_THROW(DefaultFunctionKeyText(FunctionKeyCount), EListError);
}

// Googletest makes a new fixture, and so a new folder, for each test; the cases inside one test
// share a single path.
class FunctionKeySettingsTest : public ::testing::Test {
  protected:
    QByteArray Path() const { return QFile::encodeName(folder_.filePath("PallorinWindow.INI")); }
    // Replaces the whole file, since WriteOnly truncates, and has closed it by the time the caller
    // gets the path, so the result can go straight into TIniFile. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    QByteArray Write(const QByteArray& bytes) const {
        QFile file(QFile::decodeName(Path()));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path();
    }

    QTemporaryDir folder_;
};

TEST_F(FunctionKeySettingsTest, NoFileGivesTheDefaultsInOrder) {
    EXPECT_EQ(ReadAll(TIniFile(Path())), Defaults);
}

// A key that is present but empty gives an empty text, not the built-in one. F5 is index 4; the
// eleven missing keys fall back.
TEST_F(FunctionKeySettingsTest, EmptyKeyEmptiesOnlyItsPreset) {
    QStringList expected = Defaults;
    expected[4].clear();
    EXPECT_EQ(ReadAll(TIniFile(Write("[FunctionKeyDefine]\nF5=\n"))), expected);
}

TEST_F(FunctionKeySettingsTest, EveryEncodingGivesTheSamePhrases) {
    const QString phrases[] = {QStringLiteral("こんにちは"), QStringLiteral("また明日！"),
                               QStringLiteral("ﾊﾝｶｸ &OK"), QStringLiteral("plain")};
    // The section and keys are in lower case, with spaces round the equals sign and quotes round
    // the values. The expected phrases show none of this, so the reader must ignore case and strip
    // both.
    QString text = QStringLiteral("; 設定\r\n[functionkeydefine]\r\n");
    for (int i = 0; i < 4; ++i) {
        text += QStringLiteral("f%1 = \"%2\"\r\n").arg(i + 1).arg(phrases[i]);
    }
    QStringList expected = Defaults;
    std::copy(std::begin(phrases), std::end(phrases), expected.begin());

    QStringEncoder utf16le(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QStringEncoder utf16be(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"code page 932", QByteArray::fromStdString(WideToAnsi(text))},
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16LE with mark", utf16le.encode(text)},
        {"UTF-16BE with mark", utf16be.encode(text)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(ReadAll(TIniFile(Write(file.bytes))), expected);
    }
}

// Files whose bytes read both as UTF-8 and as Shift-JIS, and their neighbours: what the F1
// and F2 buttons show.
TEST_F(FunctionKeySettingsTest, EachFileReadsInTheEncodingItWasWrittenIn) {
    const auto sjis = [](const QString& text) {
        return QByteArray::fromStdString(WideToAnsi(text));
    };
    // In UTF-8 é is C3 A9, which Shift-JIS reads as the half-width ﾃ and ｩ; à is C3 A0, and A0 is
    // no Shift-JIS character, so that file stays UTF-8. The bytes C2 B2 stand for ﾂｲ in the first
    // case and for ² in the marked one, where only the mark makes the difference.
    const struct {
        const char* name;
        QByteArray values;  // the bytes after "F1=", then "F2=" on the next line
        QString f1;
        QString f2;
        QByteArray mark = QByteArray();
    } files[] = {
        {"Shift-JIS, half-width katakana only (C2 B2, C9 BC: valid UTF-8 too)",
         sjis(QStringLiteral("ﾂｲ\nF2=ﾉｼ")), QStringLiteral("ﾂｲ"), QStringLiteral("ﾉｼ")},
        {"Shift-JIS, full-width", sjis(QStringLiteral("了解\nF2=ﾊﾝｶｸと全角")),
         QStringLiteral("了解"), QStringLiteral("ﾊﾝｶｸと全角")},
        {"UTF-8 Japanese", QStringLiteral("了解\nF2=ﾂｲ").toUtf8(), QStringLiteral("了解"),
         QStringLiteral("ﾂｲ")},
        {"UTF-8 with mark, Latin accents", QStringLiteral("café\nF2=²").toUtf8(),
         QStringLiteral("café"), QStringLiteral("²"), "\xEF\xBB\xBF"},
        {"ASCII only", "gg\\wp~\nF2=ok", QStringLiteral("gg\\wp~"), QStringLiteral("ok")},
        // Without a mark, two-byte UTF-8 that is also valid Shift-JIS reads as Shift-JIS.
        {"UTF-8, Latin accents only", QStringLiteral("café\nF2=Müller").toUtf8(),
         QStringLiteral("cafﾃｩ"), QStringLiteral("Mﾃｼller")},
        {"UTF-8, Latin accents that are not Shift-JIS", QStringLiteral("à\nF2=ß").toUtf8(),
         QStringLiteral("à"), QStringLiteral("ß")},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // The F1 line ends in the bare line feed inside values and the F2 line in CR LF; neither
        // ending may leave anything in the text.
        const TIniFile settings(
            Write(file.mark + "[FunctionKeyDefine]\r\nF1=" + file.values + "\r\n"));
        EXPECT_EQ(ReadFunctionKeyText(settings, 0), file.f1);
        EXPECT_EQ(ReadFunctionKeyText(settings, 1), file.f2);
    }
}

// Files no set-up writes, in the settings file's place: only the start of a large one is read
// and a device or pipe counts as missing, so the presets are the file's first ones or the
// built-in ones (and start-up neither waits nor fills memory: bench/README.md has figures).
TEST_F(FunctionKeySettingsTest, HugeAndSpecialFilesGiveTheFirstOrBuiltInPhrases) {
    const QByteArray start = "[FunctionKeyDefine]\nF1=first\n";
    const auto largeFile = [this, &start](qint64 size) {
        // The maker runs later, in the loop: size is copied because the outer call has ended by
        // then, while start lives to the end of the test.
        return [this, &start, size] {
            QFile file(QFile::decodeName(Write(start)));
            return file.resize(size);  // a hole: takes no room on disk
        };
    };
    const struct {
        const char* name;
        std::function<bool()> make;
        QString f1;
    } files[] = {
        {"100 MB file", largeFile(100'000'000), QStringLiteral("first")},
        {"4 GB sparse file", largeFile(4LL << 30), QStringLiteral("first")},
        {"10 MB single line",
         [this] {
             // The path Write returns becomes the bool that make must give. Of the ten million
             // letters only the first 2047 are expected back.
             return !Write("[FunctionKeyDefine]\nF1=" + QByteArray(10'000'000, 'a')).isEmpty();
         },
         QString(2047, u'a')},
        {"/dev/zero", [this] { return ::symlink("/dev/zero", Path().constData()) == 0; },
         Defaults[0]},
        {"a pipe nobody writes to", [this] { return ::mkfifo(Path().constData(), 0644) == 0; },
         Defaults[0]},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // symlink and mkfifo fail where the name already exists, and writing through a leftover
        // link or pipe would reach the device or block.
        QFile::remove(QFile::decodeName(Path()));
        const bool made = file.make();
        EXPECT_TRUE(made) << "could not put the file in place";
        if (!made) {
            continue;
        }
        QStringList expected = Defaults;
        expected[0] = file.f1;
        // An ordinary open of the pipe would wait for a writer that never comes, so a reader that
        // lost its check would hang here rather than fail.
        EXPECT_EQ(ReadAll(TIniFile(Path())), expected);
    }
}

}  // namespace
