/*
 * Runs the tests offscreen, with the private home set before QApplication starts.
 */
#include <QApplication>

#include "support/TestSupport.h"

int main(int argc, char** argv) {
    PrivateHome home;
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
