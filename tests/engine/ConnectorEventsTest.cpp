// The control as the host sees it: the construction answers the host relies on, events
// raised on an advised sink in order, polling that neither spins nor blocks the GUI thread
// however the engine answers, and a close that neither waits for the engine nor detaches.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "platform/com/ConnectionPoints.h"
#include "tests/engine/ControlFixture.h"

namespace {

using namespace std::chrono_literals;

// Records every event invocation, as the host's event sink would receive it.
class RecordingSink : public IDispatch, public std::enable_shared_from_this<RecordingSink> {
  public:
    struct Call {
        DISPID dispId;
        uint16_t flags;
        std::vector<TVariant> args;
    };

    HRESULT QueryInterface(const TGUID& iid, std::shared_ptr<IUnknown>* object) override {
        if (iid != IUnknown::IID && iid != IDispatch::IID) {
            return E_NOINTERFACE;
        }
        *object = AsInterface<IDispatch>(shared_from_this());
        return S_OK;
    }
    HRESULT Invoke(DISPID dispId, const TGUID&, LCID, uint16_t flags, DISPPARAMS& params, TVariant*,
                   EXCEPINFO*) override {
        calls.push_back({dispId, flags, params.rgvarg});
        return S_OK;
    }

    std::vector<Call> calls;
};

// The control's event connection point, found as the host finds it; empty when it is not.
std::shared_ptr<IConnectionPoint> EventPoint(const std::shared_ptr<IUnknown>& object) {
    std::shared_ptr<IConnectionPointContainer> container;
    std::shared_ptr<IConnectionPoint> point;
    if (SUCCEEDED(ComQuery(object, &container))) {
        container->FindConnectionPoint(DIID__DKaiConnectorEvents, &point);
    }
    return point;
}

// A recording sink advised on the control's event point, as the host advises its own; `sink`
// is empty when the control has no event point or refuses the sink.
struct AdvisedSink {
    std::shared_ptr<IConnectionPoint> point;
    std::shared_ptr<RecordingSink> sink;
    uint32_t cookie = 0;
};

AdvisedSink AdviseRecordingSink(const std::shared_ptr<IUnknown>& object) {
    AdvisedSink advised{EventPoint(object), std::make_shared<RecordingSink>()};
    if (!advised.point || advised.point->Advise(advised.sink, &advised.cookie) != S_OK) {
        advised.sink.reset();
    }
    return advised;
}

class ConnectorEventsTest : public ControlFixture {
  protected:
    // A recording sink advised on the control, then a first line, whose session's poll the
    // engine holds; `sink` is empty, and the test has failed, where any of it did not happen.
    AdvisedSink AdviseAndHoldAPoll() {
        AdvisedSink advised = AdviseRecordingSink(object_);
        if (!advised.sink) {
            ADD_FAILURE() << "the control took no event sink";
        } else if (Send(QStringLiteral("KAI_CLIENT_CHAT;hi;")).hr != S_OK ||
                   !QTest::qWaitFor([&] { return engine_.HeldPolls() == 1; }, 10000)) {
            ADD_FAILURE() << "the first line did not leave a poll held by the engine";
            advised.sink.reset();
        }
        return advised;
    }
};

TEST_F(ConnectorEventsTest, AnswersTheHostsConstructionQuestions) {
    uint32_t status = 0;
    ASSERT_EQ(object_->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
    EXPECT_TRUE(status & OLEMISC_INVISIBLEATRUNTIME);
    SIZEL extent;
    ASSERT_EQ(object_->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    EXPECT_EQ(extent.cx, 847);
    EXPECT_EQ(extent.cy, 847);

    std::shared_ptr<IUnknown> unknown;
    for (const TGUID& iid : {IOleControl::IID, IDispatch::IID, DIID__DKaiConnector,
                             IConnectionPointContainer::IID, IPersistStreamInit::IID}) {
        EXPECT_EQ(object_->QueryInterface(iid, &unknown), S_OK) << GuidToString(iid);
    }
    EXPECT_EQ(object_->QueryInterface(IPerPropertyBrowsing::IID, &unknown), E_NOINTERFACE);
    EXPECT_FALSE(unknown);

    std::shared_ptr<IConnectionPointContainer> container;
    ASSERT_EQ(ComQuery(object_, &container), S_OK);
    std::shared_ptr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(IPropertyNotifySink::IID, &point), S_OK);
    EXPECT_EQ(container->FindConnectionPoint(IDispatch::IID, &point), CONNECT_E_NOCONNECTION);
}

TEST_F(ConnectorEventsTest, EngineRecordsReachAnAdvisedSinkInOrder) {
    const AdvisedSink advised = AdviseRecordingSink(object_);
    ASSERT_TRUE(advised.sink) << "the control took no event sink";
    const std::shared_ptr<RecordingSink>& sink = advised.sink;

    ASSERT_EQ(Send(QStringLiteral("KAI_CLIENT_CHAT;hi;")).hr, S_OK);  // attaches
    const QString records[] = {QString::fromUtf8("KAI_CLIENT_CHAT;General Chat;bob;了解\x02;"),
                               QStringLiteral("KAI_CLIENT_STATUS;ok;")};
    for (const QString& record : records) {
        ASSERT_TRUE(engine_.PushEvent(record.toStdString()));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return sink->calls.size() >= 2; }, 10000));

    ASSERT_EQ(sink->calls.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const RecordingSink::Call& call = sink->calls[i];
        EXPECT_EQ(call.dispId, DISPID_KaiCommand);
        EXPECT_EQ(call.flags, DISPATCH_METHOD);
        EXPECT_EQ(call.args.size(), 4u);
        if (call.args.size() != 4u) {
            continue;
        }
        // Last argument first: lSenderLength, psSender, lDataLength, psData.
        EXPECT_EQ(call.args[0].vt, VT_I4);
        EXPECT_EQ(call.args[0].lVal, Address().size());
        EXPECT_EQ(call.args[1].vt, VT_BSTR);
        EXPECT_EQ(call.args[1].bstrVal, Address());
        EXPECT_EQ(call.args[2].vt, VT_I4);
        EXPECT_EQ(call.args[2].lVal, records[i].toUtf8().size());
        EXPECT_EQ(call.args[3].vt, VT_BSTR);
        EXPECT_EQ(call.args[3].bstrVal, records[i]);
    }
    EXPECT_EQ(advised.point->Unadvise(advised.cookie), S_OK);
    EXPECT_EQ(advised.point->Unadvise(advised.cookie), CONNECT_E_NOCONNECTION);
}

// Runs the event loop for `ms` and gives the longest time it went without turning.
qint64 LongestStallMs(int ms) {
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longest = std::max(longest, sinceTick.restart()); });
    sinceTick.start();
    ticker.start(20);
    QTest::qWait(ms);
    return std::max(longest, sinceTick.elapsed());
}

TEST_F(ConnectorEventsTest, EngineForgettingTheSessionWhileIdleLeavesTheAttachToTheNextLine) {
    const AdvisedSink advised = AdviseAndHoldAPoll();
    ASSERT_TRUE(advised.sink);
    const std::shared_ptr<RecordingSink>& sink = advised.sink;

    // As an engine restarted while nobody types, and slow to attach now.
    engine_.SetAnswerDelay(3s);
    const int polls = engine_.Polls();
    engine_.ForgetSessions();
    QLineEdit box;
    box.show();
    QCoreApplication::postEvent(
        &box, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    EXPECT_LT(LongestStallMs(4000), 1000) << "the event loop stood still";
    EXPECT_EQ(box.text(), QStringLiteral("x"));
    EXPECT_EQ(engine_.HeldPolls(), 0);
    EXPECT_EQ(engine_.Attaches(), 1) << "attached while idle";
    EXPECT_EQ(engine_.Polls(), polls) << "polled a session the engine no longer knows";

    engine_.SetAnswerDelay(0s);
    ASSERT_EQ(Send(QStringLiteral("KAI_CLIENT_CHAT;back;")).hr, S_OK);
    EXPECT_EQ(engine_.Attaches(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine_.HeldPolls() == 1; }, 10000));
    ASSERT_TRUE(engine_.PushEvent("KAI_CLIENT_CHAT;General Chat;bob;back;"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sink->calls.size() == 1; }, 10000));
}

// The engine's own interface stops on either record; so does the control, and its next line
// starts a fresh session.
TEST_F(ConnectorEventsTest, RecordsThatEndTheSessionStopThePollingUntilTheNextLine) {
    const AdvisedSink advised = AdviseRecordingSink(object_);
    ASSERT_TRUE(advised.sink) << "the control took no event sink";
    const std::shared_ptr<RecordingSink>& sink = advised.sink;
    engine_.SetPollHold(0ms);  // an engine that would answer every further poll at once

    struct Case {
        const char* name;
        std::function<bool()> end;
    };
    const Case cases[] = {
        {"KAI_CLIENT_DETACH;", [this] { return engine_.EndSession(); }},
        {"KAI_CLIENT_STATUS;;", [this] { return engine_.PushEvent("KAI_CLIENT_STATUS;;"); }},
        {"KAI_CLIENT_STATUS;", [this] { return engine_.PushEvent("KAI_CLIENT_STATUS;"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int attaches = engine_.Attaches();
        EXPECT_EQ(Send(QStringLiteral("KAI_CLIENT_CHAT;hi;")).hr, S_OK);
        EXPECT_EQ(engine_.Attaches(), attaches + 1) << "no fresh session";
        sink->calls.clear();
        EXPECT_TRUE(c.end());
        const bool ended = QTest::qWaitFor(
            [&] {
                return !sink->calls.empty() &&
                       sink->calls.back().args[3].bstrVal == QString::fromLatin1(c.name);
            },
            10000);
        EXPECT_TRUE(ended) << "the record never reached the sink";
        if (!ended) {
            continue;
        }
        const int polls = engine_.Polls();
        QTest::qWait(2500);  // a poller still going would poll at least twice in this time
        EXPECT_EQ(engine_.Polls(), polls);
    }
}

// However quickly or badly the engine answers polls, an idle window polls about once a
// second at most and never attaches.
TEST_F(ConnectorEventsTest, IdlePollingIsPacedAndNeverAttaches) {
    struct Case {
        const char* name;
        std::function<void()> misbehave;  // once the line has arrived
        int mostPolls;                    // in the 3 s that follow
    };
    const Case cases[] = {
        {"polls answered at once, empty", [this] { engine_.SetPollHold(0ms); }, 4},
        {"polls answered 200 NO",
         [this] {
             engine_.SetStaleAnswer(StaleAnswer{200, "NO"});
             engine_.ForgetSessions();
         },
         4},
        {"polls answered 404", [this] { engine_.SetFailure(SimFailure::Forget); }, 1},
        {"polls answered 500",
         [this] {
             engine_.SetStaleAnswer(StaleAnswer{500, "ERROR"});
             engine_.ForgetSessions();
         },
         1},
        // Last, as both leave the poller pausing for seconds.
        // Too large to read: no answer, so the pause grows.
        {"polls answered at once with 1 MiB of records",
         [this] { engine_.SetPollFlood(1024 * 1024); }, 3},
        // Read, and the next poll waits as long as the answer was large.
        {"polls answered at once with 60,000 bytes of records",
         [this] { engine_.SetPollFlood(60000); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine_.SetFailure(SimFailure::None);
        engine_.SetStaleAnswer(StaleAnswer());
        engine_.SetPollHold(20s);
        engine_.SetPollFlood(0);
        EXPECT_EQ(Send(QStringLiteral("KAI_CLIENT_CHAT;hi;")).hr, S_OK);
        const bool held = QTest::qWaitFor([&] { return engine_.HeldPolls() == 1; }, 10000);
        EXPECT_TRUE(held) << "no poll held after the line";
        if (!held) {
            continue;
        }
        const int attaches = engine_.Attaches();
        const int polls = engine_.Polls();
        c.misbehave();
        QTest::qWait(3000);
        EXPECT_LE(engine_.Polls() - polls, c.mostPolls);
        EXPECT_EQ(engine_.Attaches(), attaches);
    }
    engine_.SetFailure(SimFailure::None);
}

// An answer larger than the control reads is dropped whole; the records the engine hands out
// after it still reach the sink, in order.
TEST_F(ConnectorEventsTest, AnAnswerTooLargeToReadIsDroppedAndLaterRecordsArriveInOrder) {
    const AdvisedSink advised = AdviseAndHoldAPoll();
    ASSERT_TRUE(advised.sink);
    const std::shared_ptr<RecordingSink>& sink = advised.sink;

    const int polls = engine_.Polls();
    engine_.SetPollFlood(1024 * 1024);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine_.Polls() >= polls + 2; }, 20000));
    engine_.SetPollFlood(0);
    const std::string later[] = {"KAI_CLIENT_CHAT;General Chat;bob;one;",
                                 "KAI_CLIENT_CHAT;General Chat;bob;two;"};
    for (const std::string& record : later) {
        ASSERT_TRUE(engine_.PushEvent(record));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return sink->calls.size() >= 2; }, 40000));
    QCoreApplication::processEvents();
    ASSERT_EQ(sink->calls.size(), 2u);
    EXPECT_EQ(sink->calls[0].args[3].bstrVal, QString::fromStdString(later[0]));
    EXPECT_EQ(sink->calls[1].args[3].bstrVal, QString::fromStdString(later[1]));
}

// An engine that closes polls unanswered, the one it holds and those after it: the poller
// tries again after its pauses, and once the engine answers again its records arrive.
TEST_F(ConnectorEventsTest, PollingGoesOnAfterTheEngineClosesPollsUnanswered) {
    const AdvisedSink advised = AdviseAndHoldAPoll();
    ASSERT_TRUE(advised.sink);
    const std::shared_ptr<RecordingSink>& sink = advised.sink;

    const int polls = engine_.Polls();
    engine_.SetFailure(SimFailure::Close);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine_.Polls() >= polls + 2; }, 20000));
    engine_.SetFailure(SimFailure::None);
    const std::string record = "KAI_CLIENT_CHAT;General Chat;bob;still here;";
    ASSERT_TRUE(engine_.PushEvent(record));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sink->calls.empty(); }, 40000));
    EXPECT_EQ(sink->calls.front().args[3].bstrVal, QString::fromStdString(record));
    EXPECT_EQ(engine_.Attaches(), 1) << "attached while idle";
}

TEST_F(ConnectorEventsTest, CloseWhileThePollIsHeldReturnsPromptlyAndLeavesTheSessionAlone) {
    ASSERT_EQ(Send(QStringLiteral("KAI_CLIENT_CHAT;hi;")).hr, S_OK);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine_.HeldPolls() == 1; }, 10000));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(object_->Close(OLECLOSE_NOSAVE), S_OK);
    object_.reset();
    connector_.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(engine_.Detaches(), 0);
}

}  // namespace
