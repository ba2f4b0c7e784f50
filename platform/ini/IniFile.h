#pragma once
// A read-only settings (INI) file, as the original platform's INI-file class over its
// private-profile reader. The syntax is that of ProfileString.h, the encodings those of
// DecodeProfile.

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "platform/ini/ProfileString.h"

// Settings files are a few kilobytes. Of a larger file only this much of its start is read, so
// a huge file, or one that never ends, costs start-up no more than a file of this size.
constexpr qsizetype ProfileFileLimit = 1024 * 1024;

class TIniFile {
  public:
    // `fileName` is the path's bytes as the file system holds them: a folder copied from an
    // older set-up may have a name that is not UTF-8. Touches nothing and cannot fail; the file
    // is read and decoded once, at the first ReadString.
    explicit TIniFile(QByteArray fileName);

    // The value of `ident` in `section`, or `defaultValue` when the file, the section or the
    // key is missing. Only a regular file is read: a missing one, a directory, a device, a pipe
    // or one without read permission is missing.
    QString ReadString(const QString& section, const QString& ident,
                       const QString& defaultValue) const;

  private:
    const std::optional<ProfileSectionKeys>& Section(const QString& section) const;

    QByteArray fileName_;
    mutable std::optional<QString> text_;
    // The section looked up last, its keys indexed: every preset is in the same one.
    mutable QString sectionName_;
    mutable std::optional<ProfileSectionKeys> section_;
};
