#pragma once
// The straightforward form of the directive and block stages, kept for the tests only:
// each finds the first occurrence from the start of the working text, replaces every
// occurrence of exactly the found text by literal replace-all, and searches again from
// the start. The program's stages must give the same working text and the same failure.

#include <string>
#include <string_view>

#include "pipeline/failure.h"
#include "pipeline/progress.h"

namespace tesvindo::reference {

StageResult expandImports(std::string& text, std::string_view definitionPath);
StageResult expandLoops(std::string& text);
StageResult removeTables(std::string& text);
StageResult expandIncludes(std::string& text);
StageResult removeComponents(std::string& text);
StageResult convertBlocks(std::string& text);
StageResult exportBlocks(std::string& text, std::string_view definitionPath, Progress& progress);

}  // namespace tesvindo::reference
