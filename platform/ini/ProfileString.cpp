#include "platform/ini/ProfileString.h"

#include <algorithm>

#include "platform/codepage/ProgramText.h"

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QStringView Trimmed(QStringView text) {
    while (!text.isEmpty() && IsBlank(text.front())) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && IsBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

// The lines of a text in order, each with where it starts. Each kind of line end is searched
// for once over the whole text, so a walk over all lines reads every character once.
class Lines {
  public:
    explicit Lines(QStringView text) : text_(text) {}

    bool Next() {
        if (next_ > text_.size()) {
            return false;
        }
        start_ = next_;
        if (lineFeed_ < start_) {
            lineFeed_ = Find(u'\n');
        }
        if (carriageReturn_ < start_) {
            carriageReturn_ = Find(u'\r');
        }
        const qsizetype end = std::min(lineFeed_, carriageReturn_);
        line_ = text_.sliced(start_, end - start_);
        next_ = end + 1;
        return true;
    }
    QStringView Trimmed() const { return ::Trimmed(line_); }
    qsizetype Start() const { return start_; }
    // Where the line after this one starts (past the text's end after the last line).
    qsizetype NextStart() const { return next_; }

  private:
    // The first `end` from the current line's start, or the text's end when there is none.
    qsizetype Find(char16_t end) const {
        const qsizetype at = text_.indexOf(QChar(end), start_);
        return at < 0 ? text_.size() : at;
    }

    QStringView text_;
    QStringView line_;
    qsizetype start_ = 0;
    qsizetype next_ = 0;
    qsizetype lineFeed_ = -1;
    qsizetype carriageReturn_ = -1;
};

bool IsHeader(QStringView line) {
    return line.startsWith(u'[');
}

QStringView HeaderName(QStringView header) {
    const QStringView inside = header.sliced(1);
    const qsizetype close = inside.indexOf(u']');
    return Trimmed(close < 0 ? inside : inside.left(close));
}

QStringView Unquoted(QStringView value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.front() == value.back()) {
        return value.sliced(1, value.size() - 2);
    }
    return value;
}

// A hash of `name` that names matching without regard to case share (FNV-1a over the case-
// folded code points, as the case-free comparison folds them).
uint32_t FoldedHash(QStringView name) {
    uint32_t hash = 2166136261u;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t code = name[i].unicode();
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        hash = (hash ^ QChar::toCaseFolded(code)) * 16777619u;
    }
    return hash;
}

}  // namespace

std::optional<QStringView> FindProfileSection(QStringView text, QStringView section) {
    Lines lines(text);
    while (lines.Next()) {
        const QStringView line = lines.Trimmed();
        if (!IsHeader(line) || HeaderName(line).compare(section, Qt::CaseInsensitive) != 0) {
            continue;
        }
        const qsizetype begin = std::min(lines.NextStart(), text.size());
        while (lines.Next()) {
            if (IsHeader(lines.Trimmed())) {
                return text.sliced(begin, lines.Start() - begin);
            }
        }
        return text.sliced(begin);
    }
    return std::nullopt;
}

ProfileSectionKeys::ProfileSectionKeys(QStringView sectionLines) : lines_(sectionLines) {
    Lines lines(sectionLines);
    while (lines.Next()) {
        const QStringView line = lines.Trimmed();
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u';') || equals < 0) {
            continue;
        }
        keys_.push_back({FoldedHash(Trimmed(line.left(equals))),
                         static_cast<uint32_t>(line.data() - sectionLines.data()),
                         static_cast<uint32_t>(line.size())});
    }
}

std::optional<QString> ProfileSectionKeys::Value(QStringView key) const {
    const uint32_t hash = FoldedHash(key);
    for (const KeyLine& entry : keys_) {
        if (entry.nameHash != hash) {
            continue;
        }
        const QStringView line = lines_.sliced(entry.start, entry.length);
        const qsizetype equals = line.indexOf(u'=');
        if (Trimmed(line.left(equals)).compare(key, Qt::CaseInsensitive) == 0) {
            return LeftWithinAnsiBytes(Unquoted(Trimmed(line.sliced(equals + 1))),
                                       ProfileValueLimit);
        }
    }
    return std::nullopt;
}
