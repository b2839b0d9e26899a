// The test programs' entry point. CTest is told a test was skipped by its exit status alone: a
// run whose every test was skipped, with no failure anywhere, ends with kSkippedStatus, while a
// failure (a suite's set-up among them, whose tests GoogleTest then reports as skipped) fails.
#include <gtest/gtest.h>

namespace {

constexpr int kSkippedStatus = 77;  // the tests' SKIP_RETURN_CODE

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  const testing::UnitTest& run = *testing::UnitTest::GetInstance();
  const bool all_skipped =
      run.test_to_run_count() > 0 && run.skipped_test_count() == run.test_to_run_count();
  return status == 0 && all_skipped ? kSkippedStatus : status;
}
