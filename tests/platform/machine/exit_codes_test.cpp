#include "platform/machine/exit_codes.h"

#include <gtest/gtest.h>

namespace {

// The page's script reads the codes from this text; the numbers are the
// ones the manual page and the guide promise.
TEST(ExitCodes, TheTableThePageReadsHoldsEveryDocumentedCode) {
  EXPECT_EQ(ExitCodesJson(),
            R"({"done":0,"failure":1,"badCommandLine":2,"stopped":3,"break":255})");
}

}  // namespace
