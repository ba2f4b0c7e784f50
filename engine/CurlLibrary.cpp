/*
 * Opens libcurl at run time, checks its version, fills a table of function pointers and runs
 * libcurl's global initialisation. LoadCurlLibrary drives this through Load and BindCurlLibrary
 * and keeps the outcome, and Curl hands out the filled table. Before a successful load the table's
 * pointers may be null, so the outcome has to be checked before calling through Curl.
 */
#include "engine/CurlLibrary.h"

#include <dlfcn.h>

#include <type_traits>

#include <QCoreApplication>

namespace {

// The oldest libcurl the connector works with; CMakeLists.txt sets it and says why. An older one
// cannot tell the connector that a line went out, so every lost answer would read as a line
// that never left, and a player told so would send it twice.
inline constexpr unsigned int kOldestCurl = PALLORIN_LIBCURL_FLOOR_NUMBER;
const char kOldestCurlText[] = PALLORIN_LIBCURL_FLOOR;

// Static storage starts zeroed, so these pointers stay null until a bind succeeds.
CurlLibrary loaded;

QString Lacks(const char* name) {
    return QCoreApplication::translate("CurlLibrary", "libcurl lacks its function %1")
        .arg(QLatin1String(name));
}

std::optional<QString> Load() {
    // RTLD_NOW resolves the library's undefined functions here, so an unusable library fails at
    // this call and not during a request.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        return QString::fromLocal8Bit(dlerror());
    }
    if (std::optional<QString> failure =
            BindCurlLibrary([handle](const char* name) { return dlsym(handle, name); }, loaded)) {
        return failure;
    }
    if (loaded.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        return QCoreApplication::translate("CurlLibrary", "libcurl cannot be initialised");
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> BindCurlLibrary(const CurlEntryLookup& lookup, CurlLibrary& library) {
    const auto versionInfo =
        reinterpret_cast<decltype(&curl_version_info)>(lookup("curl_version_info"));
    if (!versionInfo) {
        return Lacks("curl_version_info");
    }
    const curl_version_info_data* info = versionInfo(CURLVERSION_NOW);
    // version_num holds major, minor and patch in one byte each, so 7.88.1 is 0x075801 and a plain
    // comparison orders versions.
    if (info->version_num < kOldestCurl) {
        return QCoreApplication::translate(
                   "CurlLibrary", "libcurl %1 is installed; this program needs %2 or newer")
            .arg(QLatin1String(info->version), QLatin1String(kOldestCurlText));
    }
    // Filled aside and copied at the end, so a missing function cannot leave the caller with a
    // half-filled table.
    CurlLibrary taken{};
    const char* missing = nullptr;
    const auto take = [&lookup, &missing](const char* name, auto& entry) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(lookup(name));
        if (!entry && !missing) {
            missing = name;
        }
    };
    take("curl_global_init", taken.global_init);
    take("curl_easy_init", taken.easy_init);
    take("curl_easy_cleanup", taken.easy_cleanup);
    take("curl_easy_perform", taken.easy_perform);
    take("curl_easy_setopt", taken.easy_setopt);
    take("curl_easy_getinfo", taken.easy_getinfo);
    take("curl_slist_append", taken.slist_append);
    take("curl_slist_free_all", taken.slist_free_all);
    take("curl_multi_init", taken.multi_init);
    take("curl_multi_cleanup", taken.multi_cleanup);
    take("curl_multi_add_handle", taken.multi_add_handle);
    take("curl_multi_remove_handle", taken.multi_remove_handle);
    take("curl_multi_perform", taken.multi_perform);
    take("curl_multi_poll", taken.multi_poll);
    take("curl_multi_wakeup", taken.multi_wakeup);
    take("curl_multi_info_read", taken.multi_info_read);
    if (missing) {
        return Lacks(missing);
    }
    library = taken;
    return std::nullopt;
}

std::optional<QString> LoadCurlLibrary() {
    // The first call runs Load; a failure is kept as well, so later calls return it without
    // another try.
    static const std::optional<QString> failure = Load();
    return failure;
}

const CurlLibrary& Curl() {
    return loaded;
}
