#include "platform/ini/ProfileString.h"

#include <vector>

#include "platform/ini/ProfileEncoding.h"

namespace {

struct Character {
    qsizetype at;
    qsizetype length;
    int ascii;
};

// Characters [begin, end) of the file.
struct Range {
    size_t begin;
    size_t end;
    bool IsEmpty() const { return begin >= end; }
};

struct ProfileText {
    const QByteArray& bytes;
    ProfileEncoding encoding;
    std::vector<Character> characters;
};

std::vector<Character> SplitCharacters(const QByteArray& bytes, const ProfileLayout& layout) {
    std::vector<Character> characters;
    for (qsizetype at = layout.textStart; at < bytes.size();) {
        const ProfileCharacter character = ProfileCharacterAt(layout.encoding, bytes, at);
        characters.push_back({at, character.length, character.ascii});
        at += character.length;
    }
    return characters;
}

bool IsLineEnd(int ascii) {
    return ascii == '\r' || ascii == '\n';
}
bool IsBlank(int ascii) {
    return ascii == ' ' || ascii == '\t';
}

std::vector<Range> SplitLines(const std::vector<Character>& characters) {
    std::vector<Range> lines;
    size_t start = 0;
    for (size_t i = 0; i < characters.size(); ++i) {
        if (IsLineEnd(characters[i].ascii)) {
            lines.push_back({start, i});
            start = i + 1;
        }
    }
    lines.push_back({start, characters.size()});
    return lines;
}

Range Trimmed(const ProfileText& text, Range range) {
    while (!range.IsEmpty() && IsBlank(text.characters[range.begin].ascii)) {
        ++range.begin;
    }
    while (!range.IsEmpty() && IsBlank(text.characters[range.end - 1].ascii)) {
        --range.end;
    }
    return range;
}

// Index of the first `ascii` character in the range, or range.end.
size_t Find(const ProfileText& text, Range range, int ascii) {
    size_t i = range.begin;
    while (i < range.end && text.characters[i].ascii != ascii) {
        ++i;
    }
    return i;
}

int FirstAscii(const ProfileText& text, Range range) {
    return range.IsEmpty() ? -1 : text.characters[range.begin].ascii;
}

Range Unquoted(const ProfileText& text, Range range) {
    if (range.end - range.begin < 2) {
        return range;
    }
    const int first = text.characters[range.begin].ascii;
    const int last = text.characters[range.end - 1].ascii;
    if ((first == '"' || first == '\'') && first == last) {
        return {range.begin + 1, range.end - 1};
    }
    return range;
}

Range CutToLimit(const ProfileText& text, Range range) {
    qsizetype bytes = 0;
    for (size_t i = range.begin; i < range.end; ++i) {
        bytes += text.characters[i].length;
        if (bytes > ProfileValueLimit) {
            return {range.begin, i};
        }
    }
    return range;
}

QString Decode(const ProfileText& text, Range range) {
    if (range.IsEmpty()) {
        return QString();
    }
    const qsizetype from = text.characters[range.begin].at;
    const Character& last = text.characters[range.end - 1];
    return DecodeProfileText(text.encoding,
                             QByteArrayView(text.bytes).sliced(from, last.at + last.length - from));
}

bool SameName(const ProfileText& text, Range range, const QString& name) {
    return QString::compare(Decode(text, range), name, Qt::CaseInsensitive) == 0;
}

}  // namespace

std::optional<QString> ReadProfileString(const QByteArray& fileBytes, const QString& section,
                                         const QString& key) {
    const ProfileLayout layout = DetectProfileEncoding(fileBytes);
    const ProfileText text{fileBytes, layout.encoding, SplitCharacters(fileBytes, layout)};
    bool inSection = false;
    for (const Range& rawLine : SplitLines(text.characters)) {
        const Range line = Trimmed(text, rawLine);
        const int first = FirstAscii(text, line);
        if (first == ';' || line.IsEmpty()) {
            continue;
        }
        if (first == '[') {
            if (inSection) {
                return std::nullopt;  // the first section of that name ended without the key
            }
            const Range inside{line.begin + 1, line.end};
            inSection =
                SameName(text, Trimmed(text, {inside.begin, Find(text, inside, ']')}), section);
            continue;
        }
        const size_t equals = Find(text, line, '=');
        if (inSection && equals != line.end &&
            SameName(text, Trimmed(text, {line.begin, equals}), key)) {
            return Decode(text,
                          CutToLimit(text, Unquoted(text, Trimmed(text, {equals + 1, line.end}))));
        }
    }
    return std::nullopt;
}
