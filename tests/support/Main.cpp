/*
 * Runs the linked tests while one PrivateHome surrounds them all.
 */
#include "support/TestSupport.h"

int main(int argc, char** argv) {
    PrivateHome home;
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
