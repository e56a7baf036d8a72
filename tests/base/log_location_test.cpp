// Which program folders count as an installed copy's.

#include "base/log_location.h"

#include <gtest/gtest.h>

namespace tesvindo::test {
namespace {

TEST(LogLocation, InstalledProgramFolders) {
  struct Case {
    const char* programDir;
    const char* installBinDir;
    bool installed;
  };
  const Case cases[] = {
      {"/usr/bin/", "", true},
      {"/usr/local/bin/", "", true},
      {"/bin/", "", true},
      {"/opt/tesvindo/bin/", "/opt/tesvindo/bin", true},
      {"/opt/tesvindo/bin/", "/opt/tesvindo/bin/", true},
      {"/home/u/.local/bin/", "/home/u/.local/bin", true},
      // A build or unpacked folder, and folders that only look like a prefix's bin.
      {"/home/u/tesvindo/build/", "/usr/local/bin", false},
      {"/opt/tesvindo/bin/", "", false},
      {"/usr/bin/sub/", "", false},
      {"/usr/local/", "", false},
      {"/usr/binx/", "", false},
      {"/tmp/usr/bin/", "/usr/bin", false},
      {"/", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isInstalledProgramDir(c.programDir, c.installBinDir), c.installed)
        << c.programDir << " with " << c.installBinDir;
  }
}

}  // namespace
}  // namespace tesvindo::test
