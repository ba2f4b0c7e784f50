// The connector wrapper on its host, against a fake control registered under the connector's
// class id: sends, activation, events, and failures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "connector/KAICONNECTORLib_TLB.h"
#include "platform/com/OleErrors.h"
#include "platform/window/ErrorDisplay.h"
#include "tests/connector/WrapperFixture.h"

namespace {

using KaiConnectorTest = WrapperFixture;

// Showing the window places the wrapper but leaves it hidden and the control untouched: no size,
// no state, no initialisation. The first send does the outstanding work, loading the stored state
// and connecting the events, and the second send finds it done and only adds an invocation.
TEST_F(KaiConnectorTest, InvisibleControlIsActivatedAndLoadedOnlyAtTheFirstSend) {
    TKaiConnector* connector = Place();
    window.show();
    EXPECT_FALSE(connector->isVisible());
    EXPECT_EQ(connector->geometry(), QRect(262, -5, 32, 32));
    EXPECT_EQ(fake->Count("SetExtent"), 0);
    EXPECT_EQ(fake->Count("Load"), 0);
    EXPECT_EQ(fake->Count("InitNew"), 0);

    connector->SendKaiCommand(kCommand, 31, kAddress);
    EXPECT_EQ(fake->loaded, kStoredState);
    // A control that is invisible at run time is made ready without being told to run the verb
    // that a visible one gets when shown.
    EXPECT_EQ(fake->Count("DoVerb -5"), 0);
    EXPECT_EQ(fake->Count("OnAmbientPropertyChange -1"), 1);
    EXPECT_EQ(fake->Count("Advise events"), 1);
    EXPECT_EQ(fake->Count("QueryInterface IPerPropertyBrowsing"), 1);

    connector->SendKaiCommand(kCommand, 31, kAddress);
    EXPECT_EQ(fake->Count("Load"), 1);
    EXPECT_EQ(fake->Count("InitNew"), 0);
    EXPECT_EQ(fake->invocations.size(), 2u);
}

// Placing the wrapper does not ask for the default interface. The first of three sends queries it
// and the wrapper keeps it, so the count stays at one while the invocations reach three.
TEST_F(KaiConnectorTest, FirstSendObtainsTheInterfaceAndLaterSendsReuseIt) {
    TKaiConnector* connector = Place();
    EXPECT_FALSE(connector->ConnectorInterface());
    for (int i = 0; i < 3; ++i) {
        connector->SendKaiCommand(kCommand, 31, kAddress);
    }
    EXPECT_TRUE(connector->ConnectorInterface());
    EXPECT_EQ(fake->Count("QueryInterface _DKaiConnector"), 1);
    EXPECT_EQ(fake->invocations.size(), 3u);
}

TEST_F(KaiConnectorTest, RefusedDefaultInterfaceRaisesSendsNothingAndIsAskedForAgain) {
    TKaiConnector* connector = Place();
    // Set after Place, so that construction succeeds and the refusal is met only by the send.
    fake->refused = {DIID__DKaiConnector};
    EXPECT_THROW(connector->SendKaiCommand(kCommand, 31, kAddress), EIntfCastError);
    EXPECT_FALSE(connector->ConnectorInterface());
    EXPECT_TRUE(fake->invocations.empty());

    fake->refused.clear();
    EXPECT_TRUE(connector->SendKaiCommand(kCommand, 31, kAddress));
    // A refused query is counted too: one for the failed send and one for the retry, so the
    // failure is not remembered. The state is still loaded only once over both sends.
    EXPECT_EQ(fake->Count("QueryInterface _DKaiConnector"), 2);
    EXPECT_EQ(fake->Count("Load"), 1);
}

// IDispatch takes positional arguments in reverse order, so args[0] is the address, args[1] the
// length and args[2] the command. The last row shows that a length of -1 and an empty address are
// passed on as they are, and that a returned 1, which is not VARIANT_TRUE (-1), still counts as
// true.
TEST_F(KaiConnectorTest, SendMakesOneMethodCallWithTheArgumentsLastFirst) {
    TKaiConnector* connector = Place();
    const struct {
        QString command;
        int32_t length;  // the caller's byte count, not the UTF-16 length
        QString address;
        VARIANT_BOOL returned;
        bool result;
    } cases[] = {
        {kCommand, 31, kAddress, VARIANT_TRUE, true},
        {QStringLiteral("KAI_CLIENT_CHAT;x;"), 18, QStringLiteral("[::1]:34522"), VARIANT_FALSE,
         false},
        {QStringLiteral("KAI_CLIENT_CHAT;x;"), -1, QString(), 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // One connector serves all the rows, so the record is emptied to leave exactly this row's
        // call at index 0.
        fake->invocations.clear();
        fake->invokeReturns = c.returned;
        EXPECT_EQ(connector->SendKaiCommand(c.command, c.length, c.address), c.result);
        EXPECT_EQ(fake->invocations.size(), 1u);
        // EXPECT_EQ records a failure and goes on, so the size is tested again before the element
        // is read.
        if (fake->invocations.size() != 1u) {
            continue;
        }
        const FakeControl::Invocation& call = fake->invocations[0];
        EXPECT_EQ(call.dispId, 1);
        EXPECT_EQ(call.iid, GUID_NULL);
        EXPECT_EQ(call.locale, 0u);
        EXPECT_EQ(call.flags, DISPATCH_METHOD);
        EXPECT_TRUE(call.resultSlotEmpty);
        EXPECT_TRUE(call.hasExceptionRecord);
        EXPECT_EQ(call.params.cNamedArgs, 0u);
        EXPECT_EQ(call.params.rgvarg.size(), 3u);
        if (call.params.rgvarg.size() != 3u) {
            continue;
        }
        const std::vector<TVariant>& args = call.params.rgvarg;
        EXPECT_EQ(args[0].vt, VT_BSTR);
        EXPECT_EQ(args[0].bstrVal, c.address);
        EXPECT_EQ(args[1].vt, VT_I4);
        EXPECT_EQ(args[1].lVal, c.length);
        EXPECT_EQ(args[2].vt, VT_BSTR);
        EXPECT_EQ(args[2].bstrVal, c.command);
        // The caller's strings are lent, not copied.
        EXPECT_EQ(args[2].bstrVal.constData(), c.command.constData());
    }
}

// DISP_E_EXCEPTION only says that the details are in the exception record. The error the caller
// catches therefore carries the record's scode and not DISP_E_EXCEPTION, and its message is the
// description without the final full stop.
TEST_F(KaiConnectorTest, ControlExceptionReachesTheCallerWithTheTrimmedDescription) {
    TKaiConnector* connector = Place();
    fake->invokeResult = DISP_E_EXCEPTION;
    fake->invokeException.bstrDescription =
        QStringLiteral("Cannot reach the engine at 127.0.0.1:34522: connection refused.");
    fake->invokeException.scode = HResultFromWin32(10061);
    try {
        connector->SendKaiCommand(kCommand, 31, kAddress);
        ADD_FAILURE() << "nothing raised";
    } catch (const EOleException& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Cannot reach the engine at 127.0.0.1:34522: connection refused"));
        EXPECT_EQ(error.ErrorCode(), HResultFromWin32(10061));
    }
}

// The stored state is handed over at most once. Each row fails the first send at a different step,
// after the control has received the state; the retry then initialises the control as new instead
// of loading again, which leaves one Load and one InitNew.
TEST_F(KaiConnectorTest, FailedActivationAtTheFirstSendIsRetriedAsNewAfterTheStateWasHanded) {
    const struct {
        const char* name;
        HRESULT loadResult;
        std::vector<TGUID> refused;
        HRESULT code;
    } cases[] = {
        {"state refused", E_FAIL, {}, E_FAIL},
        {"no control interface", S_OK, {IOleControl::IID}, E_NOINTERFACE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake = std::make_shared<FakeControl>();
        FakeRegistration registered(fake);
        TKaiConnector* connector = Place();
        // The faults are set after Place, because a refusal during construction would throw there
        // and not at the send.
        fake->loadResult = c.loadResult;
        fake->refused = c.refused;
        try {
            connector->SendKaiCommand(kCommand, 31, kAddress);
            ADD_FAILURE() << "nothing raised";
        } catch (const EOleSysError& error) {
            EXPECT_EQ(error.ErrorCode(), c.code);
        }
        EXPECT_TRUE(fake->invocations.empty());
        // The fake has received the state in both rows, even where it answered Load with a
        // failure.
        EXPECT_EQ(fake->loaded, kStoredState);

        fake->loadResult = S_OK;
        fake->refused.clear();
        EXPECT_TRUE(connector->SendKaiCommand(kCommand, 31, kAddress));
        EXPECT_EQ(fake->Count("Load"), 1);
        EXPECT_EQ(fake->Count("InitNew"), 1);
        EXPECT_EQ(fake->Count("Advise events"), 1);
        // Ends this row's control while its registration still exists; the next row makes its own
        // fake.
        delete connector;
    }
}

TEST_F(KaiConnectorTest, EventsWithoutAHandlerOrOutsideTheDescriptionAreAnsweredAndDropped) {
    TKaiConnector* connector = Place();
    connector->SendKaiCommand(kCommand, 31, kAddress);
    // Taken after the send, so that calls made during activation do not count; the events below
    // must cause no further call to the control.
    const std::size_t callsBefore = fake->calls.size();
    EXPECT_EQ(FireKaiCommand(), S_OK);

    int handled = 0;
    connector->OnKaiCommand = [&](QObject*, const WideString&, int32_t, const WideString&,
                                  int32_t) { ++handled; };
    // A handler is set by now, so a count of zero shows that these ids are dropped before they
    // reach it, though each is answered with S_OK.
    for (const DISPID standardOrUnknown : {-607, -600, 0, 2}) {
        EXPECT_EQ(FireKaiCommand(standardOrUnknown), S_OK) << standardOrUnknown;
    }
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(fake->calls.size(), callsBefore);
}

TEST_F(KaiConnectorTest, HandlerGetsTheEventArgumentsFromTheLastElementDown) {
    TKaiConnector* connector = Place();
    connector->SendKaiCommand(kCommand, 31, kAddress);
    QObject* sender = nullptr;
    QString data, from;
    int32_t dataLength = 0, fromLength = 0;
    // Assigned after the events were connected and still called, so a handler may be set at any
    // time before the event fires. It runs inside FireKaiCommand, which is why the captured
    // variables can be read straight afterwards.
    connector->OnKaiCommand = [&](QObject* ASender, const WideString& psData, int32_t lDataLength,
                                  const WideString& psSender, int32_t lSenderLength) {
        sender = ASender, data = psData, dataLength = lDataLength;
        from = psSender, fromLength = lSenderLength;
    };
    EXPECT_EQ(FireKaiCommand(), S_OK);
    EXPECT_EQ(sender, connector);
    EXPECT_EQ(data, kCommand);
    EXPECT_EQ(dataLength, 31);
    EXPECT_EQ(from, QStringLiteral("127.0.0.1:34522"));
    EXPECT_EQ(fromLength, 15);
}

// The exception must not travel through the control that fired the event, so it ends in the error
// display and the control sees S_OK. The display adds the full stop that the thrown text lacks.
TEST_F(KaiConnectorTest, HandlerErrorGoesToTheErrorDisplayAndTheControlStillGetsSuccess) {
    TKaiConnector* connector = Place();
    connector->SendKaiCommand(kCommand, 31, kAddress);
    QString shown;
    SetErrorBoxHook([&](const QString&, const QString& text) { shown = text; });
    connector->OnKaiCommand = [](QObject*, const WideString&, int32_t, const WideString&, int32_t) {
        throw std::runtime_error("handler failed");
    };
    EXPECT_EQ(FireKaiCommand(), S_OK);
    // The hook holds a reference to the local variable shown, so it is removed before the test
    // returns.
    SetErrorBoxHook({});
    EXPECT_EQ(shown, QStringLiteral("handler failed."));
}

}  // namespace
