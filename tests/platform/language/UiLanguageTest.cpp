// The choice of the program's language from the desktop's variables, as gettext makes it.
// Rows whose outcome is not plain were checked against gettext itself on Debian 12 (glibc
// 2.36, locales-all), with `ls --help` under the same variables: coreutils has a Japanese
// catalogue and none for "xx", "en" or "en_GB". Where coreutils has a catalogue that this
// program has not (German), a language without a catalogue ("xx") stood in for it.
#include <gtest/gtest.h>

#include "platform/language/UiLanguage.h"

namespace {

const LocaleAliases kAliases("japanese\tja_JP.eucJP\n");

TEST(UiLanguage, FollowsGettextsChoiceOfLanguage) {
    struct Case {
        const char* name;
        LanguageVariables variables;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG, the locale exists
        const char* chosen;
    };
    const Case cases[] = {
        {"a Japanese desktop", {"ja", "", "", "ja_JP.UTF-8"}, "ja"},
        {"LANG alone", {"", "", "", "ja_JP.UTF-8"}, "ja"},
        {"LANG names an alias", {"", "", "", "ja_JP"}, "ja"},
        {"LANGUAGE before LANG", {"ja", "", "", "en_US.UTF-8"}, "ja"},
        {"LANGUAGE's first choice with a catalogue", {"fr:ja_JP:en", "", "", "fr_FR.UTF-8"}, "ja"},
        {"LC_ALL before LC_MESSAGES and LANG",
         {"", "en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"},
         ""},
        {"LC_MESSAGES before LANG", {"", "", "ja_JP.UTF-8", "en_US.UTF-8"}, "ja"},
        {"LC_ALL Japanese", {"", "ja_JP.eucJP", "", "C"}, "ja"},
        {"the C locale ignores LANGUAGE", {"ja", "", "", "C"}, ""},
        {"POSIX", {"", "", "POSIX", "ja_JP.UTF-8"}, ""},
        {"nothing set", {"", "", "", ""}, ""},
        {"a language without a catalogue", {"", "", "", "de_DE.UTF-8"}, ""},
        {"a modifier", {"", "", "", "ja_JP.UTF-8@variant"}, "ja"},
        // Checked with ls --help:
        // LANGUAGE=ja:en LANG=C.UTF-8 is Japanese: C.UTF-8 is not the C locale.
        {"C.UTF-8 with LANGUAGE", {"ja:en", "", "", "C.UTF-8"}, "ja"},
        {"LC_ALL=C.UTF-8 with LANGUAGE", {"ja", "C.UTF-8", "", "ja_JP.UTF-8"}, "ja"},
        {"LC_MESSAGES=C.UTF-8 with LANGUAGE", {"ja", "", "C.UTF-8", "ja_JP.UTF-8"}, "ja"},
        {"C.UTF-8 alone", {"", "", "", "C.UTF-8"}, ""},
        // LANGUAGE=xx LANG=ja_JP.UTF-8 is English: the list alone counts, never LANG.
        {"a LANGUAGE list without a catalogue", {"xx:de", "", "", "ja_JP.UTF-8"}, ""},
        // LANGUAGE=ja LC_ALL=C LANG=ja_JP.UTF-8 is English, and so with LC_MESSAGES=C.
        {"LANGUAGE with LC_ALL=C", {"ja", "C", "", "ja_JP.UTF-8"}, ""},
        {"LANGUAGE with LC_MESSAGES=C", {"ja", "", "C", "ja_JP.UTF-8"}, ""},
        // LANGUAGE= LANG=ja_JP.UTF-8 is Japanese; LANGUAGE=: (set, but no choice) is English.
        {"an empty LANGUAGE", {"", "", "", "ja_JP.UTF-8"}, "ja"},
        {"a LANGUAGE of separators only", {":", "", "", "ja_JP.UTF-8"}, ""},
        // LANGUAGE=C:ja LANG=ja_JP.UTF-8 is English: C ends the list.
        {"C in the LANGUAGE list", {"C:ja", "", "", "ja_JP.UTF-8"}, ""},
        // LANGUAGE=ja with LANG unset is English: the locale of messages is C.
        {"LANGUAGE without a locale", {"ja", "", "", ""}, ""},
        // LANGUAGE=ja LANG=xx_YY.UTF-8, LANGUAGE=ja LC_CTYPE=xx_YY.UTF-8 LANG=ja_JP.UTF-8 and
        // LANG=ja are English: the system has no such locale, so the C locale stays.
        {"a locale the system lacks", {"ja", "", "", "xx_YY.UTF-8", false}, ""},
        {"one category the system lacks", {"ja", "", "", "ja_JP.UTF-8", false}, ""},
        {"a language that is no locale", {"", "", "", "ja", false}, ""},
        // English ends the list, as for a gettext program that has an English catalogue:
        // LANGUAGE=en_GB:ja LANG=ja_JP.UTF-8 gio help is English (glib has en_GB).
        {"English chosen before Japanese", {"en_GB:ja", "", "", "ja_JP.UTF-8"}, ""},
        // LANGUAGE=japanese LANG=en_US.UTF-8 and LANG=japanese are Japanese through Debian's
        // locale.alias, and English without it; LANGUAGE=JA and LANGUAGE=ja-JP name no
        // catalogue.
        {"LANGUAGE names an alias", {"japanese", "", "", "en_US.UTF-8", true, kAliases}, "ja"},
        {"LANG names an alias", {"", "", "", "japanese", true, kAliases}, "ja"},
        {"an alias the system lacks", {"japanese", "", "", "en_US.UTF-8"}, ""},
        {"a language in capitals", {"JA", "", "", "ja_JP.UTF-8"}, ""},
        {"a language with a hyphen", {"ja-JP", "", "", "ja_JP.UTF-8"}, ""},
        // From glibc 2.39 on (Debian 13) LANGUAGE=ja:en LANG=C.UTF-8 is English: C.UTF-8 is C
        // there, in the locale and in LANGUAGE's list (LANGUAGE=C.UTF-8:ja is English too).
        {"C.UTF-8 where it is C", {"ja:en", "", "", "C.UTF-8", true, {}, true}, ""},
        {"C.utf8 where it is C", {"ja", "C.utf8", "", "ja_JP.UTF-8", true, {}, true}, ""},
        {"C.UTF-8 in LANGUAGE where it is C",
         {"C.UTF-8:ja", "", "", "ja_JP.UTF-8", true, {}, true},
         ""},
        {"C.UTF-8 in LANGUAGE where it is not C", {"C.UTF-8:ja", "", "", "ja_JP.UTF-8"}, "ja"},
    };
    const auto hasCatalogue = [](const QString& language) {
        return language == QLatin1String("ja");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UiLanguage(c.variables, hasCatalogue), QString::fromLatin1(c.chosen));
    }
}

// The alias file's lines as glibc reads them.
TEST(LocaleAliases, ReadsTheAliasFileAsGlibcDoes) {
    const LocaleAliases aliases(
        "# japanese not_this\n"
        "japanese\tja_JP.eucJP\n"
        "  japanese.sjis   ja_JP.SJIS  # a comment after the value\n"
        "japanese        twice\n"
        "lonely\n"
        "korean ko_KR.eucKR");
    const struct {
        const char* name;
        const char* expanded;
    } cases[] = {
        {"japanese", "ja_JP.eucJP"},
        {"JAPANESE", "ja_JP.eucJP"},
        {"japanese.sjis", "ja_JP.SJIS"},
        {"korean", "ko_KR.eucKR"},
        {"lonely", "lonely"},
        {"#", "#"},
        {"ja_JP.eucJP", "ja_JP.eucJP"},  // expanded once, never again
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(aliases.Expand(QString::fromLatin1(c.name)), QString::fromLatin1(c.expanded))
            << c.name;
    }
}

}  // namespace
