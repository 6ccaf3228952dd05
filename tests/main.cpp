// The suite's entry: the game's types and the suite's own test types are registered before any test.
#include <gtest/gtest.h>

#include "engine/base/Registration.h"

BV_LIBRARY_REGISTRATION(brawlvane_tests);

int main(int argc, char** argv) {
    BV_REGISTER_LIBRARY(brawlvane_tests);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
