#include "tests/files/file_test_support.h"

#include "core/state.h"
#include "support/testing.h"

void DataFileTest::SetUp() {
  ResetGameState();
  ResetHeadlessMachine();
}
