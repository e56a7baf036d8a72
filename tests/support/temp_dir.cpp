/*
 * Ties a directory on disk to the life of an object: the constructor makes it, the file methods
 * resolve relative names against path_, and the destructor deletes the whole tree.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/system.h"

namespace tesvindo::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  path_ = makeTempDirectory();
  if (path_.empty()) ADD_FAILURE() << "no temporary folder could be made";
}

TempDir::~TempDir() {
  // With an error_code, remove_all reports failure instead of throwing; an exception leaving a
  // destructor would end the test program.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempDir::write(std::string_view relative, std::string_view bytes) const {
  const fs::path full = fsPath(path_) / fsPath(relative);
  // An ofstream creates the file but not its missing parent directories.
  fs::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return pathBytes(full);
}

std::string readFile(const std::string& path) {
  std::ifstream in(fsPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TempDir::read(std::string_view relative) const {
  return readFile(pathBytes(fsPath(path_) / fsPath(relative)));
}

bool TempDir::exists(std::string_view relative) const {
  return fs::exists(fsPath(path_) / fsPath(relative));
}

}  // namespace tesvindo::test
