// Where tests find their inputs and put what they render.
#pragma once

#include <string>

namespace velour::test {

// A file of the public test suites: TestData("pngsuite/basn0g01.png").
std::string TestData(const std::string& relative);
// A file of the project itself: SourceFile("assets/skins/...").
std::string SourceFile(const std::string& relative);
// A path under build/test-output/ for a rendered image; folders are made.
std::string OutputFile(const std::string& relative);

}  // namespace velour::test
