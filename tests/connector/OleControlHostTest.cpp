// The control host under the connector wrapper: construction, size, activation when shown, and
// the order of taking the control down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/OleErrors.h"
#include "platform/window/ErrorDisplay.h"
#include "tests/connector/WrapperFixture.h"

namespace {

using OleControlHostTest = WrapperFixture;

// Each row breaks construction at a different point: creating the object, asking it for
// IPersistStreamInit, or giving it the client site. The message is the system text without a full
// stop, which belongs to the error display and not to the exception.
TEST_F(OleControlHostTest, ConstructionFailsWithTheSystemTextForTheCode) {
    const struct {
        const char* name;
        bool registered;
        HRESULT siteResult;
        std::vector<TGUID> refused;
        HRESULT code;
        const char* message;
    } cases[] = {
        {"class not registered", false, S_OK, {}, REGDB_E_CLASSNOTREG, "Class not registered"},
        {"no stream persistence",
         true,
         S_OK,
         {IPersistStreamInit::IID},
         E_NOINTERFACE,
         "No such interface supported"},
        {"client site refused", true, E_FAIL, {}, E_FAIL, "Unspecified error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake = std::make_shared<FakeControl>();
        fake->siteResult = c.siteResult;
        fake->refused = c.refused;
        std::unique_ptr<FakeRegistration> registered;
        if (c.registered) {
            registered = std::make_unique<FakeRegistration>(fake);
        } else {
            // Without this, a class registered earlier could still be found and the constructor
            // would succeed.
            UnregisterComClass(CLASS_KaiConnector);
        }
        try {
            new TKaiConnector(&window);
            ADD_FAILURE() << "nothing raised";
        } catch (const EOleSysError& error) {
            EXPECT_EQ(error.ErrorCode(), c.code);
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
        }
        // The window has no other children: nothing of the control is left behind in it.
        EXPECT_TRUE(window.children().isEmpty());
        // The registration, where there is one, is still alive here and does not add to the count,
        // so a count of one means that the failed host has released the control.
        EXPECT_EQ(fake.use_count(), 1);
    }
}

TEST_F(OleControlHostTest, ClientSiteIsGivenOnceFirstOnlyWhenTheControlAsks) {
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        fake = std::make_shared<FakeControl>();
        FakeRegistration registered(fake);
        // Set before Place because the host reads the status while it is being constructed.
        fake->miscStatus = OLEMISC_INVISIBLEATRUNTIME | (first ? OLEMISC_SETCLIENTSITEFIRST : 0);
        // The call log outlives the wrapper. Destruction records "SetClientSite null", a separate
        // entry that the count of "SetClientSite" below does not include.
        delete Place();
        const int site = fake->IndexOf("SetClientSite");
        EXPECT_EQ(site < fake->IndexOf("QueryInterface IPersistStreamInit"), first);
        EXPECT_EQ(site > fake->IndexOf("GetExtent"), !first);
        EXPECT_EQ(fake->Count("SetClientSite"), 1);
    }
}

// The extent is in hundredths of a millimetre, 2540 to the inch, so at 96 dpi the control starts
// at 96 by 48 pixels. SetBounds offers it 32 by 32: if it accepts, the wrapper takes that size,
// otherwise it keeps its own, but it moves to the new position either way.
TEST_F(OleControlHostTest, ControlWithAWindowTakesTheSizeItAcceptsAndIsActivatedWhenShown) {
    const QSize extentInPixels(window.logicalDpiX(), window.logicalDpiY() / 2);
    for (const bool accepts : {true, false}) {
        SCOPED_TRACE(accepts);
        fake = std::make_shared<FakeControl>();
        FakeRegistration registered(fake);
        fake->miscStatus = OLEMISC_ACTIVATEWHENVISIBLE;
        fake->extent = {2540, 1270};  // an inch by half an inch
        fake->acceptsExtent = accepts;
        // A new window for each round, so that show is a first showing each time. It is declared
        // after the registration and so destroyed before it, together with the connector it owns.
        QWidget shownWindow;
        auto* connector = new TKaiConnector(&shownWindow);
        EXPECT_EQ(connector->size(), extentInPixels);
        connector->LoadStoredState(kStoredState);
        connector->SetBounds(262, -5, 32, 32);
        EXPECT_EQ(fake->Count("SetExtent"), 1);
        EXPECT_EQ(connector->geometry(),
                  QRect(QPoint(262, -5), accepts ? QSize(32, 32) : extentInPixels));
        // Handing over the state and the bounds does not activate the control; the state waits for
        // the window to be shown.
        EXPECT_EQ(fake->Count("Load"), 0);

        shownWindow.show();
        EXPECT_TRUE(connector->isVisible());
        EXPECT_EQ(fake->loaded, kStoredState);
        EXPECT_EQ(fake->Count("DoVerb -5"), 1);
        EXPECT_EQ(fake->inPlaceParent, connector);

        connector->SendKaiCommand(kCommand, 31, kAddress);
        // Showing the window has already activated the control, so the send neither loads the
        // state nor runs the verb a second time.
        EXPECT_EQ(fake->Count("Load"), 1);
        EXPECT_EQ(fake->Count("DoVerb -5"), 1);
        EXPECT_EQ(fake->invocations.size(), 1u);
    }
}

// The event and property connections exist only after activation, so a control that was never
// activated has just the close and the removal of its site. The order matters: the control is
// closed while its site is still there.
TEST_F(OleControlHostTest, DestructionClosesDisconnectsRemovesTheSiteAndLetsGo) {
    const struct {
        bool activated;
        std::vector<std::string> calls;
    } cases[] = {
        {true, {"Close", "Unadvise events", "Unadvise properties", "SetClientSite null"}},
        {false, {"Close", "SetClientSite null"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.activated);
        fake = std::make_shared<FakeControl>();
        FakeRegistration registered(fake);
        TKaiConnector* connector = Place();
        if (c.activated) {
            connector->SendKaiCommand(kCommand, 31, kAddress);
        }
        // Marks the end of the log so far, so that only calls made by the destructor are compared.
        const std::size_t before = fake->calls.size();
        delete connector;
        EXPECT_EQ(std::vector<std::string>(fake->calls.begin() + before, fake->calls.end()),
                  c.calls);
        EXPECT_EQ(fake->Count("Invoke"), c.activated ? 1 : 0);
        EXPECT_EQ(fake.use_count(), 1);
    }
}

using OleControlHostDeathTest = WrapperFixture;

// EXPECT_EXIT runs its block in a child process, so neither the hook nor the exit touches the test
// program itself. The hook discards the box's text, so the expected message must arrive on
// standard error, where GoogleTest looks for it.
TEST_F(OleControlHostDeathTest, FailedActivationWhenFirstShownEndsTheProgram) {
    fake->miscStatus = OLEMISC_ACTIVATEWHENVISIBLE;
    fake->loadResult = E_FAIL;
    Place();
    EXPECT_EXIT(
        {
            SetErrorBoxHook([](const QString&, const QString&) {});
            window.show();
        },
        ::testing::ExitedWithCode(1), "EOleSysError: Unspecified error");
}

}  // namespace
