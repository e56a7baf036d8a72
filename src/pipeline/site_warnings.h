#pragma once
// The warnings about a run's exported files, once per place and kind: directives left
// unexpanded in a page or in an export's path, and files that two exports name. Each
// points where the author wrote the directive (WrittenPlaces), with how many places of
// the exports it was left in; one the run cannot place points at the first page that
// holds it.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pipeline/leftovers.h"
#include "pipeline/progress.h"
#include "pipeline/written_places.h"

namespace tesvindo {

class SiteWarnings {
 public:
  SiteWarnings(const SiteNames& names, const WrittenPlaces& written)
      : names_(names), written_(written) {}

  // An export found: to `path` (as the run shows it), its argument as the export stage
  // found it, and its body.
  void exported(const std::string& path, std::string_view argument, std::string_view body);
  // Begin and end directives of kinds the language lacks, at the lines they stand on.
  void unknownBlocks();

  bool empty() const { return groups_.empty() && unknown_.empty() && !repeated_; }
  // The warnings: unknown kinds, then leftovers in the order first met, then files
  // named twice.
  std::vector<Diagnostic> warnings() const;

 private:
  struct Group {
    std::string directive, hint;
    bool inPath = false;
    std::vector<SourcePlace> places;  // where the author wrote it, or the first page
    std::size_t count = 0;
  };
  struct Target {
    std::string path, argument;
    std::size_t count = 0;
  };

  void add(const Leftover& leftover, bool inPath, const std::string& path);

  const SiteNames& names_;
  const WrittenPlaces& written_;
  std::vector<Group> groups_;
  std::unordered_map<std::string, std::size_t> groupAt_;  // kind and directive → groups_
  std::vector<Target> targets_;
  std::unordered_map<std::string, std::size_t> targetAt_;  // path → targets_
  std::vector<Diagnostic> unknown_;
  bool repeated_ = false;
};

// Begin and end directives of kinds the language lacks, which the structure check reads
// as text, as warnings at their lines with the kind likely meant.
std::vector<Diagnostic> unknownBlockWarnings(const WrittenPlaces& written);

// A warning as the memo shows it: "警告 FILEのN行目 > TEXT\n" ("\n" as two characters).
std::string warningMessage(const Diagnostic& d);
// The lines of a strict run's failure listing `warnings`.
std::string strictFailure(const std::vector<Diagnostic>& warnings);
// "directive（hint）", or the directive alone.
std::string shownLeftover(std::string_view directive, std::string_view hint);

}  // namespace tesvindo
