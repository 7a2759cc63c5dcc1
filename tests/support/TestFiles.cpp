/*
 * Joins relative paths onto roots fixed at build time by macros. OutputFile also creates the
 * parent folders, so callers can write at once.
 */
#include "tests/support/TestFiles.h"

#include <filesystem>

namespace velour::test {

std::string TestData(const std::string& relative) { return std::string(VELOUR_TESTDATA_DIR) + "/" + relative; }

std::string SourceFile(const std::string& relative) { return std::string(VELOUR_SOURCE_DIR) + "/" + relative; }

std::string OutputFile(const std::string& relative) {
  const std::filesystem::path path = std::filesystem::path(VELOUR_TEST_OUTPUT_DIR) / relative;
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

}  // namespace velour::test
