/*
 * Builds the do-nothing front end and passes its ownership to the caller.
 */
#include "platform/machine/headless_frontend.h"

std::unique_ptr<Frontend> MakeHeadlessFrontend() {
  return std::make_unique<HeadlessFrontend>();
}
