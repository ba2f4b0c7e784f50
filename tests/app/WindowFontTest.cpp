// The window font's families: the missing ones are left out, the order kept.
#include <gtest/gtest.h>

#include "app/WindowFont.h"

namespace {

TEST(WindowFont, FamiliesNotInstalledAreLeftOutInTheirOrder) {
    const QStringList preferred{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")};
    const struct {
        const char* name;
        QStringList installed;
        QStringList families;
    } cases[] = {
        {"all four", {"Noto Sans CJK JP", "IPAGothic", "DejaVu Sans", "Tahoma"}, preferred},
        {"no Tahoma",
         {"IPAGothic", "DejaVu Sans", "Noto Sans CJK JP"},
         {"DejaVu Sans", "IPAGothic", "Noto Sans CJK JP"}},
        {"one Japanese font, other spelling",
         {"dejavu sans", "Noto Sans CJK JP", "Liberation Sans"},
         {"DejaVu Sans", "Noto Sans CJK JP"}},
        {"none of them", {"Liberation Sans"}, preferred},
        {"no fonts at all", {}, preferred},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InstalledFamilies(preferred, c.installed), c.families);
    }
}

}  // namespace
