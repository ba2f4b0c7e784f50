// The choice of the program's language from the desktop's variables.
#include <gtest/gtest.h>

#include "platform/UiLanguage.h"

namespace {

// The locale is the first non-empty of LC_ALL, LC_MESSAGES and LANG. When it is empty, C or POSIX,
// with any encoding ignored, the result is empty whatever LANGUAGE says. Otherwise LANGUAGE's
// entries are tried in order, and the locale itself only when LANGUAGE is empty. In "fr:ja_JP:en",
// fr has no catalogue and is passed over, and ja_JP then gives ja.
TEST(UiLanguage, FollowsLanguageThenTheLocaleOfMessages) {
    struct Case {
        const char* name;
        LanguageVariables variables;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        const char* chosen;
    };
    const Case cases[] = {
        {"a Japanese desktop", {"ja", "", "", "ja_JP.UTF-8"}, "ja"},
        {"LANG alone", {"", "", "", "ja_JP.UTF-8"}, "ja"},
        {"LANG without region or encoding", {"", "", "", "ja"}, "ja"},
        {"LANGUAGE before LANG", {"ja", "", "", "en_US.UTF-8"}, "ja"},
        {"LANGUAGE's first choice with a catalogue", {"fr:ja_JP:en", "", "", "fr_FR.UTF-8"}, "ja"},
        {"English chosen before Japanese", {"en_GB:ja", "", "", "ja_JP.UTF-8"}, ""},
        {"LC_ALL before LC_MESSAGES and LANG",
         {"", "en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"},
         ""},
        {"LC_MESSAGES before LANG", {"", "", "ja_JP.UTF-8", "en_US.UTF-8"}, "ja"},
        {"LC_ALL Japanese", {"", "ja_JP.eucJP", "", "C"}, "ja"},
        {"the C locale ignores LANGUAGE", {"ja", "", "", "C"}, ""},
        {"C.UTF-8", {"ja", "C.UTF-8", "", "ja_JP.UTF-8"}, ""},
        {"POSIX", {"", "", "POSIX", "ja_JP.UTF-8"}, ""},
        {"nothing set", {"", "", "", ""}, ""},
        {"LANGUAGE without a locale", {"ja", "", "", ""}, ""},
        {"a language without a catalogue", {"", "", "", "de_DE.UTF-8"}, ""},
        {"a modifier", {"", "", "", "ja_JP.UTF-8@variant"}, "ja"},
    };
    // The lambda refuses en as it does fr, yet "en_GB:ja" must stop at English and not go on to
    // ja, so UiLanguage has to recognise English without a catalogue.
    const auto hasCatalogue = [](const QString& language) {
        return language == QLatin1String("ja");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UiLanguage(c.variables, hasCatalogue), QString::fromLatin1(c.chosen));
    }
}

}  // namespace
