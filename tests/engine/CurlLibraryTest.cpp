// Which libcurl the connector takes, through the loader's seam (a stand-in for the library's
// symbol table): a library older than the connector needs, or one without a function it calls,
// is refused before any of its functions is taken, and the player is told why in English and
// Japanese.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include <QString>

#include "engine/CurlLibrary.h"
#include "engine/EngineFailure.h"
#include "platform/window/ErrorDisplay.h"
#include "tests/support/ScopedCatalogues.h"

namespace {

curl_version_info_data reported{};

curl_version_info_data* ReportedVersion(CURLversion) {
    return &reported;
}

void AnyFunction() {}

// A library that reports `version` and has every function but `lacking`.
CurlEntryLookup LibraryOf(const char* version, unsigned int number, const char* lacking = "") {
    reported.version = version;
    reported.version_num = number;
    return [lacking](const char* name) -> void* {
        if (std::strcmp(name, lacking) == 0) {
            return nullptr;
        }
        return std::strcmp(name, "curl_version_info") == 0
                   ? reinterpret_cast<void*>(&ReportedVersion)
                   : reinterpret_cast<void*>(&AnyFunction);
    };
}

TEST(CurlLibrary, TakesOnlyALibraryThatCanTellThatALineWentOut) {
    struct Case {
        const char* name;
        const char* version;
        unsigned int number;
        const char* lacking;
        std::optional<QString> refusal;
    };
    const Case cases[] = {
        {"7.68, which has every function the connector calls", "7.68.0", 0x074400, "",
         QStringLiteral("libcurl 7.68.0 is installed; this program needs 7.80.0 or newer")},
        {"the last without CURLOPT_PREREQFUNCTION", "7.79.1", 0x074f01, "",
         QStringLiteral("libcurl 7.79.1 is installed; this program needs 7.80.0 or newer")},
        {"the first with it", "7.80.0", 0x075000, "", std::nullopt},
        {"Debian 12's", "7.88.1", 0x075801, "", std::nullopt},
        {"a later major version", "8.5.0", 0x080500, "", std::nullopt},
        {"new enough but broken", "7.88.1", 0x075801, "curl_multi_wakeup",
         QStringLiteral("libcurl lacks its function curl_multi_wakeup")},
        {"without its version", "7.88.1", 0x075801, "curl_version_info",
         QStringLiteral("libcurl lacks its function curl_version_info")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurlLibrary library{};
        const std::optional<QString> refusal =
            BindCurlLibrary(LibraryOf(c.version, c.number, c.lacking), library);
        EXPECT_EQ(refusal, c.refusal) << refusal.value_or(QString()).toStdString();
        // A refused library is never called: nothing of it was taken.
        EXPECT_EQ(library.easy_setopt == nullptr, c.refusal.has_value());
    }
}

TEST(CurlLibrary, AnOldLibraryIsNamedInTheNetworkLibraryMessage) {
    const auto message = [] {
        CurlLibrary library{};
        const std::optional<QString> refusal =
            BindCurlLibrary(LibraryOf("7.79.1", 0x074f01), library);
        return ErrorDisplayText(DescribeMissingLibrary(refusal.value_or(QString())).description);
    };
    EXPECT_EQ(message(),
              QStringLiteral("The line did not reach the engine: the network library could not be "
                             "loaded (libcurl 7.79.1 is installed; this program needs 7.80.0 or "
                             "newer)"));
    const ScopedCatalogues japanese(QStringLiteral("ja"));
    EXPECT_EQ(message(), QStringLiteral("ネットワークライブラリを読み込めなかったため、行はエンジン"
                                        "に届いていません (libcurl 7.79.1 がインストールされていま"
                                        "すが、このプログラムには 7.80.0 以降が必要です)。"));
}

}  // namespace
