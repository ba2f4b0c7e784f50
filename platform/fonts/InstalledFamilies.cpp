#include "platform/fonts/InstalledFamilies.h"

#include <fontconfig/fontconfig.h>

namespace {

// Whether fontconfig lists a font whose family (in any of its languages' names) is `family`,
// matched as fontconfig matches family names: without regard to case.
bool Installed(const QString& family) {
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool installed = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return installed;
}

}  // namespace

QStringList InstalledFamilies(const QStringList& preferred) {
    QStringList installed;
    for (const QString& family : preferred) {
        if (Installed(family)) {
            installed.append(family);
        }
    }
    return installed.isEmpty() ? preferred : installed;
}
