// The standard error display: title, full-stop rule, and the barrier around handlers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ApplicationTitle.h"
#include "platform/ErrorDisplay.h"
#include "platform/Exception.h"

namespace {

// The last character decides. In "Cannot reach the engine" and "value 7" it sorts after '.'
// (0x2E), so a stop is added. The '!' (0x21) and ')' (0x29) sort before it, and '.' itself does
// not sort after it. The Japanese full stop U+3002 sorts after it too, so that text ends in both
// stops. An empty text stays empty.
TEST(ErrorDisplay, AppendsAFullStopOnlyAfterCharactersSortingAfterIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Cannot reach the engine", "Cannot reach the engine."},
        {"Done.", "Done."},
        {"Really!", "Really!"},
        {"(42)", "(42)"},
        {"value 7", "value 7."},
        {"了解しました。", "了解しました。."},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorDisplayText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown));
    }
}

TEST(ErrorDisplay, BarrierShowsTheErrorTitledWithTheApplicationTitle) {
    QString title, text;
    // The hook writes to this test's locals by reference, so it must be cleared before they go out
    // of scope.
    SetErrorBoxHook([&](const QString& t, const QString& m) { title = t, text = m; });
    SetApplicationTitle(QStringLiteral("PallorinWindow"));
    EXPECT_TRUE(ExceptionBarrier([] {}));
    // Checked before the throwing handlers, because nothing empties text again once the hook has
    // run.
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(ExceptionBarrier(
        [] { throw EListError(QStringLiteral("List index out of bounds (12)")); }));
    EXPECT_EQ(title, QStringLiteral("PallorinWindow"));
    EXPECT_EQ(text, QStringLiteral("List index out of bounds (12)"));
    EXPECT_FALSE(ExceptionBarrier([] { throw std::runtime_error("plain"); }));
    EXPECT_EQ(text, QStringLiteral("plain."));
    SetErrorBoxHook({});
}

}  // namespace
