#include "platform/language/EnvironmentLocale.h"

#include <langinfo.h>

#include <clocale>
#include <memory>
#include <type_traits>

namespace {

using Locale = std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)>;

// newlocale reads the variables as setlocale does, and like setlocale(LC_ALL, "") it fails
// as a whole when one category names a locale the system lacks.
Locale OpenLocale(const char* name) {
    return {newlocale(LC_ALL_MASK, name, nullptr), &freelocale};
}

}  // namespace

bool EnvironmentLocaleExists() {
    return OpenLocale("") != nullptr;
}

QByteArray EnvironmentCodeset() {
    Locale locale = OpenLocale("");
    if (!locale) {
        locale = OpenLocale("C");
    }
    return locale ? QByteArray(nl_langinfo_l(CODESET, locale.get())) : QByteArray();
}
