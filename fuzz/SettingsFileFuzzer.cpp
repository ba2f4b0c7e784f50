// Fuzz target: settings files written from a structure the input picks, read back through
// TIniFile as the program reads them. The expected values follow from the reading rules of
// the README, worked out here on the structure, not by the reader's code.
//
// The input picks sections, and in them key lines, comments, blank lines, lines without '=',
// headers and key lines before any section; names in any ASCII case; values with blanks,
// quotes, '=', ';', kana, kanji, half-width katakana and characters code page 932 lacks; long
// runs of one character around the 2,047-byte limit; line ends; the encoding (UTF-8 with or
// without a byte-order mark, UTF-16 in either byte order, code page 932). Some files go on past
// the 1 MiB that is read (one input in 32), with a key line that the cut splits inside a character.
//
// Checked: every key of the first section of its name comes back, its name in any case, as
// the rules make it (blanks around it dropped, one pair of enclosing quotes dropped, cut
// before the character that would pass 2,047 bytes of code page 932); a key outside any
// section, only in a later section of the same name, or in a comment, does not; the line the 1 MiB
// cut splits gives the start of its value or nothing, never a broken character; lines after it give
// nothing.

#include <fuzzer/FuzzedDataProvider.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>

#include "fuzz/FuzzCheck.h"
#include "platform/ini/IniFile.h"

namespace {

constexpr qsizetype kReadBytes = 1024 * 1024;  // the README: only the first 1 MiB is read
constexpr qsizetype kValueBytes = 2047;        // a phrase is cut at 2,047 bytes of Shift-JIS

enum class Encoding { Utf8, Utf8WithMark, Utf16LE, Utf16BE, CodePage932 };

// Characters of names and values. Those in the first list read back as written in every
// encoding; the second only where the file is Unicode (code page 932 lacks them or holds them
// only as a look-alike).
const char16_t kEveryEncoding[] = u" \t=;[]\"'\\%&#abcXYZ019_-~あ了解ｱﾞ～￥＝";
const char16_t kUnicodeOnly[] = u"é°α¥〜—";
const char16_t kNameCharacters[] = u"abcdefxyzABCDEFXYZ019_ -あ";

// Bytes of code page 932 a character takes: one for ASCII and half-width katakana, two for
// every other (also a character the code page lacks, and one sent as a two-byte look-alike).
int ProgramTextBytes(QStringView character) {
    const char16_t c = character.front().unicode();
    return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2;
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QString Trimmed(QString text) {
    while (!text.isEmpty() && IsBlank(text.front())) {
        text.remove(0, 1);
    }
    while (!text.isEmpty() && IsBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

// The value a key line "name=raw" gives by the README's rules.
QString ExpectedValue(const QString& raw) {
    QString value = Trimmed(raw);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.front() == value.back()) {
        value = value.mid(1, value.size() - 2);
    }
    qsizetype bytes = 0;
    qsizetype kept = 0;
    while (kept < value.size()) {
        const qsizetype units = value.at(kept).isHighSurrogate() ? 2 : 1;
        bytes += ProgramTextBytes(QStringView(value).mid(kept, units));
        if (bytes > kValueBytes) {
            break;
        }
        kept += units;
    }
    return value.left(kept);
}

QString AsciiFolded(const QString& name) {
    QString folded = name;
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + 32);
        }
    }
    return folded;
}

class Generator {
  public:
    Generator(const uint8_t* data, size_t size) : input_(data, size) {}

    bool Has() { return input_.remaining_bytes() > 0; }
    int Pick(int last) { return input_.ConsumeIntegralInRange<int>(0, last); }
    bool Coin() { return input_.ConsumeBool(); }

    QChar Character(bool unicode) {
        const std::u16string_view every(kEveryEncoding);
        const std::u16string_view more(kUnicodeOnly);
        const int at = Pick(int(every.size() + (unicode ? more.size() : 0)) - 1);
        return QChar(at < int(every.size()) ? every[at] : more[at - every.size()]);
    }
    QString Text(bool unicode, int longest) {
        QString text;
        for (int n = Pick(longest); n > 0; --n) {
            text += Character(unicode);
        }
        if (Pick(7) == 0) {  // a long run of one character, about the 2,047-byte limit
            const QString run =
                unicode && Coin() ? QStringLiteral("😀") : QString(Character(unicode));
            text += run.repeated(Pick(3) == 0 ? Pick(2100) : 1000 + Pick(100));
        }
        return text;
    }
    // A name that is no comment or header, has no '=' or ']', and is not blank.
    QString Name() {
        QString name;
        for (int n = 1 + Pick(6); n > 0; --n) {
            name +=
                QChar(kNameCharacters[Pick(int(std::u16string_view(kNameCharacters).size()) - 1)]);
        }
        name = Trimmed(name);
        return name.isEmpty() ? QStringLiteral("k") : name;
    }
    // The name in other ASCII cases, which must match it.
    QString OtherCase(const QString& name) {
        QString other = name;
        for (QChar& c : other) {
            if (c.isLetter() && c.unicode() < 0x80 && Coin()) {
                c = c.isUpper() ? c.toLower() : c.toUpper();
            }
        }
        return other;
    }
    QString Blanks() {
        static const QString kinds[] = {QString(), QStringLiteral(" "), QStringLiteral("\t"),
                                        QStringLiteral(" \t  ")};
        return kinds[Pick(3)];
    }
    QString LineEnd() {
        static const QString ends[] = {QStringLiteral("\n"), QStringLiteral("\r\n"),
                                       QStringLiteral("\r")};
        return ends[Pick(2)];
    }

  private:
    FuzzedDataProvider input_;
};

struct Key {
    QString section;  // folded
    QString name;
    QString value;  // expected
};

QByteArray Encoded(const QString& text, Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8:
            return text.toUtf8();
        case Encoding::Utf8WithMark:
            return "\xEF\xBB\xBF" + text.toUtf8();
        case Encoding::Utf16LE:
        case Encoding::Utf16BE: {
            QStringEncoder encoder(encoding == Encoding::Utf16LE ? QStringConverter::Utf16LE
                                                                 : QStringConverter::Utf16BE,
                                   QStringConverter::Flag::WriteBom);
            return encoder.encode(text);
        }
        case Encoding::CodePage932: {
            QByteArray utf8 = text.toUtf8();
            QByteArray bytes(utf8.size() * 2, '\0');
            iconv_t cd = iconv_open("CP932", "UTF-8");
            char* in = utf8.data();
            size_t inLeft = size_t(utf8.size());
            char* out = bytes.data();
            size_t outLeft = size_t(bytes.size());
            FUZZ_CHECK(iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1));
            iconv_close(cd);
            bytes.truncate(bytes.size() - qsizetype(outLeft));
            return bytes;
        }
    }
    return {};
}

const QByteArray& FilePath() {
    static const QByteArray path = [] {
        char folder[] = "/tmp/fuzz-settings-XXXXXX";
        FUZZ_CHECK(::mkdtemp(folder) != nullptr);
        return QByteArray(folder) + "/PallorinWindow.INI";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Generator input(data, size);
    const auto encoding = static_cast<Encoding>(input.Pick(4));
    const bool unicode = encoding != Encoding::CodePage932;
    const bool pastTheCut = input.Pick(31) == 0;  // a 1 MiB file costs some 30 small ones
    // Chosen first, while the input lasts: the cut line's character, how many bytes of its
    // value come before the cut, and the length of the comment line before it.
    const QChar cutCharacter = input.Character(unicode);
    const qsizetype valueBefore = 1 + input.Pick(2999);
    const int padding = input.Pick(70);

    // The first line settles the encoding where no mark does: kanji whose code page 932
    // bytes are no UTF-8 (97 B9 ...), or Japanese, which in UTF-8 has three-byte sequences.
    QString text = QStringLiteral("; 了解") + input.LineEnd();
    std::vector<Key> keys;
    std::vector<QString> sections;                    // folded, in order
    std::vector<std::pair<QString, QString>> absent;  // section, key that must not be found
    bool inSection = false;
    for (int lines = 0; input.Has() && lines < 200; ++lines) {
        const QString blanks = input.Blanks();
        switch (input.Pick(6)) {
            case 0: {
                const QString name = input.Name();
                text += blanks + u'[' + input.Blanks() + name + input.Blanks() + u']' +
                        (input.Coin() ? input.Text(unicode, 4) : QString());
                sections.push_back(AsciiFolded(name));
                inSection = true;
                break;
            }
            case 1: {
                // A comment that would be a key line without its ';': no key of that name.
                const QString name = u';' + input.Name();
                text += blanks + name + input.Blanks() + u'=' + input.Text(unicode, 4);
                if (inSection) {
                    absent.push_back({sections.back(), name});
                }
                break;
            }
            case 2:
                break;  // a blank line
            case 3:
                text += blanks + input.Name();  // no '='
                break;
            default: {
                const QString name = input.Name();
                QString raw = input.Text(unicode, 12);
                if (input.Pick(3) == 0) {
                    const QChar quote = input.Coin() ? u'"' : u'\'';
                    raw = input.Blanks() + quote + raw + quote + input.Blanks();
                }
                text += blanks + name + input.Blanks() + u'=' + raw;
                const QString folded = AsciiFolded(name);
                if (!inSection) {
                    absent.push_back({QString(), name});
                    break;
                }
                const QString& section = sections.back();
                bool firstOfItsSection = true;
                bool firstOfItsName = true;
                for (const QString& other : sections) {
                    if (other == section) {
                        firstOfItsSection = &other == &sections.back();
                        break;
                    }
                }
                for (const Key& key : keys) {
                    firstOfItsName = firstOfItsName &&
                                     !(key.section == section && AsciiFolded(key.name) == folded);
                }
                if (firstOfItsSection && firstOfItsName) {
                    keys.push_back({section, name, ExpectedValue(raw)});
                } else if (!firstOfItsSection && firstOfItsName) {
                    absent.push_back({section, name});
                }
                break;
            }
        }
        text += input.LineEnd();
    }
    // Past the cut: filler, then a key line whose value the 1 MiB cut splits (in a character,
    // or between two), then a line that is not read at all.
    QByteArray bytes = Encoded(text, encoding);
    QString cutValue;
    const bool cutLine = pastTheCut && bytes.size() < kReadBytes - 8192;  // room for it
    if (cutLine) {
        const auto more = [encoding](const QString& lines) {
            const QByteArray encoded = Encoded(lines, encoding);
            const qsizetype mark = encoding == Encoding::Utf8WithMark ? 3
                                   : encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE
                                       ? 2
                                       : 0;
            return encoded.sliced(mark);
        };
        bytes += more(QStringLiteral("[cut]\n"));
        const QByteArray filler = more(u';' + QString(70, u'-') + u'\n');
        const QByteArray padLine = more(u';' + QString(padding, u'-') + u'\n');
        const QByteArray name = more(QStringLiteral("Cut="));
        while (bytes.size() + filler.size() + padLine.size() + name.size() <
               kReadBytes - valueBefore) {
            bytes += filler;
        }
        bytes += padLine + name;
        const qsizetype valueStart = bytes.size();
        cutValue = QString(cutCharacter).repeated(4000);
        bytes += more(cutValue + QStringLiteral("\nafter=cut\n"));
        // The characters wholly before the cut.
        cutValue.truncate((kReadBytes - valueStart) / more(QString(cutCharacter)).size());
        sections.push_back(QStringLiteral("cut"));
    }
    if (!sections.empty()) {
        // Keys before any section belong to none, not to the first.
        for (auto& [section, name] : absent) {
            if (section.isEmpty()) {
                section = sections.front();
            }
        }
    }

    const QByteArray& path = FilePath();
    QFile file(QString::fromLocal8Bit(path));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
    file.close();

    // Every key of the structure, and every name that must not be found, asked for section by
    // section: the reader keeps the section it looked up last, as the program asks in one.
    const QString missing = QStringLiteral("\x01missing");
    struct Question {
        QString section;
        QString name;
        QString answer;
    };
    std::vector<Question> questions;
    for (const Key& key : keys) {
        questions.push_back({key.section, key.name, key.value});
    }
    for (const auto& [absentSection, absentName] : absent) {
        const QString& section = absentSection;
        const QString& name = absentName;
        const bool elsewhere = std::any_of(keys.begin(), keys.end(), [&](const Key& key) {
            return key.section == section && AsciiFolded(key.name) == AsciiFolded(name);
        });
        if (!section.isEmpty() && !elsewhere) {
            questions.push_back({section, name, missing});
        }
    }
    std::sort(questions.begin(), questions.end(),
              [](const Question& a, const Question& b) { return a.section < b.section; });
    const TIniFile settings(path);
    for (const Question& question : questions) {
        // The names in other cases: the first section of the folded name, the first key.
        const QString read = settings.ReadString(input.OtherCase(question.section),
                                                 input.OtherCase(question.name), missing);
        if (read != question.answer) {
            std::fprintf(stderr, "key %s: read %s, expected %s\n", qPrintable(question.name),
                         qPrintable(read.left(80)), qPrintable(question.answer.left(80)));
        }
        FUZZ_CHECK(read == question.answer);
    }
    if (cutLine && std::count(sections.begin(), sections.end(), QStringLiteral("cut")) == 1) {
        const QString read =
            settings.ReadString(QStringLiteral("CUT"), QStringLiteral("cut"), missing);
        if (read != ExpectedValue(cutValue)) {
            std::fprintf(stderr, "cut value: read %d characters %s, expected %d\n",
                         int(read.size()), qPrintable(read.right(4)),
                         int(ExpectedValue(cutValue).size()));
        }
        FUZZ_CHECK(read == ExpectedValue(cutValue));
        FUZZ_CHECK(settings.ReadString(QStringLiteral("cut"), QStringLiteral("after"), missing) ==
                   missing);
    }
    return 0;
}
