#include "engine/CurlLibrary.h"

#include <dlfcn.h>

namespace {

CurlLibrary library;

template <class Function>
bool Resolve(void* handle, const char* name, Function& entry) {
    entry = reinterpret_cast<Function>(dlsym(handle, name));
    return entry != nullptr;
}

std::optional<std::string> Load() {
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        return std::string("libcurl cannot be loaded: ") + dlerror();
    }
    const auto globalInit =
        reinterpret_cast<decltype(&curl_global_init)>(dlsym(handle, "curl_global_init"));
    CurlLibrary& l = library;
    const bool complete = globalInit && Resolve(handle, "curl_easy_init", l.easy_init) &&
                          Resolve(handle, "curl_easy_cleanup", l.easy_cleanup) &&
                          Resolve(handle, "curl_easy_perform", l.easy_perform) &&
                          Resolve(handle, "curl_easy_setopt", l.easy_setopt) &&
                          Resolve(handle, "curl_easy_getinfo", l.easy_getinfo) &&
                          Resolve(handle, "curl_slist_append", l.slist_append) &&
                          Resolve(handle, "curl_slist_free_all", l.slist_free_all) &&
                          Resolve(handle, "curl_multi_init", l.multi_init) &&
                          Resolve(handle, "curl_multi_cleanup", l.multi_cleanup) &&
                          Resolve(handle, "curl_multi_add_handle", l.multi_add_handle) &&
                          Resolve(handle, "curl_multi_remove_handle", l.multi_remove_handle) &&
                          Resolve(handle, "curl_multi_perform", l.multi_perform) &&
                          Resolve(handle, "curl_multi_poll", l.multi_poll) &&
                          Resolve(handle, "curl_multi_wakeup", l.multi_wakeup) &&
                          Resolve(handle, "curl_multi_info_read", l.multi_info_read);
    if (!complete) {
        return std::string("libcurl is older than 7.68");
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        return std::string("libcurl cannot be initialised");
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LoadCurlLibrary() {
    static const std::optional<std::string> failure = Load();
    return failure;
}

const CurlLibrary& Curl() {
    return library;
}
