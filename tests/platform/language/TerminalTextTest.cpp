// Text for a terminal in the character set of the locale the environment names.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/language/EnvironmentLocale.h"
#include "platform/language/TerminalText.h"

namespace {

TEST(TerminalText, ConvertsToTheCodesetAndMarksWhatItCannotHold) {
    const struct {
        const char* codeset;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", QStringLiteral("日本 😀"), QStringLiteral("日本 😀").toUtf8()},
        // EUC-JP holds é through JIS X 0212.
        {"EUC-JP", QStringLiteral("日本 é 😀"), "\xC6\xFC\xCB\xDC \x8F\xAB\xB1 ?"},
        // The full-width tilde is Microsoft's addition to Shift_JIS.
        {"SHIFT_JIS", QStringLiteral("日本 ～ é"), "\x93\xFA\x96\x7B ? ?"},
        {"CP932", QStringLiteral("日本 ～ é"), "\x93\xFA\x96\x7B \x81\x60 ?"},
        // One '?' for each character, one that takes two UTF-16 units too.
        {"ANSI_X3.4-1968", QStringLiteral("日本 😀 ok"), "?? ? ok"},
        {"ANSI_X3.4-1968", QString(), ""},
        {"NO-SUCH-CODESET", QStringLiteral("日本"), QStringLiteral("日本").toUtf8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codeset);
        EXPECT_EQ(InCodeset(c.text, c.codeset).toHex(' '), c.bytes.toHex(' '));
    }
}

// Sets the locale variables for its lifetime; unset where the value is null.
class ScopedLocaleVariables {
  public:
    ScopedLocaleVariables(const char* lcAll, const char* lcCtype, const char* lang) {
        const std::pair<const char*, const char*> values[] = {
            {"LC_ALL", lcAll}, {"LC_CTYPE", lcCtype}, {"LANG", lang}};
        for (const auto& [name, value] : values) {
            saved_.emplace_back(name, qgetenv(name));
            if (value == nullptr) {
                qunsetenv(name);
            } else {
                qputenv(name, value);
            }
        }
    }
    ~ScopedLocaleVariables() {
        for (const auto& [name, value] : saved_) {
            if (value.isNull()) {
                qunsetenv(name);
            } else {
                qputenv(name, value);
            }
        }
    }
    ScopedLocaleVariables(const ScopedLocaleVariables&) = delete;
    ScopedLocaleVariables& operator=(const ScopedLocaleVariables&) = delete;

  private:
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

// The codeset is the environment's, whatever locale the test program itself runs in.
TEST(TerminalText, ReadsTheCodesetOfTheEnvironmentsLocale) {
    const struct {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        bool exists;
        const char* codeset;
    } cases[] = {
        {"ja_JP.UTF-8", nullptr, nullptr, true, "UTF-8"},
        {"ja_JP.eucJP", nullptr, "ja_JP.UTF-8", true, "EUC-JP"},
        {nullptr, "C.UTF-8", "ja_JP.eucJP", true, "UTF-8"},
        {"C", nullptr, "ja_JP.UTF-8", true, "ANSI_X3.4-1968"},
        {nullptr, nullptr, nullptr, true, "ANSI_X3.4-1968"},
        {"xx_YY.UTF-8", nullptr, nullptr, false, "ANSI_X3.4-1968"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "LC_ALL=" << (c.lcAll ? c.lcAll : "")
                                        << " LC_CTYPE=" << (c.lcCtype ? c.lcCtype : "")
                                        << " LANG=" << (c.lang ? c.lang : ""));
        const ScopedLocaleVariables variables(c.lcAll, c.lcCtype, c.lang);
        EXPECT_EQ(EnvironmentLocaleExists(), c.exists);
        EXPECT_EQ(EnvironmentCodeset(), QByteArray(c.codeset));
    }
}

}  // namespace
