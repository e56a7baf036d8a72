// Embedded texts in an executable built without any: this binary carries the empty
// store, so every lookup ends in the error for the missing index.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/alert.h"
#include "base/embedded.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/restext.h"
#include "support/resource_error.h"
#include "support/sjis.h"
#include "support/temp_dir.h"

namespace tesvindo::test {
namespace {

TEST(EmptyStore, EveryLookupEndsInTheMissingIndexError) {
  TempDir dir;
  setProgramDir(dir.path());
  std::vector<std::string> alerts;
  setAlertHandler([&alerts](std::string_view message) { alerts.emplace_back(message); });
  EXPECT_EQ(findEmbedded("files"), nullptr);
  const std::string expected = u8s(u8"files リソースが見つかりません");
  for (const std::string& path :
       {dir.path() + "none.txt", std::string("none.txt"), std::string()}) {
    SCOPED_TRACE(path);
    std::string text = "stale";
    std::string_view reader;
    EXPECT_EQ(missingResource([&] { fnOpenResText(path, reader); }), expected);
    EXPECT_EQ(missingResource([&] { fnLoadResText(path, text); }), expected);
    EXPECT_EQ(text, "stale");
    EXPECT_EQ(missingResource([&] { fnLoadText(path, text); }), expected);
    EXPECT_EQ(text, "");
  }
  EXPECT_TRUE(alerts.empty());
  setAlertHandler({});
  setProgramDir("");
}

}  // namespace
}  // namespace tesvindo::test
