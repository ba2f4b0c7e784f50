// Which encoding a settings file is read in, over real phrases, and the start of a large file
// cut at a byte count that falls inside a character.
#include <gtest/gtest.h>

#include <QStringEncoder>

#include "platform/codepage/ProgramText.h"
#include "platform/ini/ProfileEncoding.h"

namespace {

enum class Saved { Utf8, Utf8WithMark, Utf16LE, Utf16BE, CodePage932 };

QByteArray Save(const QString& text, Saved saved) {
    switch (saved) {
        case Saved::Utf8:
            return text.toUtf8();
        case Saved::Utf8WithMark:
            return "\xEF\xBB\xBF" + text.toUtf8();
        case Saved::Utf16LE:
            return QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
                .encode(text);
        case Saved::Utf16BE:
            return QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom)
                .encode(text);
        case Saved::CodePage932:
            return QByteArray::fromStdString(WideToAnsi(text));
    }
    return {};
}

// Files as players save them. Without a byte-order mark, a file that is valid UTF-8 and holds
// only two-byte sequences reads as code page 932 when it is valid there too: half-width
// katakana must, and so `25°` and often Greek and Cyrillic letters do; the mark makes them read
// as written.
TEST(ProfileEncoding, RealPhrasesReadAsSavedOrAsTheReadmeSays) {
    const struct {
        const char* what;
        QString phrase;
        Saved saved;
        QString read;
    } files[] = {
        {"half-width katakana, Shift-JIS", QStringLiteral("ｱﾘｶﾞﾄｳ ﾂｲ"), Saved::CodePage932,
         QStringLiteral("ｱﾘｶﾞﾄｳ ﾂｲ")},
        {"Japanese, UTF-8", QStringLiteral("了解しました"), Saved::Utf8,
         QStringLiteral("了解しました")},
        {"Japanese, Shift-JIS", QStringLiteral("了解しました"), Saved::CodePage932,
         QStringLiteral("了解しました")},
        {"ASCII", QStringLiteral("gg wp"), Saved::Utf8, QStringLiteral("gg wp")},
        {"degree sign, UTF-8", QStringLiteral("25°"), Saved::Utf8, QStringLiteral("25ﾂｰ")},
        {"degree sign, UTF-8 with a mark", QStringLiteral("25°"), Saved::Utf8WithMark,
         QStringLiteral("25°")},
        {"Greek, UTF-8", QStringLiteral("αβγ"), Saved::Utf8, QStringLiteral("ﾎｱﾎｲﾎｳ")},
        {"Greek, UTF-8 with a mark", QStringLiteral("αβγ"), Saved::Utf8WithMark,
         QStringLiteral("αβγ")},
        {"Cyrillic, UTF-8", QStringLiteral("да"), Saved::Utf8, QStringLiteral("ﾐｴﾐｰ")},
        {"Cyrillic with a byte code page 932 lacks, UTF-8", QStringLiteral("Привет"), Saved::Utf8,
         QStringLiteral("Привет")},
        {"Greek with Japanese, UTF-8", QStringLiteral("αβγ です"), Saved::Utf8,
         QStringLiteral("αβγ です")},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        const QString text = QStringLiteral("[S]\nF1=") + file.phrase + QLatin1Char('\n');
        EXPECT_EQ(DecodeProfile(Save(text, file.saved)),
                  QStringLiteral("[S]\nF1=") + file.read + QLatin1Char('\n'));
    }
}

// Cut anywhere in the last characters, the start of a file reads as the whole characters before
// the cut, in the file's own encoding: no broken character at the end, and no other encoding.
TEST(ProfileEncoding, CutNeverSplitsACharacter) {
    const struct {
        const char* what;
        QString filler;  // repeated up to the cut
        Saved saved;
    } files[] = {
        {"Japanese, UTF-8", QStringLiteral("了解しました"), Saved::Utf8},
        {"emoji, UTF-8", QStringLiteral("😀"), Saved::Utf8},
        {"Japanese, UTF-8 with a mark", QStringLiteral("了解"), Saved::Utf8WithMark},
        {"Japanese and emoji, UTF-16LE", QStringLiteral("了😀"), Saved::Utf16LE},
        {"Japanese and emoji, UTF-16BE", QStringLiteral("了😀"), Saved::Utf16BE},
        {"kanji, Shift-JIS", QStringLiteral("了解しました"), Saved::CodePage932},
        {"kanji and half-width katakana, Shift-JIS", QStringLiteral("了ｱ"), Saved::CodePage932},
    };
    for (const auto& file : files) {
        const QString head = QStringLiteral("[S]\nF1=");
        const QString whole = head + file.filler.repeated(20);
        const QByteArray bytes = Save(whole, file.saved);
        for (qsizetype cut = bytes.size() - 8; cut <= bytes.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << file.what << ", cut at " << cut);
            const QString read = DecodeProfile(bytes.first(cut), ProfileExtent::CutShort);
            EXPECT_TRUE(whole.startsWith(read)) << read.toStdString();
            EXPECT_GT(read.size(), head.size() + 4);
        }
    }
}

// A file cut short reads as the start of the whole file's text, less the one character the cut
// split: the character is dropped in the encoding the whole file has, and its bytes still count
// when that encoding is chosen.
TEST(ProfileEncoding, CutFileReadsAsTheStartOfTheWholeFile) {
    const struct {
        const char* what;
        QByteArray whole;
        qsizetype cut;  // bytes kept
        QString read;
    } files[] = {
        {"Shift-JIS, a lead byte without a pair, then a pair split", "F1=\x85\x82\xA0", 5,
         QStringLiteral("F1=\uFFFD")},
        {"Shift-JIS, a pair split after a pair", "F1=\x82\xA0\x82\xA0", 6, QStringLiteral("F1=あ")},
        {"Shift-JIS, a pair split whose second byte could lead", "F1=\x88\x9F", 4,
         QStringLiteral("F1=")},
        {"Shift-JIS, cut after a pair whose second byte could lead", "F1=\x88\x9F", 5,
         QStringLiteral("F1=亜")},
        {"UTF-8 whose only Japanese the cut split after two bytes", "F1=\xC3\xA9\xE3\x81\x82", 7,
         QStringLiteral("F1=é")},
        {"UTF-8 whose only Japanese the cut split after one byte", "F1=\xC3\xA9\xE3\x81\x82", 6,
         QStringLiteral("F1=é")},
        {"UTF-8 with two-byte characters only, one split", "F1=\xC3\xA9\xC3\xA9", 6,
         QStringLiteral("F1=ﾃｩﾃ")},
        {"no UTF-8 sequence begins E0 80", "F1=\xC3\xA9\xE0\x80\x41", 7, QStringLiteral("F1=ﾃｩ烙")},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        const QString read = DecodeProfile(file.whole.first(file.cut), ProfileExtent::CutShort);
        EXPECT_EQ(read, file.read);
        EXPECT_TRUE(DecodeProfile(file.whole).startsWith(read))
            << DecodeProfile(file.whole).toStdString();
    }
}

}  // namespace
