#pragma once
// A read-only settings (INI) file, as the original platform's INI-file class over its
// private-profile reader. The syntax and encodings are those of ReadProfileString.

#include <optional>

#include <QByteArray>
#include <QString>

class TIniFile {
  public:
    // Touches nothing and cannot fail; the file is read once, at the first ReadString.
    explicit TIniFile(QString fileName);

    // The value of `ident` in `section`, or `defaultValue` when the file, the section or the
    // key is missing. A file that cannot be read (a directory, no permission) is missing.
    QString ReadString(const QString& section, const QString& ident,
                       const QString& defaultValue) const;

  private:
    const QByteArray& Contents() const;

    QString fileName_;
    mutable std::optional<QByteArray> contents_;
};
