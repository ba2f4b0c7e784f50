#pragma once
// libcurl's entry points, loaded at the first send instead of when the program starts, so that
// libcurl and its dependencies stay out of the window's start-up (bench/README.md has the cost).

#include <functional>
#include <optional>

#include <QString>

// The entry points are taken by address, so the type-checking macros must stay out.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
};

// One of libcurl's entry points by name; null when the library has none by that name.
using CurlEntryLookup = std::function<void*(const char* name)>;

// Takes libcurl's entry points from `lookup` into `library` when the library says it is a
// version the connector works with and has them all; otherwise leaves `library` alone and says
// why the library cannot serve, in the player's language. Calls nothing but curl_version_info.
std::optional<QString> BindCurlLibrary(const CurlEntryLookup& lookup, CurlLibrary& library);

// Loads, binds and initialises libcurl once; why it cannot serve, when it cannot.
std::optional<QString> LoadCurlLibrary();

// The entry points; only after LoadCurlLibrary() has succeeded.
const CurlLibrary& Curl();
