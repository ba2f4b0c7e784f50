#include "platform/codepage/ProgramText.h"

#include <iconv.h>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <QCoreApplication>
#include <QStringList>

#include "platform/codepage/CodePageLookAlikes.h"
#include "platform/errors/Exception.h"

namespace {

// One conversion descriptor per direction and thread: opening one costs far more than a line.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false at a sequence it cannot convert, leaving
    // `in` at that sequence.
    bool Convert(char*& in, size_t& inLeft, char*& out, size_t& outLeft) {
        if (iconv(cd_, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) {
            return true;
        }
        const int error = errno;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        if (error == E2BIG) {
            throw std::logic_error("program text conversion: output buffer too small");
        }
        return false;
    }

  private:
    iconv_t cd_;
};

Converter& Decoder() {
    thread_local Converter decoder("UTF-16LE", "CP932");
    return decoder;
}

Converter& Encoder() {
    thread_local Converter encoder("CP932", "UTF-16LE");
    return encoder;
}

// `text` with each character the code page holds only through a look-alike replaced by it;
// one unit for one unit, so positions stay.
WideString WithLookAlikes(const WideString& text) {
    WideString sent = text;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const char16_t unit = sent.at(i).unicode();
        const char16_t lookAlike = SentCharacter(unit);
        if (lookAlike != unit) {
            sent[i] = QChar(lookAlike);
        }
    }
    return sent;
}

// glibc's converter drops Unicode's tag characters (U+E0000 to U+E007F, invisible) without a
// word. Each goes to it as two U+FFFF instead, which it refuses: the line is then refused and
// the tag named, as any other character the code page lacks.
WideString WithTagsRefused(WideString sent) {
    for (qsizetype i = 0; i + 1 < sent.size(); ++i) {
        if (sent.at(i).isHighSurrogate() && sent.at(i + 1).isLowSurrogate() &&
            (QChar::surrogateToUcs4(sent.at(i), sent.at(i + 1)) >> 7) == (0xE0000 >> 7)) {
            sent[i] = sent[i + 1] = QChar(0xFFFF);
            ++i;
        }
    }
    return sent;
}

// Units of the character starting at `at`: two for a surrogate pair, else one.
qsizetype CharacterUnits(QStringView text, qsizetype at) {
    return text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()
               ? 2
               : 1;
}

// Bytes the character `units` takes as program text, or 0 when the code page lacks it.
size_t AnsiSize(QStringView units) {
    if (units.size() == 1 && units.front().unicode() < 0x80) {
        return 1;  // the code page's first half is ASCII
    }
    char16_t sent[2] = {SentCharacter(units.front().unicode()),
                        units.size() > 1 ? units.back().unicode() : u'\0'};
    char* in = reinterpret_cast<char*>(sent);
    size_t inLeft = static_cast<size_t>(units.size()) * sizeof(char16_t);
    char bytes[8];
    char* out = bytes;
    size_t outLeft = sizeof bytes;
    return Encoder().Convert(in, inLeft, out, outLeft) ? sizeof bytes - outLeft : 0;
}

}  // namespace

WideString AnsiToWide(const AnsiString& text) {
    if (text.empty()) {
        return WideString();
    }
    // Every character of the code page is one or two bytes and one UTF-16 unit.
    WideString wide(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* out = reinterpret_cast<char*>(wide.data());
    size_t outLeft = text.size() * sizeof(char16_t);
    while (!Decoder().Convert(in, inLeft, out, outLeft)) {
        const char16_t replacement = u'\uFFFD';
        std::memcpy(out, &replacement, sizeof replacement);
        out += sizeof replacement;
        outLeft -= sizeof replacement;
        ++in;
        --inLeft;
    }
    wide.truncate(static_cast<qsizetype>(wide.size() - outLeft / sizeof(char16_t)));
    return wide;
}

AnsiString WideToAnsi(const WideString& text) {
    const WideString sent = WithTagsRefused(WithLookAlikes(text));
    AnsiString ansi(static_cast<size_t>(text.size()) * 2, '\0');
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(sent.constData()));
    size_t inLeft = static_cast<size_t>(text.size()) * sizeof(char16_t);
    char* out = ansi.data();
    size_t outLeft = ansi.size();
    QStringList refused;
    while (!Encoder().Convert(in, inLeft, out, outLeft)) {
        // Skip the character the code page lacks (two units for a surrogate pair).
        const qsizetype at = text.size() - static_cast<qsizetype>(inLeft / sizeof(char16_t));
        const qsizetype units = CharacterUnits(text, at);
        const QString character = text.mid(at, units);
        if (!refused.contains(character)) {
            refused << character;
        }
        in += units * sizeof(char16_t);
        inLeft -= units * sizeof(char16_t);
    }
    if (!refused.isEmpty()) {
        throw EUnencodableText(
            QCoreApplication::translate("ProgramText", "Code page 932 cannot hold %1")
                .arg(refused.join(QLatin1Char(' '))),
            refused);
    }
    ansi.resize(ansi.size() - outLeft);
    return ansi;
}

WideString LeftWithinAnsiBytes(QStringView text, size_t limit) {
    size_t bytes = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype units = CharacterUnits(text, at);
        const size_t size = AnsiSize(text.mid(at, units));
        bytes += size == 0 ? 2 : size;
        if (bytes > limit) {
            break;
        }
        at += units;
    }
    return text.left(at).toString();
}
