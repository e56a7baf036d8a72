/*
 * Collects what is doubtful about the exported files and turns it into diagnostics and message
 * text. exported() is called per export and gathers leftover directives into groups and paths into
 * targets, both in order of first appearance; unknownBlocks() adds block words the language lacks.
 * warnings() then builds the list from these without changing them, so counts are complete only
 * after the last export.
 */
#include "pipeline/site_warnings.h"

#include "base/replace.h"
#include "pipeline/directive_shapes.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/messages.h"

namespace tesvindo {

std::string shownLeftover(std::string_view directive, std::string_view hint) {
  std::string shown(directive);
  if (!hint.empty()) shown += std::string(kHintOpen) + std::string(hint) + std::string(kHintClose);
  return shown;
}

std::string warningMessage(const Diagnostic& d) {
  const std::string where =
      d.line > 0 ? fillIn(kMsgWarnLeftover, d.file, std::to_string(d.line)) : std::string(kMsgWarn);
  return where + messageValue(d.text) + "\\n";
}

std::string strictFailure(const std::vector<Diagnostic>& warnings) {
  std::string message(kMsgLeftoverFailed);
  for (const auto& d : warnings) {
    if (d.line > 0) message += fillIn(kMsgLeftoverAt, d.file, std::to_string(d.line));
    // The two characters "\n" are added, not a line feed: Progress takes them for the line break.
    message += messageValue(d.text) + "\\n";
  }
  return message;
}

// The prefix keeps a directive left in a path apart from the same one left in a body, so each has
// its own count. Three finds in bodies and one in a path make two groups, counting 3 and 1.
void SiteWarnings::add(const Leftover& leftover, bool inPath, const std::string& path) {
  const std::string key = (inPath ? "p" : "b") + leftover.directive;
  // The map holds an index into groups_, which stays good when the vector grows; the size before
  // the push is the new group's index.
  auto [at, isNew] = groupAt_.try_emplace(key, groups_.size());
  if (isNew) {
    Group group{leftover.directive, leftover.hint, inPath, {}, 0};
    group.places = written_.placesOf(leftover.directive);
    // Not found where the author wrote it: the first page that holds it.
    if (group.places.empty()) group.places.push_back({path, inPath ? 0 : leftover.line});
    groups_.push_back(std::move(group));
  }
  ++groups_[at->second].count;
}

void SiteWarnings::exported(const std::string& path, std::string_view argument,
                            std::string_view body) {
  for (const auto& leftover : findLeftovers(body, names_)) {
    // A begin or end of a kind the language lacks is told at its own line.
    const auto shapes = directiveShapesOn(leftover.directive);
    // These are left to unknownBlocks(), or they would be warned about twice.
    if (!shapes.empty() && isUnknownBlockWord(shapes[0].word)) continue;
    add(leftover, false, path);
  }
  for (const auto& leftover : findLeftovers(argument, names_)) add(leftover, true, path);
  auto [at, isNew] = targetAt_.try_emplace(path, targets_.size());
  if (isNew) targets_.push_back({path, std::string(argument), 0});
  // The second export to the same path sets the flag, whatever argument it came from; the target
  // keeps the first argument.
  if (++targets_[at->second].count > 1) repeated_ = true;
}

std::vector<Diagnostic> unknownBlockWarnings(const WrittenPlaces& written) {
  std::vector<Diagnostic> unknown;
  for (const WrittenDirective* w : written.unknownBlocks()) {
    if (!w->place) continue;
    unknown.push_back({false, w->place->file, w->place->line,
                       shownLeftover(w->text, keywordHint(w->shape.word))});
  }
  return unknown;
}

// Assigns instead of appending, so a second call does not double the warnings.
void SiteWarnings::unknownBlocks() { unknown_ = unknownBlockWarnings(written_); }

std::vector<Diagnostic> SiteWarnings::warnings() const {
  std::vector<Diagnostic> warnings = unknown_;
  for (const Group& group : groups_) {
    std::string text = shownLeftover(group.directive, group.hint);
    if (group.count > 0) {
      text +=
          fillInPattern(group.inPath ? kMsgLeftInPath : kMsgLeftCount, std::to_string(group.count));
    }
    const SourcePlace* last = nullptr;
    for (const SourcePlace& place : group.places) {
      // Two uses of a directive on one line give one warning. Only neighbours are compared, so
      // this relies on places of the same line standing next to each other.
      if (last && last->file == place.file && last->line == place.line) continue;
      warnings.push_back({false, place.file, place.line, text});
      last = &place;
    }
  }
  for (const Target& target : targets_) {
    if (target.count < 2) continue;
    const std::string text =
        fillInPattern(kMsgExportRepeated, target.path, std::to_string(target.count));
    auto places = written_.exportPlaces(target.argument);
    // One default place keeps the warning alive when the argument is not found among the written
    // exports; its text still names the path.
    if (places.empty()) places.push_back({});
    for (const SourcePlace& place : places)
      warnings.push_back({false, place.file, place.line, text});
  }
  return warnings;
}

}  // namespace tesvindo
