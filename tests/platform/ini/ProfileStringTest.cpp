// The settings-file reader: its syntax, its length limit and the encodings it recognises,
// over bytes, and the file-level cases through TIniFile.
#include <gtest/gtest.h>

#include <unistd.h>
#include <optional>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "platform/codepage/ProgramText.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/ProfileEncoding.h"
#include "platform/ini/ProfileString.h"

namespace {

// Tests the reader first on bytes in memory, then on real files. ReadProfileString decodes the
// bytes, finds the section in the text and looks the key up among that section's lines; a missing
// section or key gives no value, while a key with nothing after its '=' gives an empty one. The
// tables of syntax, length limit and broken bytes all go through it. The IniFileTest cases write
// files into a temporary folder and read them through TIniFile, where the caller's default takes
// the place of a missing value.
std::optional<QString> ReadProfileString(const QByteArray& file, const QString& section,
                                         const QString& key) {
    // Kept in a variable of its own because the section found is a view of text, which must
    // outlive the lookup.
    const QString text = DecodeProfile(file);
    const std::optional<QStringView> lines = FindProfileSection(text, section);
    return lines ? ProfileSectionKeys(*lines).Value(key) : std::nullopt;
}

struct Lookup {
    const char* name;
    // Bytes with a length, not a C string, so a file can hold a zero byte. That case passes its
    // length, 17: ten for the header line and seven for "F1=a", the zero, "b" and the line end.
    QByteArray file;
    const char* key;
    // nullopt means the key was not found; "" means it was found with an empty value.
    std::optional<QString> expected;
};

TEST(ProfileString, Syntax) {
    // Blanks around a value go first, then one matching pair of quotes, and what the pair held
    // stays as it is: `" a "` keeps its inner blanks, and `""a""` becomes `"a"`.
    const Lookup lookups[] = {
        {"plain", "[Presets]\nF1=hello\n", "F1", "hello"},
        {"case-free names", "[pReSeTs]\nf1=x\n", "F1", "x"},
        {"missing key", "[Presets]\nF2=x\n", "F1", std::nullopt},
        {"missing section", "[Other]\nF1=x\n", "F1", std::nullopt},
        {"empty file", "", "F1", std::nullopt},
        {"empty value is kept", "[Presets]\nF1=\n", "F1", ""},
        {"blank value is empty", "[Presets]\nF1= \t \n", "F1", ""},
        {"blanks dropped", " \t[ Presets ] \n  F1 \t=  a  b \t\n", "F1", "a  b"},
        {"double quotes", "[Presets]\nF1= \" a \" \n", "F1", " a "},
        {"single quotes", "[Presets]\nF1='a'\n", "F1", "a"},
        {"one pair only", "[Presets]\nF1=\"\"a\"\"\n", "F1", "\"a\""},
        {"unmatched quotes stay", "[Presets]\nF1=\"a'\n", "F1", "\"a'"},
        {"a lone quote stays", "[Presets]\nF1=\"\n", "F1", "\""},
        {"value holds '='", "[Presets]\nF1=a=b\n", "F1", "a=b"},
        {"comment", "[Presets]\n;F1=no\n  ; F1=no\nF1=yes\n", "F1", "yes"},
        {"commented section", ";[Presets]\nF1=no\n", "F1", std::nullopt},
        {"first key wins", "[Presets]\nF1=a\nf1=b\n", "F1", "a"},
        {"first section wins", "[Presets]\nF1=a\n[PRESETS]\nF1=b\n", "F1", "a"},
        {"only the first section", "[Presets]\nF2=a\n[Presets]\nF1=b\n", "F1", std::nullopt},
        {"other section's key", "[Other]\nF1=a\n[Presets]\nF2=b\n", "F1", std::nullopt},
        {"key before any section", "F1=a\n[Presets]\n", "F1", std::nullopt},
        {"line without '='", "[Presets]\nF1\nF1=x\n", "F1", "x"},
        {"CRLF", "[Presets]\r\nF1=a\r\nF2=b\r\n", "F1", "a"},
        {"lone CR", "[Presets]\rF1=a\rF2=b", "F1", "a"},
        {"no final line end", "[Presets]\nF1=a", "F1", "a"},
        {"header without ']'", "[Presets\nF1=a\n", "F1", "a"},
        {"text after ']'", "[Presets] junk\nF1=a\n", "F1", "a"},
        {"a zero byte is text", QByteArray("[Presets]\nF1=a\0b\n", 17), "F1",
         QString::fromLatin1("a\0b", 3)},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(lookup.name);
        EXPECT_EQ(ReadProfileString(lookup.file, "Presets", lookup.key), lookup.expected);
    }
}

// Code page 932 trail bytes can be '[' or ']' (ゾ is 83 5D, ー is 81 5B); they belong to
// their character and neither end nor start a section name.
TEST(ProfileString, CodePage932TrailBytesAreNotBrackets) {
    // In code page 932 the name begins 83 5D 81 5B, so a search of the raw bytes for ']' would end
    // it at the second byte.
    const QString section = QStringLiteral("ゾーン");
    const QByteArray file = "[" + QByteArray::fromStdString(WideToAnsi(section)) + "]\nF1=a\n";
    EXPECT_EQ(ReadProfileString(file, section, "F1"), QString("a"));
}

struct Limit {
    const char* name;
    QByteArray file;
    QString expected;
};

// The byte-order mark is written because the reader has to recognise the encoding from the file
// itself.
QByteArray Utf16File(const QString& text,
                     QStringConverter::Encoding encoding = QStringConverter::Utf16LE) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

QByteArray CodePage932(const QString& text) {
    return QByteArray::fromStdString(WideToAnsi(text));
}

// The limit counts the value as program text (code page 932), whatever the file's encoding,
// and never keeps part of a character.
TEST(ProfileString, ValueIsCutAt2047BytesOfProgramText) {
    // One byte short of the limit: a two-byte character after it would make 2048, so that
    // character is dropped whole and 2046 bytes remain.
    const QString a2046(2046, u'a');
    const QString a2047(2047, u'a');
    // 1023 kana are 2046 bytes, so an "a" before them still fits at exactly 2047, while the 1024th
    // kana would make 2048. In UTF-8 the 1023 take 3069 bytes of the file and are kept all the
    // same.
    const QString kana1023(1023, u'あ');  // 2 bytes each in code page 932, 3 in UTF-8
    const QString kana1024(1024, u'あ');
    const Limit limits[] = {
        {"ascii, exactly 2047", "[S]\nF1=" + QByteArray(2047, 'a'), a2047},
        {"ascii, 3000", "[S]\nF1=" + QByteArray(3000, 'a'), a2047},
        {"cut after unquoting", "[S]\nF1=\"" + QByteArray(2047, 'a') + "\"", a2047},
        {"cp932, 1 + 2 x 1023 fits", "[S]\nF1=a" + CodePage932(kana1023), "a" + kana1023},
        {"cp932, double-byte character straddles",
         "[S]\nF1=" + CodePage932(a2046 + QStringLiteral("あ")), a2046},
        {"cp932, half-width katakana is one byte each",
         "[S]\nF1=" + CodePage932(QString(2048, u'ｱ')), QString(2047, u'ｱ')},
        {"utf-8, 1023 kana kept, the 1024th cut", "[S]\nF1=" + kana1024.toUtf8(), kana1023},
        {"utf-8, kana straddles", "[S]\nF1=" + (a2046 + QStringLiteral("あ")).toUtf8(), a2046},
        {"utf-16LE, 2047 ascii kept", Utf16File("[S]\nF1=" + a2047 + "b"), a2047},
        {"utf-16BE, 1023 kana kept", Utf16File("[S]\nF1=" + kana1024, QStringConverter::Utf16BE),
         kana1023},
        {"utf-16, a character the code page lacks counts two bytes",
         Utf16File("[S]\nF1=" + a2046 + QStringLiteral("😀")), a2046},
    };
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.name);
        EXPECT_EQ(ReadProfileString(limit.file, "S", "F1"), limit.expected);
    }
}

// Whatever the bytes, the reader answers; broken sequences become U+FFFD in the value.
TEST(ProfileString, BrokenBytesStillRead) {
    // The damage must stay within its own line: a lead byte just before a line end must not
    // swallow it, or F2 on the next line would be lost.
    const Lookup lookups[] = {
        {"cp932 lead byte at the end", "[S]\nF1=a\x82", "F1", QStringLiteral("a\uFFFD")},
        {"cp932 lead byte before the line end", "[S]\nF1=a\x82\nF2=b", "F2", "b"},
        {"utf-8 mark, broken utf-8", "\xEF\xBB\xBF[S]\nF1=a\xE3\x81\nF2=b", "F2", "b"},
        {"utf-16, odd last byte", Utf16File("[S]\nF1=ab") + "x", "F1", QStringLiteral("ab\uFFFD")},
        {"utf-16 mark only", "\xFF\xFE", "F1", std::nullopt},
        {"utf-16BE, odd last byte", Utf16File("[S]\nF1=ab", QStringConverter::Utf16BE) + "x", "F1",
         QStringLiteral("ab\uFFFD")},
        {"brackets and equals only", "[\n]\n=\n[]\n=x", "F1", std::nullopt},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(lookup.name);
        EXPECT_EQ(ReadProfileString(lookup.file, "S", lookup.key), lookup.expected);
    }
}

// Each test gets a fixture of its own, and so an empty folder that is removed with it; the tests
// can reuse the name a.INI.
class IniFileTest : public ::testing::Test {
  protected:
    QByteArray PathOf(const QString& name) const {
        return QFile::encodeName(QDir(folder_.path()).filePath(name));
    }
    // Replaces a file that is already there. The file is closed when this returns, so its bytes
    // are written before the caller opens the path. A failed open is only noted with EXPECT, as
    // ASSERT cannot be used in a function that returns a value.
    QByteArray Write(const QString& name, const QByteArray& bytes) const {
        QFile file(QFile::decodeName(PathOf(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return PathOf(name);
    }

    QTemporaryDir folder_;
};

TEST_F(IniFileTest, ReadsTheFileAndFallsBackPerKey) {
    const TIniFile ini(Write("a.INI", "[S]\nF1=one\nF2=\n"));
    EXPECT_EQ(ini.ReadString("S", "F1", "d"), "one");
    // A key that is present but empty does not fall back to the default.
    EXPECT_EQ(ini.ReadString("S", "F2", "d"), "");
    EXPECT_EQ(ini.ReadString("S", "F3", "d"), "d");
}

TEST_F(IniFileTest, ReadsTheFileOnce) {
    const QByteArray path = Write("a.INI", "[S]\nF1=one\nF2=two\n");
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "F1", "d"), "one");
    // F2 has not been asked for before the file changes, so the old value shows that the whole
    // file was kept, not just the values already looked up.
    Write("a.INI", "[S]\nF2=changed\n");
    EXPECT_EQ(ini.ReadString("S", "F2", "d"), "two");
}

TEST_F(IniFileTest, OnlyTheStartOfALargeFileIsRead) {
    QByteArray bytes = "[S]\nF1=early\n";
    // Fills up with comment lines of 101 bytes until the limit is reached, so F2 begins at or past
    // it and is not seen.
    while (bytes.size() < ProfileFileLimit) {
        bytes += ";" + QByteArray(99, '-') + "\n";
    }
    const TIniFile ini(Write("a.INI", bytes + "F2=late\n"));
    EXPECT_EQ(ini.ReadString("S", "F1", "d"), "early");
    EXPECT_EQ(ini.ReadString("S", "F2", "d"), "d");
}

// A UTF-8 file without a mark whose cut falls inside a character still reads as UTF-8.
TEST_F(IniFileTest, LargeUtf8FileCutInsideACharacterStaysUtf8) {
    // The text before the filler is 27 bytes and each filler character three, so the cut falls
    // inside a character unless the limit is a multiple of three. The filler is in a comment line
    // and leaves F1 alone.
    QByteArray bytes = "[S]\nF1=" + QStringLiteral("了解しました").toUtf8() + "\n;";
    while (bytes.size() <= ProfileFileLimit) {
        bytes += QStringLiteral("あ").toUtf8();
    }
    // Stops the test if the limit ever falls between two characters, since it would then pass
    // without testing the cut.
    ASSERT_NE(QByteArrayView(bytes).first(ProfileFileLimit).isValidUtf8(), true);
    const TIniFile ini(Write("a.INI", bytes));
    EXPECT_EQ(ini.ReadString("S", "F1", "d"), QStringLiteral("了解しました"));
}

TEST_F(IniFileTest, MissingFileOrDirectoryCountsAsAbsent) {
    EXPECT_EQ(TIniFile(PathOf("missing.INI")).ReadString("S", "F1", "d"), "d");
    // A directory exists under that name but has no contents to read, so it too must give the
    // default.
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.INI"));
    EXPECT_EQ(TIniFile(PathOf("folder.INI")).ReadString("S", "F1", "d"), "d");
}

TEST_F(IniFileTest, FileWithoutReadPermissionCountsAsAbsent) {
    // Root would read the file in spite of its permissions and get "secret".
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads files without read permission";
    }
    const QByteArray locked = Write("locked.INI", "[S]\nF1=secret\n");
    ASSERT_TRUE(QFile::setPermissions(QFile::decodeName(locked), QFileDevice::Permissions()));
    EXPECT_EQ(TIniFile(locked).ReadString("S", "F1", "d"), "d");
}

}  // namespace
