#pragma once
// The message of a missing embedded text, for tests of the store.

#include <functional>
#include <string>

#include "base/restext.h"
#include "support/sjis.h"

namespace tesvindo::test {

// The what() of the EResourceMissing that `run` throws, as UTF-8.
inline std::string missingResource(const std::function<void()>& run) {
  try {
    run();
  } catch (const EResourceMissing& e) {
    return utf8(e.what());
  }
  return "(nothing thrown)";
}

}  // namespace tesvindo::test
