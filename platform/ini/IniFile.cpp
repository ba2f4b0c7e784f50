#include "platform/ini/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <QFile>

#include "platform/ini/ProfileEncoding.h"

namespace {

bool IsRegularFile(const QByteArray& fileName) {
    struct stat status {};
    return ::stat(fileName.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// The start of the file, or nothing when it is not a regular file that can be read. A device
// or pipe in the file's place is never opened; should one take its place in between, opening
// does not wait and what was opened is checked again. One byte past the limit is read to learn
// whether the file goes on.
QByteArray ReadStartOfFile(const QByteArray& fileName) {
    if (!IsRegularFile(fileName)) {
        return QByteArray();
    }
    const int descriptor = ::open(fileName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return QByteArray();
    }
    struct stat status {};
    QFile file;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return QByteArray();
    }
    const QByteArray bytes = file.read(ProfileFileLimit + 1);
    return file.error() == QFileDevice::NoError ? bytes : QByteArray();
}

}  // namespace

TIniFile::TIniFile(QByteArray fileName) : fileName_(std::move(fileName)) {}

QString TIniFile::ReadString(const QString& section, const QString& ident,
                             const QString& defaultValue) const {
    const std::optional<ProfileSectionKeys>& keys = Section(section);
    return keys ? keys->Value(ident).value_or(defaultValue) : defaultValue;
}

const std::optional<ProfileSectionKeys>& TIniFile::Section(const QString& section) const {
    if (!text_) {
        const QByteArray bytes = ReadStartOfFile(fileName_);
        text_ = bytes.size() > ProfileFileLimit
                    ? DecodeProfile(QByteArrayView(bytes).first(ProfileFileLimit),
                                    ProfileExtent::CutShort)
                    : DecodeProfile(bytes);
    } else if (section == sectionName_) {
        return section_;
    }
    sectionName_ = section;
    const std::optional<QStringView> lines = FindProfileSection(*text_, section);
    if (lines) {
        section_ = ProfileSectionKeys(*lines);
    } else {
        section_.reset();
    }
    return section_;
}
