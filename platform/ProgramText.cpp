#include "platform/ProgramText.h"

#include <iconv.h>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <QStringList>

#include "platform/Exception.h"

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
    AnsiString ansi(static_cast<size_t>(text.size()) * 2, '\0');
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    size_t inLeft = static_cast<size_t>(text.size()) * sizeof(char16_t);
    char* out = ansi.data();
    size_t outLeft = ansi.size();
    QStringList refused;
    while (!Encoder().Convert(in, inLeft, out, outLeft)) {
        // Skip the character the code page lacks (two units for a surrogate pair).
        const qsizetype at = text.size() - static_cast<qsizetype>(inLeft / sizeof(char16_t));
        const qsizetype units = text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                                        text.at(at + 1).isLowSurrogate()
                                    ? 2
                                    : 1;
        const QString character = text.mid(at, units);
        if (!refused.contains(character)) {
            refused << character;
        }
        in += units * sizeof(char16_t);
        inLeft -= units * sizeof(char16_t);
    }
    if (!refused.isEmpty()) {
        throw EUnencodableText(refused);
    }
    ansi.resize(ansi.size() - outLeft);
    return ansi;
}
