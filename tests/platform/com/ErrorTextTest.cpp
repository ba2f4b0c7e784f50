// Error texts of the component-object layer: the system message table with its trimming rule,
// the generic text, and the error raised for a failed dispatch call.
#include <gtest/gtest.h>

#include "platform/com/OleErrors.h"
#include "platform/com/SysErrorMessage.h"

namespace {

// Follows an error from code or description to the text a user sees, one layer at a time.
// TrimErrorText cleans the end of a text, SysErrorMessage looks a code up, and OleSysErrorMessage
// falls back to the generic text when the lookup gives nothing. RaiseDispatchError joins these
// layers: it picks a message and throws one of two exception types by the status of the call. The
// tests share no state, and Reported fills the exception records for the last one.
TEST(ErrorText, TrimmingTakesOffBlanksControlsAndStopsOnly) {
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"Unspecified error.\r\n", "Unspecified error"},
        {"Cannot reach the engine. . .", "Cannot reach the engine"},
        {"ends with a tab\t\x01\x7f", "ends with a tab"},
        {"Really?", "Really?"},
        {"エンジンに接続できません。", "エンジンに接続できません。"},
        {"全角の空白\u3000", "全角の空白\u3000"},
        {"1.5", "1.5"},
        {"...", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TrimErrorText(QString::fromUtf8(c.text)), QString::fromUtf8(c.trimmed));
    }
}

// An unknown code gives empty text from SysErrorMessage, and OleSysErrorMessage then shows the
// number instead. The last check proves the zero padding: 1F becomes 0000001F.
TEST(ErrorText, SystemTextElseGenericTextWithEightHexDigits) {
    EXPECT_EQ(SysErrorMessage(REGDB_E_CLASSNOTREG), QStringLiteral("Class not registered"));
    EXPECT_EQ(OleSysErrorMessage(E_FAIL), QStringLiteral("Unspecified error"));
    EXPECT_TRUE(SysErrorMessage(MakeHResult(0x8004ABCDu)).isEmpty());
    EXPECT_EQ(OleSysErrorMessage(MakeHResult(0x8004ABCDu)), QStringLiteral("OLE error 8004ABCD"));
    EXPECT_EQ(OleErrorText(MakeHResult(0x1Fu)), QStringLiteral("OLE error 0000001F"));
}

// Source, help file and help context are fixed here and compared again in the EOleException
// handler below, so change both places together.
EXCEPINFO Reported(const char* description, HRESULT scode) {
    EXCEPINFO info;
    info.bstrSource = QStringLiteral("KaiConnector");
    info.bstrDescription = QString::fromUtf8(description);
    info.bstrHelpFile = QStringLiteral("connector.hlp");
    info.dwHelpContext = 42;
    info.scode = scode;
    return info;
}

TEST(ErrorText, FailedDispatchCallRaisesWithTheRulesMessage) {
    const struct {
        const char* name;
        HRESULT status;
        EXCEPINFO info;
        const char* message;
    } cases[] = {
        {"description trimmed", DISP_E_EXCEPTION,
         Reported("Cannot reach the engine at 127.0.0.1:34522: connection refused.\r\n",
                  HResultFromWin32(10061)),
         "Cannot reach the engine at 127.0.0.1:34522: connection refused"},
        {"Japanese full stop kept", DISP_E_EXCEPTION, Reported("送信できません。", E_FAIL),
         "送信できません。"},
        {"empty description: text for the control's code", DISP_E_EXCEPTION,
         Reported(" . ", REGDB_E_CLASSNOTREG), "Class not registered"},
        {"no text for the control's code either", DISP_E_EXCEPTION,
         Reported("", MakeHResult(0x80041234u)), "OLE error 80041234"},
        {"other failure: text for it", DISP_E_BADPARAMCOUNT, Reported("ignored", E_FAIL),
         "Invalid number of parameters"},
        {"other failure without text", MakeHResult(0x8000ABCDu), EXCEPINFO{}, "OLE error 8000ABCD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            RaiseDispatchError(c.status, c.info);
            ADD_FAILURE() << "nothing raised";
        } catch (const EOleException& error) {
            // Ties the exception type to the row's status, so a right message in the wrong type
            // still fails.
            EXPECT_EQ(c.status, DISP_E_EXCEPTION);
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
            // The code is the one the control reported, not DISP_E_EXCEPTION, which only says that
            // a report exists.
            EXPECT_EQ(error.ErrorCode(), c.info.scode);
            EXPECT_EQ(error.Source(), QStringLiteral("KaiConnector"));
            EXPECT_EQ(error.HelpFile(), QStringLiteral("connector.hlp"));
            EXPECT_EQ(error.HelpContext(), 42u);
            EXPECT_STREQ(error.ClassName(), "EOleException");
        } catch (const EOleSysError& error) {
            // On this path the record plays no part: the row with "ignored" and E_FAIL expects
            // text and code from DISP_E_BADPARAMCOUNT.
            EXPECT_NE(c.status, DISP_E_EXCEPTION);
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
            EXPECT_EQ(error.ErrorCode(), c.status);
            EXPECT_STREQ(error.ClassName(), "EOleSysError");
        }
    }
}

}  // namespace
