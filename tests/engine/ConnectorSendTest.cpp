// SendKaiCommand through the control's dispatch interface, against the simulated engine:
// what arrives on the wire, and how each way of failing reaches the caller.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFailureCodes.h"
#include "tests/engine/ControlFixture.h"

namespace {

using ConnectorSendTest = ControlFixture;

using Clock = std::chrono::steady_clock;

// Bodies are compared as one list after the loop, so a line that is lost, sent twice or out of
// order fails the test just as a wrongly encoded one does.
TEST_F(ConnectorSendTest, EachLineArrivesAsItsExactFormBodyInOneSession) {
    struct Case {
        QString command;
        // Each semicolon of the command becomes a tab, sent as %09. A percent sign in the text is
        // escaped twice, % to %25 to %2525, while other bytes are escaped once, so \x02 gives %02.
        // The & and = in the text become %26 and %3D, which keeps typed text from adding form
        // fields. A tab, CR or LF inside the text becomes one space each, so "b\r\nc" arrives as
        // b%20%20c.
        std::string body;  // after "sessionid=1&command="
    };
    // The first literal is split after \x02 because a hex escape takes every hex digit that
    // follows, and the b would become part of it.
    const Case cases[] = {
        {QString::fromUtf8("KAI_CLIENT_CHAT;a\x02"
                           "b%c;"),
         "KAI_CLIENT_CHAT%09a%02b%2525c%09"},
        {QStringLiteral("KAI_CLIENT_CHAT;x&sessionid=9&command=KAI_CLIENT_LOGOUT;"),
         "KAI_CLIENT_CHAT%09x%26sessionid%3D9%26command%3DKAI_CLIENT_LOGOUT%09"},
        {QStringLiteral("KAI_CLIENT_CHAT;100%;"), "KAI_CLIENT_CHAT%09100%2525%09"},
        {QStringLiteral("KAI_CLIENT_CHAT;a\tb\r\nc;"), "KAI_CLIENT_CHAT%09a%20b%20%20c%09"},
        {QString::fromUtf8("KAI_CLIENT_CHAT;\x01;"), "KAI_CLIENT_CHAT%09%01%09"},
        {QString::fromUtf8("KAI_CLIENT_CHAT;了解;"), "KAI_CLIENT_CHAT%09%E4%BA%86%E8%A7%A3%09"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The length is deliberately wrong: it must neither cut nor pad the command.
        const SendOutcome sent = Send(c.command, 3);
        EXPECT_EQ(sent.hr, S_OK) << sent.error.bstrDescription.toStdString();
        EXPECT_EQ(sent.result.vt, VT_BOOL);
        EXPECT_EQ(sent.result.boolVal, VARIANT_TRUE);
        // Added even when the send failed, so the final comparison also shows which body is
        // absent. The id stays 1 because the first line attaches and the later ones reuse that
        // session.
        expected.push_back("sessionid=1&command=" + c.body);
    }
    EXPECT_EQ(engine_.FormBodies(), expected);
    EXPECT_EQ(engine_.Attaches(), 1);
}

TEST_F(ConnectorSendTest, ForgottenSessionCostsOneAttachAndTheLineArrivesOnce) {
    ASSERT_EQ(Send(QStringLiteral("KAI_CLIENT_CHAT;first;")).hr, S_OK);
    engine_.ForgetSessions();
    const SendOutcome second = Send(QStringLiteral("KAI_CLIENT_CHAT;second;"));
    ASSERT_EQ(second.hr, S_OK) << second.error.bstrDescription.toStdString();

    EXPECT_EQ(engine_.Attaches(), 2);
    // Commands() holds what the engine accepted, so the refused first try of the second line does
    // not appear here.
    EXPECT_EQ(engine_.Commands(),
              (std::vector<std::string>{"KAI_CLIENT_CHAT\tfirst\t", "KAI_CLIENT_CHAT\tsecond\t"}));
    // The form bodies include the refused try: the second line goes out under id 1, is turned
    // down, and is repeated under id 2 after the new attach.
    EXPECT_EQ(engine_.FormBodies(),
              (std::vector<std::string>{"sessionid=1&command=KAI_CLIENT_CHAT%09first%09",
                                        "sessionid=1&command=KAI_CLIENT_CHAT%09second%09",
                                        "sessionid=2&command=KAI_CLIENT_CHAT%09second%09"}));
}

TEST_F(ConnectorSendTest, StalledEngineIsReportedAsATimeout) {
    // Set before any line was sent, so the request that stalls is the attach. The line itself has
    // not gone out, which is why the message can say it did not reach the engine.
    engine_.SetFailure(SimFailure::Stall);
    const auto start = Clock::now();
    const SendOutcome sent = Send(QStringLiteral("KAI_CLIENT_CHAT;hello;"));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(5800));  // the request timeout
    EXPECT_EQ(sent.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(sent.error.scode, WSAETIMEDOUT_HR);
    EXPECT_TRUE(
        sent.error.bstrDescription.contains("did not reach the engine: the engine at " + Address() +
                                            " did not answer the request for a session in time"))
        << sent.error.bstrDescription.toStdString();
}

TEST_F(ConnectorSendTest, ALineTakesNoLongerThanTheRequestTimeoutInAll) {
    // Command (404), attach again, command again: three slow answers would take 6 s.
    ASSERT_EQ(Send(QStringLiteral("KAI_CLIENT_CHAT;first;")).hr, S_OK);
    engine_.ForgetSessions();
    // Each 2 s answer is within the limit by itself. A timeout counted afresh for each request
    // would let the line succeed after 6 s, so this passes only if the three requests share one
    // time budget.
    engine_.SetAnswerDelay(std::chrono::milliseconds(2000));
    const auto start = Clock::now();
    const SendOutcome sent = Send(QStringLiteral("KAI_CLIENT_CHAT;second;"));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(5800));
    EXPECT_EQ(sent.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(sent.error.scode, WSAETIMEDOUT_HR);
}

TEST_F(ConnectorSendTest, MalformedCallsAndAddressesSendNothing) {
    struct Case {
        const char* name;
        DISPID dispId;
        // Last argument first, as Invoke takes them: address, length, command.
        std::vector<TVariant> args;
        HRESULT hr;
    };
    const TVariant command = TVariant::Bstr(QStringLiteral("KAI_CLIENT_CHAT;x;"));
    // 18 is the true length of the command, 15 characters of name plus ";x;", so the length is not
    // what gets a call refused.
    const TVariant length = TVariant::I4(18);
    const TVariant address = TVariant::Bstr(Address());
    const Case cases[] = {
        {"unknown member", 2, {address, length, command}, DISP_E_MEMBERNOTFOUND},
        {"two arguments", DISPID_SendKaiCommand, {length, command}, DISP_E_BADPARAMCOUNT},
        {"four arguments",
         DISPID_SendKaiCommand,
         {address, address, length, command},
         DISP_E_BADPARAMCOUNT},
        {"length as a string",
         DISPID_SendKaiCommand,
         {address, address, command},
         DISP_E_TYPEMISMATCH},
        {"address missing its type",
         DISPID_SendKaiCommand,
         {TVariant(), length, command},
         DISP_E_TYPEMISMATCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DISPPARAMS params;
        params.rgvarg = c.args;
        TVariant result;
        EXCEPINFO error;
        // These mistakes come back as the return value of Invoke itself, unlike the bad address
        // below, which is reported as an exception with its reason in the EXCEPINFO.
        EXPECT_EQ(
            connector_->Invoke(c.dispId, GUID_NULL, 0, DISPATCH_METHOD, params, &result, &error),
            c.hr);
    }
    // Number and types of the arguments are right here, so the call gets as far as the address
    // text, which is refused for what it says.
    const SendOutcome badAddress =
        Send(QStringLiteral("KAI_CLIENT_CHAT;x;"), 18, QStringLiteral("127.0.0.1/evil"));
    EXPECT_EQ(badAddress.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(badAddress.error.scode, E_INVALIDARG);
    EXPECT_TRUE(badAddress.error.bstrDescription.contains("\"127.0.0.1/evil\""));
    // Checked once for all the calls above: no command was posted, and no session was opened
    // before the arguments were judged.
    EXPECT_TRUE(engine_.FormBodies().empty());
    EXPECT_EQ(engine_.Attaches(), 0);
}

}  // namespace
