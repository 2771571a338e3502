#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/TestSupport.h"

// The main of the core tests (every tests/ folder without the _gui suffix): a
// console application, so that a test of a number runs without a window system.
int main(int argc, char** argv) {
    testsupport::TestEnvironment environment;
    QCoreApplication app(argc, argv);
    environment.Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
