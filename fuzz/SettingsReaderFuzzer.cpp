// Fuzz target: the settings-file reader over any bytes, asked for names taken from the input.
//
// Input: the section name up to the first LF, the key name up to the second LF (both read as
// UTF-8), then the file's bytes. Keeping the names in the input lets the fuzzer reach values
// in any section and under any key, not only in a fixed one.
//
// Properties checked besides memory safety:
//  - a value holds at most ProfileValueLimit bytes as stored in the file's encoding;
//  - a value is never half a character: when the whole file reads without a replacement
//    character, the value is a piece of the file's text and so holds none either;
//  - names match without regard to case: other letter case in the names gives the same value.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QByteArray>
#include <QString>

#include "fuzz/FuzzCheck.h"
#include "platform/Exception.h"
#include "platform/ProgramText.h"
#include "platform/ini/ProfileEncoding.h"
#include "platform/ini/ProfileString.h"

namespace {

constexpr QChar kReplacement(0xFFFD);

// The input up to the next LF, which is dropped; all of it when there is none.
std::string_view TakeLine(std::string_view& input) {
    const size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return line;
}

QString FromUtf8(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The fewest bytes `text` can have taken in the file. A replacement character stands for a
// broken sequence, which is at least one byte.
qsizetype LeastStoredSize(ProfileEncoding encoding, const QString& text) {
    const qsizetype replacements = text.count(kReplacement);
    QString whole = text;
    whole.remove(kReplacement);
    switch (encoding) {
        case ProfileEncoding::Utf8:
            return whole.toUtf8().size() + replacements;
        case ProfileEncoding::Utf16LE:
            return whole.size() * 2 + replacements;
        case ProfileEncoding::CodePage932:
            break;
    }
    try {
        return static_cast<qsizetype>(WideToAnsi(whole).size()) + replacements;
    } catch (const EUnencodableText&) {
        // A character read from the file that does not go back: count it as one byte each.
        return text.size();
    }
}

// Flips the case of the ASCII letters only: other letters may change length when cased.
QString OtherCase(const QString& name) {
    QString flipped = name;
    for (QChar& c : flipped) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - u'a' + u'A');
        } else if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() - u'A' + u'a');
        }
    }
    return flipped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const QString section = FromUtf8(TakeLine(input));
    const QString key = FromUtf8(TakeLine(input));
    const QByteArray file(input.data(), static_cast<qsizetype>(input.size()));

    const std::optional<QString> value = ReadProfileString(file, section, key);
    FUZZ_CHECK(ReadProfileString(file, OtherCase(section), OtherCase(key)) == value);
    if (!value) {
        return 0;
    }
    const ProfileLayout layout = DetectProfileEncoding(file);
    FUZZ_CHECK(LeastStoredSize(layout.encoding, *value) <= ProfileValueLimit);

    const QString text =
        DecodeProfileText(layout.encoding, QByteArrayView(file).sliced(layout.textStart));
    if (!text.contains(kReplacement)) {
        FUZZ_CHECK(text.contains(*value));
    }
    return 0;
}
