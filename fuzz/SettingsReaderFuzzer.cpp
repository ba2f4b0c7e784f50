// Fuzz target: the settings-file reader over any bytes, asked for names taken from the input.
//
// Input: the section name up to the first LF, the key name up to the second LF (both read as
// UTF-8), then the file's bytes. Keeping the names in the input lets the fuzzer reach values
// in any section and under any key, not only in a fixed one.
//
// Properties checked besides memory safety:
//  - a value holds at most ProfileValueLimit bytes as program text (code page 932), a
//    character the code page lacks counted as two bytes;
//  - a value is never half a character: it is a piece of the file's decoded text;
//  - names match without regard to case: other letter case in the names gives the same value.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QByteArray>
#include <QString>

#include "fuzz/FuzzCheck.h"
#include "platform/codepage/ProgramText.h"
#include "platform/errors/Exception.h"
#include "platform/ini/ProfileEncoding.h"
#include "platform/ini/ProfileString.h"

namespace {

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

// The program-text size of `text`, character by character.
qsizetype ProgramTextSize(const QString& text) {
    qsizetype size = 0;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype units = text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                                        text.at(at + 1).isLowSurrogate()
                                    ? 2
                                    : 1;
        try {
            size += static_cast<qsizetype>(WideToAnsi(text.mid(at, units)).size());
        } catch (const EUnencodableText&) {
            size += 2;
        }
        at += units;
    }
    return size;
}

std::optional<QString> Read(const QString& text, const QString& section, const QString& key) {
    const std::optional<QStringView> lines = FindProfileSection(text, section);
    return lines ? ProfileSectionKeys(*lines).Value(key) : std::nullopt;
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

    const QString text = DecodeProfile(file);
    const std::optional<QString> value = Read(text, section, key);
    FUZZ_CHECK(Read(text, OtherCase(section), OtherCase(key)) == value);
    if (!value) {
        return 0;
    }
    FUZZ_CHECK(ProgramTextSize(*value) <= ProfileValueLimit);
    FUZZ_CHECK(text.contains(*value));
    return 0;
}
