#include "platform/language/TerminalText.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/language/EnvironmentLocale.h"

namespace {

bool IsUtf8(const QByteArray& codeset) {
    return codeset.compare("UTF-8", Qt::CaseInsensitive) == 0 ||
           codeset.compare("UTF8", Qt::CaseInsensitive) == 0;
}

// The length of the UTF-8 sequence that `lead` starts.
size_t SequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte < 0x80) {
        return 1;
    }
    if ((byte & 0xE0) == 0xC0) {
        return 2;
    }
    return (byte & 0xF0) == 0xE0 ? 3 : 4;
}

}  // namespace

QByteArray InCodeset(const QString& text, const QByteArray& codeset) {
    QByteArray utf8 = text.toUtf8();
    if (IsUtf8(codeset)) {
        return utf8;
    }
    const iconv_t converter = iconv_open(codeset.constData(), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return utf8;
    }
    QByteArray converted;
    char* in = utf8.data();
    size_t inLeft = static_cast<size_t>(utf8.size());
    char chunk[256];
    for (;;) {
        char* out = chunk;
        size_t room = sizeof chunk;
        // With the input used up, a last call ends any shift sequence of the codeset.
        const bool flushing = inLeft == 0;
        const size_t result = flushing ? iconv(converter, nullptr, nullptr, &out, &room)
                                       : iconv(converter, &in, &inLeft, &out, &room);
        converted.append(chunk, out - chunk);
        if (result == static_cast<size_t>(-1) && errno == E2BIG) {
            continue;
        }
        if (flushing) {
            break;
        }
        if (result == static_cast<size_t>(-1)) {
            // EILSEQ: the codeset cannot hold this character. Every locale's codeset holds
            // ASCII, so '?' is its own byte there.
            converted.append('?');
            const size_t skipped = std::min(SequenceLength(*in), inLeft);
            in += skipped;
            inLeft -= skipped;
        }
    }
    iconv_close(converter);
    return converted;
}

void WriteTerminalLine(const QString& line) {
    const QByteArray bytes = InCodeset(line + QLatin1Char('\n'), EnvironmentCodeset());
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}
