#include "platform/ini/IniFile.h"

#include <utility>

#include <QFile>
#include <QFileInfo>

#include "platform/ini/ProfileString.h"

namespace {

// The file's bytes, or none when it cannot be read. Only regular files are opened: a
// directory cannot be read and a pipe or device could block or never end.
QByteArray ReadWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    const QByteArray bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? bytes : QByteArray();
}

}  // namespace

TIniFile::TIniFile(QString fileName) : fileName_(std::move(fileName)) {}

QString TIniFile::ReadString(const QString& section, const QString& ident,
                             const QString& defaultValue) const {
    return ReadProfileString(Contents(), section, ident).value_or(defaultValue);
}

const QByteArray& TIniFile::Contents() const {
    if (!contents_) {
        contents_ = ReadWholeFile(fileName_);
    }
    return *contents_;
}
