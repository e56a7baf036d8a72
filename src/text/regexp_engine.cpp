#include "text/regexp_engine.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

#include "text/pattern_error.h"
#include "text/pattern_lead.h"
#include "text/pattern_translate.h"

namespace tesvindo {

class CompiledPattern {
 public:
  CompiledPattern(pcre2_code* code, int groups, PatternLead lead)
      : code_(code), groups_(groups), lead_(std::move(lead)) {}
  ~CompiledPattern() { pcre2_code_free(code_); }
  CompiledPattern(const CompiledPattern&) = delete;
  CompiledPattern& operator=(const CompiledPattern&) = delete;

  pcre2_code* code() const { return code_; }
  int groups() const { return groups_; }
  const PatternLead& lead() const { return lead_; }

 private:
  pcre2_code* code_;
  int groups_;
  PatternLead lead_;
};

namespace {

constexpr std::size_t kCacheEntries = 64;
constexpr std::size_t kRecentEntries = 4;
// Backtracking budget of one search: generous for every real search (it grows with the
// text, since each start offset costs a few steps) yet ends catastrophic patterns.
constexpr std::uint64_t kMatchLimitBase = 20'000'000;
constexpr std::uint64_t kMatchLimitPerByte = 20;
// What a quick scan of the text from the search's start may take; beyond it, a search
// within a PatternWork is retried with limits four times larger, each try paid for.
constexpr std::uint64_t kQuickBase = 100'000;
constexpr std::uint64_t kQuickPerByte = 20;
// What one try at a directive's opening may take (a begin line takes some hundreds).
constexpr std::uint64_t kOpeningTryLimit = 10'000;
constexpr std::uint32_t kHeapLimitKiB = 256 * 1024;
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 64 * 1024 * 1024;

std::string errorText(int code) {
  PCRE2_UCHAR buffer[256];
  if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) {
    return "PCRE2 error " + std::to_string(code);
  }
  return reinterpret_cast<const char*>(buffer);
}

// Match context, JIT stack and match data, made once and reused by every search.
struct MatchResources {
  MatchResources()
      : context(pcre2_match_context_create(nullptr)),
        stack(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr)),
        data(pcre2_match_data_create(kRegGroups, nullptr)) {
    if (!context || !data) throw ERegExpr("match failed (out of memory)");
    pcre2_set_heap_limit(context, kHeapLimitKiB);
    if (stack) pcre2_jit_stack_assign(context, nullptr, stack);
  }
  ~MatchResources() {
    pcre2_match_data_free(data);
    if (stack) pcre2_jit_stack_free(stack);
    pcre2_match_context_free(context);
  }
  pcre2_match_context* context;
  pcre2_jit_stack* stack;
  pcre2_match_data* data;
};

MatchResources& resources() {
  thread_local MatchResources r;
  return r;
}

std::shared_ptr<const CompiledPattern> compile(std::string_view pattern, bool multiLine,
                                               bool ignoreCase) {
  const TranslatedPattern t = translatePattern(pattern, multiLine);
  std::uint32_t options =
      PCRE2_DOTALL | PCRE2_NEVER_UTF | PCRE2_NEVER_UCP | PCRE2_NEVER_BACKSLASH_C;
  if (ignoreCase) options |= PCRE2_CASELESS;
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(t.pcre.data()), t.pcre.size(),
                                   options, &error, &offset, nullptr);
  if (!code) {
    throwPatternError(errorText(error),
                      offset < t.origin.size() ? t.origin[offset] : pattern.size());
  }
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);  // without JIT the interpreter matches alike
  return std::make_shared<const CompiledPattern>(code, t.groups, patternLead(t.pcre));
}

// Least recently used compiled patterns, keyed by modifiers and pattern.
class PatternCache {
 public:
  std::shared_ptr<const CompiledPattern> get(std::string_view pattern, bool multiLine,
                                             bool ignoreCase) {
    const char modifiers = static_cast<char>('0' + (multiLine ? 2 : 0) + (ignoreCase ? 1 : 0));
    // A stage asks for the same few patterns again and again, line after line: the ones
    // used last are compared first, without making a key.
    auto recent = entries_.begin();
    for (std::size_t k = 0; k < kRecentEntries && recent != entries_.end(); ++k, ++recent) {
      const std::string_view key = recent->first;
      if (key.front() == modifiers && key.substr(1) == pattern) {
        entries_.splice(entries_.begin(), entries_, recent);
        return recent->second;
      }
    }
    std::string key(1, modifiers);
    key += pattern;
    if (auto hit = index_.find(key); hit != index_.end()) {
      entries_.splice(entries_.begin(), entries_, hit->second);
      return hit->second->second;
    }
    auto compiled = compile(pattern, multiLine, ignoreCase);
    entries_.emplace_front(key, compiled);
    index_.emplace(std::move(key), entries_.begin());
    if (entries_.size() > kCacheEntries) {
      index_.erase(entries_.back().first);
      entries_.pop_back();
    }
    return compiled;
  }

 private:
  using Entry = std::pair<std::string, std::shared_ptr<const CompiledPattern>>;
  std::list<Entry> entries_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

// Why a match that ran into one of the engine's limits gave up; empty for other results.
std::string limitReason(int rc) {
  switch (rc) {
    case PCRE2_ERROR_MATCHLIMIT:
      return "too many backtracking steps";
    case PCRE2_ERROR_DEPTHLIMIT:
    case PCRE2_ERROR_HEAPLIMIT:
    case PCRE2_ERROR_JIT_STACKLIMIT:
    case PCRE2_ERROR_NOMEMORY:
      return "backtracking needs too much memory";
    default:
      return {};
  }
}

}  // namespace

std::shared_ptr<const CompiledPattern> compilePattern(std::string_view pattern, bool multiLine,
                                                      bool ignoreCase) {
  thread_local PatternCache cache;
  return cache.get(pattern, multiLine, ignoreCase);
}

namespace {

thread_local std::uint64_t* runSteps = nullptr;

}  // namespace

PatternWork::PatternWork(std::uint64_t steps) : steps_(steps), saved_(runSteps) {
  runSteps = &steps_;
}

PatternWork::~PatternWork() { runSteps = saved_; }

std::uint64_t* PatternWork::left() { return runSteps; }

namespace {

int matchWithin(const CompiledPattern& compiled, std::string_view text, std::size_t from,
                MatchResources& r, std::uint64_t limit, std::uint32_t options = 0) {
  pcre2_set_match_limit(r.context,
                        static_cast<std::uint32_t>(std::min<std::uint64_t>(limit, UINT32_MAX)));
  static const char kNoBytes = 0;
  const auto subject = reinterpret_cast<PCRE2_SPTR>(text.empty() ? &kNoBytes : text.data());
  return pcre2_match(compiled.code(), subject, text.size(), from, options, r.data, r.context);
}

// The search of a pattern with a lead (every match begins with its literal, or at the
// tabs and spaces before it): only those places can start a match, so each is tried in
// turn, anchored, instead of every byte. Each try may take kOpeningTryLimit steps, and
// all of them together what the quick scan of the text would. Returns the match code
// of the try that matched, PCRE2_ERROR_NOMATCH when no place matched; otherwise (a try
// ran into its limit, or the tries used up the quick scan) 0, with `from` moved to
// where the ordinary search is to go on.
int searchOpenings(const CompiledPattern& compiled, std::string_view text, std::size_t& from,
                   MatchResources& r) {
  std::uint64_t allowance = kQuickBase + kQuickPerByte * (text.size() - from);
  const PatternLead& lead = compiled.lead();
  for (std::size_t k = text.find(lead.literal, from); k != std::string_view::npos;
       k = text.find(lead.literal, k + 1)) {
    std::size_t start = k;
    if (lead.blanks) {
      while (start > from && (text[start - 1] == ' ' || text[start - 1] == '\t')) --start;
    }
    if (allowance < kOpeningTryLimit) {
      from = start;
      return 0;
    }
    allowance -= kOpeningTryLimit;
    const int rc = matchWithin(compiled, text, start, r, kOpeningTryLimit, PCRE2_ANCHORED);
    if (rc == PCRE2_ERROR_NOMATCH) continue;
    if (rc == PCRE2_ERROR_MATCHLIMIT) {
      from = start;
      return 0;
    }
    return rc;
  }
  return PCRE2_ERROR_NOMATCH;
}

}  // namespace

bool searchFrom(const CompiledPattern& compiled, std::string_view text, std::size_t from,
                RegMatch& match) {
  MatchResources& r = resources();
  int rc = 0;
  if (compiled.lead().known()) rc = searchOpenings(compiled, text, from, r);
  const std::uint64_t limit = kMatchLimitBase + kMatchLimitPerByte * text.size();
  std::uint64_t* left = PatternWork::left();
  std::uint64_t tried = left != nullptr ? kQuickBase + kQuickPerByte * (text.size() - from) : limit;
  if (rc == 0) rc = matchWithin(compiled, text, from, r, std::min(tried, limit));
  // A search that outgrows the quick scan pays for every try, its last one included
  // (what it really took is not told, but at least a quarter of that).
  while (rc == PCRE2_ERROR_MATCHLIMIT && tried < limit && left != nullptr) {
    tried = std::min(tried * 4, limit);
    if (*left < tried) break;
    *left -= tried;
    rc = matchWithin(compiled, text, from, r, tried);
  }
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  if (rc < 0) {
    const std::string reason = limitReason(rc);
    throw ERegExpr(reason.empty() ? "match failed (" + errorText(rc) + ")"
                                  : "match limit exceeded (" + reason + ")");
  }
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(r.data);
  for (int g = 0; g < kRegGroups; ++g) {
    const bool took = g <= compiled.groups() && ovector[2 * g] != PCRE2_UNSET;
    match.start[g] = took ? static_cast<std::ptrdiff_t>(ovector[2 * g]) : -1;
    match.end[g] = took ? static_cast<std::ptrdiff_t>(ovector[2 * g + 1]) : -1;
  }
  return true;
}

}  // namespace tesvindo
