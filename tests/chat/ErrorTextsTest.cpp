// Each failure's message as the error box shows it, in English and in Japanese: the words from
// the catalogue, then the error display's full-stop rule.
#include <gtest/gtest.h>

#include <functional>

#include <QString>

#include "chat/ChatLineText.h"
#include "platform/com/OleErrors.h"
#include "platform/com/SysErrorMessage.h"
#include "platform/errors/Exception.h"
#include "platform/window/ErrorDisplay.h"
#include "presets/DefaultFunctionKeyTexts.h"
#include "tests/support/ScopedCatalogues.h"

namespace {

// The message of the error `fails` throws.
QString MessageThrownBy(const std::function<void()>& fails) {
    // Only errors derived from Exception are turned into text here; another type passes through to
    // the test.
    try {
        fails();
    } catch (const Exception& error) {
        return error.Message();
    }
    // Reached only when nothing was thrown. ADD_FAILURE does not leave the function, so an empty
    // message is still returned to the comparison.
    ADD_FAILURE() << "no error";
    return {};
}

// The message is a function and not a stored string because each row is evaluated twice, and the
// second time its words must come from the Japanese catalogue.
struct Case {
    const char* name;
    std::function<QString()> message;
    const char* english;
    const char* japanese;
};

// The expected texts include what the display does to the ending: the Shift-JIS message ends in "é
// 😀" when thrown and gains a full stop, while the English index message ends in ")" and gets none.
// The Japanese texts already end in their own full stop, and no second one is added.
const Case kCases[] = {
    {"a line Shift-JIS cannot hold",
     [] { return MessageThrownBy([] { ChatLineText(QString::fromUtf8("café 😀")); }); },
     "The line cannot be sent: it contains characters that Shift-JIS cannot hold: é 😀.",
     "Shift-JIS で表せない文字 (é 😀) が含まれているため、送信できません。"},
    {"a preset index outside the list",
     [] { return MessageThrownBy([] { DefaultFunctionKeyText(12); }); },
     "List index out of bounds (12)", "リストのインデックス (12) が範囲外です。"},
    {"an error that is no std::exception", [] { return UnknownError().Message(); },
     "Unknown error.", "不明なエラーです。"},
    {"a system text", [] { return EOleSysError(E_NOTIMPL).Message(); }, "Not implemented.",
     "実装されていません。"},
    {"a system text of the connection points",
     [] { return EOleSysError(CONNECT_E_NOCONNECTION).Message(); },
     "There is no connection for this cookie.", "この Cookie の接続はありません。"},
    {"a code the system table does not know",
     [] { return EOleSysError(MakeHResult(0x80041234u)).Message(); }, "OLE error 80041234.",
     "OLE エラー 80041234 が発生しました。"},
    {"a control that cannot be activated", [] { return ControlActivationError().Message(); },
     "The control could not be activated.", "コントロールを有効にできませんでした。"},
    {"an interface the control lacks", [] { return EIntfCastError().Message(); },
     "Interface not supported.", "インターフェイスがサポートされていません。"},
};

TEST(ErrorTexts, AsTheBoxShowsThemInEnglishAndJapanese) {
    // This loop must run before the catalogues are installed, since it expects the untranslated
    // English.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorDisplayText(c.message()), QString::fromUtf8(c.english));
    }
    // A named object, so that it lives to the end of the test; a temporary would be destroyed
    // before the loop that needs it.
    const ScopedCatalogues japanese(QStringLiteral("ja"));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorDisplayText(c.message()), QString::fromUtf8(c.japanese));
    }
}

}  // namespace
