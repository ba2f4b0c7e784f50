// Test entry: widgets need a QApplication; the offscreen platform unless one was chosen. Every
// test process has a home folder of its own, and so has every program a test starts.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/PrivateHome.h"

int main(int argc, char** argv) {
    const PrivateHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
