// The main of every suite binary: GoogleTest, with the managers ended after each test.
#include <gtest/gtest.h>

#include "ManagerReset.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ManagerResetListener);
  return RUN_ALL_TESTS();
}
