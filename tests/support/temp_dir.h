#pragma once
// A temporary directory for tests that touch files; removed with everything in it.

#include <string>
#include <string_view>

namespace tesvindo::test {

// The bytes of the file at `path`; empty when there is none.
std::string readFile(const std::string& path);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory, ending in '/'.
  const std::string& path() const { return path_; }
  // Writes `bytes` to the file at `relative` (creating directories); returns its full path.
  std::string write(std::string_view relative, std::string_view bytes) const;
  // The bytes of the file at `relative`; empty when there is none.
  std::string read(std::string_view relative) const;
  bool exists(std::string_view relative) const;

 private:
  std::string path_;
};

}  // namespace tesvindo::test
