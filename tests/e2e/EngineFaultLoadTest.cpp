// Engine faults under load: the real main window with the real connector control on the
// offscreen platform, sending with Enter key events through the application to the engine
// simulator, run as its own process on 127.0.0.1:34522 (the program's engine address) so it
// can be stopped and restarted. 10,000 lines as fast as the window takes them, then the engine
// stopped, restarted, answering 500, rejecting, forgetting sessions, stalling and closing
// without an answer. Every line must arrive exactly once or stay in the box with one error
// shown (a line whose connection closed unanswered does both: it arrived, the player cannot
// know); no Enter may hold the window longer than the connector's request timeout; resident
// memory must not grow.
#include <gtest/gtest.h>
#include <malloc.h>

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include "app/PallorinForm.h"
#include "engine/EngineAddress.h"
#include "engine/EngineTransfer.h"
#include "engine/KaiConnectorControl.h"
#include "platform/window/ApplicationTitle.h"
#include "platform/window/ErrorDisplay.h"
#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/EngineSimulatorProcess.h"
#include "tools/simulator/ChatLine.h"

namespace {

const QString kSimulator = QStringLiteral(PALLORIN_ENGINE_SIMULATOR);
inline constexpr int kBurstLines = 10000;
inline constexpr int kWarmUpLines = 1000;
inline constexpr int kLastBurstLines = 1000;
inline constexpr int kMaxLines = kBurstLines + kLastBurstLines + 100;
// Resident memory also holds heap fragments left by this test's own bookkeeping; the heap in
// use is the sharper measure: 10,000 lines leaking 100 bytes each would exceed its bound.
inline constexpr long kRssGrowthLimitKiB = 5 * 1024;
inline constexpr long kHeapGrowthLimitKiB = 1024;
// A stalled engine holds one request until the connector gives up; the slack covers a busy
// machine but stays below the time a second request would add.
inline constexpr qint64 kLongestBlockMs = kEngineRequestTimeoutMs + 4000;

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PALLORIN_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(PALLORIN_SANITIZED)
// The sanitizers have allocators of their own (AddressSanitizer also keeps freed memory in
// quarantine, ThreadSanitizer shadow memory), so neither figure says anything there; the leak
// checker does that job instead.
inline constexpr bool kMemoryFiguresMeaningful = false;
#else
inline constexpr bool kMemoryFiguresMeaningful = true;
#endif

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

long HeapInUseKiB() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

// Line n carries its number, a ';' and a '%', both of which the send path escapes.
QString LineText(int line) {
    return QStringLiteral("負荷 %1 gg;wp 100%").arg(line);
}

enum class Outcome { Delivered, Kept, Broken };

class EngineFaultLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        SetApplicationTitle(QStringLiteral("PallorinWindow"));
        SetErrorBoxHook([this](const QString&, const QString& text) {
            ++errors_;
            lastError_ = text;
        });
        RegisterKaiConnectorControl();
        StartEngine();
        form_ = std::make_unique<TPallorinForm>();
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get(), kReadyTimeoutMs));
        box_ = form_->findChild<QLineEdit*>(QStringLiteral("MessageBox"));
        box_->setFocus();
    }

    void TearDown() override {
        form_.reset();
        SetErrorBoxHook({});
        StopEngine();
    }

    // The simulator says on standard error when it listens; the chat lines it prints are
    // not kept, so they do not count against this process's memory.
    void StartEngine() {
        engine_ = std::make_unique<EngineSimulatorProcess>();
        ASSERT_TRUE(engine_->Start(kSimulator, EngineSimulatorProcess::Chat::Discarded))
            << "the engine simulator did not start: " << engine_->Status().constData();
    }

    // What the engine received dies with it, so it is collected first.
    void StopEngine() {
        if (engine_) {
            CollectArrivals();
            engine_.reset();
        }
    }

    httplib::Client Steering() {
        httplib::Client client("127.0.0.1", kDefaultEnginePort + 1);
        client.set_connection_timeout(5);
        client.set_read_timeout(kReadyTimeoutMs / 1000);
        return client;
    }

    void Steer(const std::string& path) {
        const httplib::Result answer = Steering().Post(path, std::string(), "text/plain");
        ASSERT_TRUE(answer && answer->status == 200) << path;
    }

    // Counts, by line number, the chat lines this engine accepted.
    void CollectArrivals() {
        const httplib::Result answer = Steering().Get("/sim/commands");
        ASSERT_TRUE(answer && answer->status == 200);
        const QList<QByteArray> commands = QByteArray::fromStdString(answer->body).split('\n');
        for (const QByteArray& encoded : commands) {
            if (encoded.isEmpty()) {
                continue;
            }
            const std::optional<std::string> text =
                ReadableChatLine(QByteArray::fromPercentEncoding(encoded).toStdString());
            const QString readable = text ? QString::fromStdString(*text) : QString();
            bool number = false;
            const int line = readable.section(QLatin1Char(' '), 1, 1).toInt(&number);
            if (!number || line < 0 || line >= kMaxLines || readable != LineText(line)) {
                ++strayArrivals_;
                continue;
            }
            ++arrivals_[line];
        }
    }

    // Presses Enter on whatever the box holds.
    Outcome Enter() {
        const QString text = box_->text();
        const int errorsBefore = errors_;
        QElapsedTimer blocked;
        blocked.start();
        QTest::keyClick(box_, Qt::Key_Return);
        longestBlockMs_ = std::max(longestBlockMs_, blocked.elapsed());
        if (box_->text().isEmpty() && errors_ == errorsBefore) {
            return Outcome::Delivered;
        }
        if (box_->text() == text && errors_ == errorsBefore + 1) {
            return Outcome::Kept;
        }
        return Outcome::Broken;
    }

    // Types the next line and sends it; a delivered line must arrive exactly once.
    Outcome SendNext() {
        lastLine_ = nextLine_++;
        box_->setText(LineText(lastLine_));
        const Outcome outcome = Enter();
        if (outcome == Outcome::Delivered) {
            expected_[lastLine_] = 1;
        }
        return outcome;
    }

    void ExpectDelivered(int lines) {
        for (int i = 0; i < lines; ++i) {
            ASSERT_EQ(SendNext(), Outcome::Delivered) << "line " << lastLine_;
        }
    }

    // While the engine is faulty, each new line stays in the box with an error naming the
    // fault; with `again`, pressing Enter once more fails the same way.
    void ExpectKept(int lines, const QString& fault, bool again) {
        for (int i = 0; i < lines; ++i) {
            ASSERT_EQ(SendNext(), Outcome::Kept) << "line " << lastLine_;
            EXPECT_TRUE(lastError_.contains(fault)) << qPrintable(lastError_);
            if (again) {
                ASSERT_EQ(Enter(), Outcome::Kept) << "line " << lastLine_ << " again";
            }
        }
    }

    // Once the engine is well again, Enter sends the line still in the box.
    void ExpectKeptLineDelivered() {
        ASSERT_EQ(Enter(), Outcome::Delivered) << "line " << lastLine_ << " after the fault";
        expected_[lastLine_] = 1;
    }

    std::unique_ptr<EngineSimulatorProcess> engine_;
    std::unique_ptr<TPallorinForm> form_;
    QLineEdit* box_ = nullptr;
    int errors_ = 0;
    QString lastError_;
    int nextLine_ = 0;
    int lastLine_ = -1;
    qint64 longestBlockMs_ = 0;
    std::vector<int> expected_ = std::vector<int>(kMaxLines, 0);  // 1: must arrive once
    std::vector<int> arrivals_ = std::vector<int>(kMaxLines, 0);
    int strayArrivals_ = 0;
};

TEST_F(EngineFaultLoad, EveryLineArrivesOnceOrStaysWithAnErrorAndNothingGrows) {
    ExpectDelivered(kWarmUpLines);
    const long warmKiB = ResidentKiB();
    const long warmHeapKiB = HeapInUseKiB();
    ExpectDelivered(kBurstLines - kWarmUpLines);

    StopEngine();
    ExpectKept(3, QStringLiteral("was refused"), true);
    StartEngine();  // knows no session: the connector attaches again on its own
    ExpectKeptLineDelivered();
    ExpectDelivered(10);

    Steer("/sim/fail?mode=500");
    ExpectKept(3, QStringLiteral("HTTP status 500"), true);
    Steer("/sim/fail?mode=none");
    ExpectKeptLineDelivered();

    Steer("/sim/fail?mode=reject");
    ExpectKept(3, QStringLiteral("REJECTED"), true);
    Steer("/sim/fail?mode=none");
    ExpectKeptLineDelivered();

    Steer("/sim/fail?mode=forget");  // even a fresh session is forgotten at once
    ExpectKept(3, QStringLiteral("HTTP status 404"), true);
    Steer("/sim/fail?mode=none");
    ExpectKeptLineDelivered();

    Steer("/sim/forget");  // forgotten once: the next line attaches again and arrives
    ExpectDelivered(10);

    Steer("/sim/fail?mode=stall");
    ExpectKept(2, QStringLiteral("in time"), false);
    Steer("/sim/fail?mode=none");
    ExpectKeptLineDelivered();

    Steer("/sim/fail?mode=close");  // takes the line, then closes without an answer
    ASSERT_EQ(SendNext(), Outcome::Kept) << "line " << lastLine_;
    EXPECT_TRUE(lastError_.contains(QStringLiteral("may have reached"))) << qPrintable(lastError_);
    expected_[lastLine_] = 1;  // it did arrive, and only once
    Steer("/sim/fail?mode=none");
    box_->clear();
    ExpectDelivered(10);

    ExpectDelivered(kLastBurstLines);
    const long endKiB = ResidentKiB();
    const long endHeapKiB = HeapInUseKiB();
    CollectArrivals();

    int mismatches = 0;
    for (int line = 0; line < nextLine_; ++line) {
        if (arrivals_[line] != expected_[line] && mismatches++ < 10) {
            ADD_FAILURE() << "line " << line << " arrived " << arrivals_[line] << " times, "
                          << expected_[line] << " expected";
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(strayArrivals_, 0) << "commands the window never sent";
    EXPECT_LE(longestBlockMs_, kLongestBlockMs) << "an Enter held the window that long";
    RecordProperty("longest_enter_ms", static_cast<int>(longestBlockMs_));
    RecordProperty("rss_growth_kib", static_cast<int>(endKiB - warmKiB));
    RecordProperty("heap_growth_kib", static_cast<int>(endHeapKiB - warmHeapKiB));
    if (kMemoryFiguresMeaningful) {
        EXPECT_LE(endKiB - warmKiB, kRssGrowthLimitKiB)
            << "resident memory went from " << warmKiB << " KiB to " << endKiB << " KiB";
        EXPECT_LE(endHeapKiB - warmHeapKiB, kHeapGrowthLimitKiB)
            << "heap in use went from " << warmHeapKiB << " KiB to " << endHeapKiB << " KiB";
    }
}

}  // namespace
