/*
 * Parses an alias file into a hash and looks locale names up in it. The constructor cuts the bytes
 * into lines and takes two words from each; AsciiLower shapes the key both when storing and in
 * Expand, so the two must keep using the same folding.
 */
#include "platform/language/LocaleAliases.h"

#include <QFile>

namespace {

bool IsBlank(char c) {
    // Carriage return counts as a blank, so a CR LF line leaves none on its last word.
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// The word starting at or after `at`, which it moves past the word.
QByteArrayView NextWord(QByteArrayView line, qsizetype& at) {
    while (at < line.size() && IsBlank(line[at])) {
        ++at;
    }
    const qsizetype start = at;
    while (at < line.size() && !IsBlank(line[at])) {
        ++at;
    }
    return line.sliced(start, at - start);
}

QString AsciiLower(const QString& name) {
    QString lower = name;
    for (QChar& c : lower) {
        if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + (u'a' - u'A'));
        }
    }
    return lower;
}

}  // namespace

LocaleAliases::LocaleAliases(QByteArrayView aliasFile) {
    qsizetype lineStart = 0;
    while (lineStart < aliasFile.size()) {
        qsizetype lineEnd = aliasFile.indexOf('\n', lineStart);
        if (lineEnd < 0) {
            lineEnd = aliasFile.size();
        }
        const QByteArrayView line = aliasFile.sliced(lineStart, lineEnd - lineStart);
        // After a last line without a line feed this is one past the size, which ends the loop.
        lineStart = lineEnd + 1;
        qsizetype at = 0;
        const QByteArrayView alias = NextWord(line, at);
        const QByteArrayView value = NextWord(line, at);
        // NextWord gives an empty view at the line's end, so a name without a value is skipped
        // here.
        if (alias.isEmpty() || alias.startsWith('#') || value.isEmpty()) {
            continue;
        }
        const QString name = AsciiLower(QString::fromLatin1(alias));
        if (!aliases_.contains(name)) {  // of a name given twice, the first line counts
            aliases_.insert(name, QString::fromLatin1(value));
        }
    }
}

LocaleAliases LocaleAliases::FromSystem() {
    QFile file(QStringLiteral("/usr/share/locale/locale.alias"));
    return file.open(QIODevice::ReadOnly) ? LocaleAliases(file.readAll()) : LocaleAliases();
}

QString LocaleAliases::Expand(const QString& name) const {
    // Only the lookup key is folded: "Japanese" is found as "japanese", while an unlisted "ja_JP"
    // comes back with its capitals.
    return aliases_.value(AsciiLower(name), name);
}
