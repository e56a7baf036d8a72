#include "pipeline/import_trail.h"

#include <algorithm>

#include "base/lines.h"
#include "base/paths.h"

namespace tesvindo {
namespace {

// Hands `take` the offset after every line break of `text`, by the line rules (CR LF,
// a lone CR, a lone LF).
template <typename Take>
void forEachLineStart(std::string_view text, Take take) {
  for (std::size_t k = lineEndAt(text, 0); k < text.size(); k = lineEndAt(text, k)) {
    if (text[k] == '\0') {
      ++k;
      continue;
    }
    k = afterLineBreak(text, k);
    take(k);
  }
}

}  // namespace

ImportTrail::ImportTrail(std::string definitionName, std::string_view text, std::size_t maxBytes,
                         Imports imports)
    : definitionDir_(fnExtractDir(definitionName)), maxBytes_(maxBytes) {
  if (imports == Imports::Expected) {
    addSource(std::move(definitionName), text, false);
    return;
  }
  paths_ = std::move(definitionName);
  counted_.emplace(text);
  // What the line starts would take: a text of n bytes has at most n of them, so most
  // texts are known to fit without a count.
  const std::size_t kept = sizeof(Source) + paths_.size();
  const std::size_t most = kept + text.size() * sizeof(std::uint32_t);
  if (most > maxBytes_) spend(kept + counted_->upTo(text.size()) * sizeof(std::uint32_t));
}

std::size_t ImportTrail::CountedStarts::upTo(std::size_t offset) {
  if (offset < at_) {
    at_ = 0;
    count_ = 0;
  }
  // forEachLineStart, from at_ on.
  for (std::size_t k = lineEndAt(text_, at_); k < text_.size(); k = lineEndAt(text_, k)) {
    if (text_[k] == '\0') {
      at_ = ++k;
      continue;
    }
    k = afterLineBreak(text_, k);
    if (k > offset) break;
    at_ = k;
    ++count_;
  }
  return count_;
}

std::string ImportTrail::shownImport(std::string_view path) const {
  // Joined as the import stage joins it; a definition file named without a directory
  // leaves the import path relative too, as the user would write it.
  const std::string joined = fnJoinPath(definitionDir_, path);
  return definitionDir_.empty() ? joined.substr(1) : joined;
}

void ImportTrail::spend(std::size_t bytes) {
  bytes_ += bytes;
  if (bytes_ > maxBytes_) giveUp();
}

void ImportTrail::giveUp() {
  givenUp_ = true;
  counted_.reset();
  sources_ = {};
  paths_ = {};
  lineStarts_ = {};
  edits_ = {};
}

void ImportTrail::addSource(std::string path, std::string_view text, bool leadingBreak) {
  const std::size_t lines = lineStarts_.size();
  // The same file inserted again in a row keeps one copy of its path.
  const bool samePath = !sources_.empty() && pathOf(sources_.back()) == path;
  const auto pathAt = static_cast<std::uint32_t>(samePath ? sources_.back().pathAt : paths_.size());
  if (!samePath) paths_.append(path);
  sources_.push_back({pathAt, static_cast<std::uint32_t>(path.size()),
                      static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(lines),
                      leadingBreak});
  forEachLineStart(text, [this](std::size_t start) {
    lineStarts_.push_back(static_cast<std::uint32_t>(start));
  });
  spend(sizeof(Source) + (samePath ? 0 : path.size()) +
        (lineStarts_.size() - lines) * sizeof(std::uint32_t));
}

std::string_view ImportTrail::pathOf(const Source& source) const {
  return std::string_view(paths_).substr(source.pathAt, source.pathSize);
}

void ImportTrail::inserting(const std::string& path, std::string_view content, bool lineForm) {
  // A trail that expected no import no longer knows the text's lines: it gives up.
  if (counted_) giveUp();
  if (!givenUp_) addSource(path, content, lineForm);
}

void ImportTrail::replaced(std::size_t at, std::size_t foundBytes) {
  if (counted_) giveUp();
  if (givenUp_) return;
  edits_.push_back({at, static_cast<std::uint32_t>(foundBytes),
                    static_cast<std::uint32_t>(sources_.size() - 1)});
  spend(sizeof(Edit));
}

std::optional<SourcePlace> ImportTrail::placeOf(std::size_t offset) const {
  if (givenUp_) return std::nullopt;
  if (counted_) return SourcePlace{paths_, counted_->upTo(offset) + 1};
  std::size_t source = 0;
  // Back through the edits: a byte before an edit stays where it is, one after it moves
  // by the difference, and one inside the inserted text came from that text.
  for (auto edit = edits_.rbegin(); edit != edits_.rend(); ++edit) {
    if (offset < edit->at) continue;
    const std::size_t inserted = sources_[edit->source].size;
    if (offset - edit->at < inserted) {
      source = edit->source;
      offset -= edit->at;
      break;
    }
    offset = offset - inserted + edit->found;
  }
  const Source& from = sources_[source];
  const auto first = lineStarts_.begin() + from.firstLine;
  const auto last = source + 1 < sources_.size()
                        ? lineStarts_.begin() + sources_[source + 1].firstLine
                        : lineStarts_.end();
  const auto breaks = static_cast<std::size_t>(std::upper_bound(first, last, offset) - first);
  // The break a line-form import begins with ends the line before the directive.
  const std::size_t line = breaks + 1 - (from.leadingBreak && breaks > 0 ? 1 : 0);
  return SourcePlace{source == 0 ? std::string(pathOf(from)) : shownImport(pathOf(from)), line};
}

}  // namespace tesvindo
