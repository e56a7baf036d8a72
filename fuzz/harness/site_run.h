#pragma once
// One checked run of the pipeline over a small site, for the pipeline target.

#include <string>
#include <string_view>

namespace tesvindo::fuzz {

// Empties `dir` (absolute, ending in '/'), writes the site of `input` there
// (harness/site_input.h), runs the pipeline on its definition file with `dir` as the
// program directory (so the log lands there too) and checks the run:
// - it completes, reporting stages 1 to 10 in order, or fails: it reports stage -1 with
//   a message that begins "失敗\n" and says more, followed by nothing but warnings; any
//   other report of stage -1 is the log's write failure or, after stage 10, a warning;
// - afterwards `dir` holds nothing but the site's files, the log and the files the
//   run reported as exported, each of those inside `dir`.
// A broken property ends the process through fuzzFail.
void runSiteChecked(const std::string& dir, std::string_view input);

}  // namespace tesvindo::fuzz
