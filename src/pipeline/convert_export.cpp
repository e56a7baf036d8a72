// Stages 8 and 9: conversion blocks and export.

#include "base/files.h"
#include "base/paths.h"
#include "convert/ja2xhtml.h"
#include "pipeline/expansion.h"
#include "pipeline/messages.h"
#include "pipeline/patterns.h"
#include "pipeline/search.h"
#include "pipeline/stages.h"

namespace tesvindo {

// The one conversion id.
constexpr std::string_view kConvertId = "ja2xhtml";

// Each round searches the whole text again, so a begin line that a conversion brings in is
// converted too. A failure leaves the replacements of earlier rounds in `text`.
StageResult fnConvertBlocks(std::string& text) {
  ExpansionBudget budget;
  std::string id, whole, body;
  for (;;) {
    const int status = fnStageBlock(ptnBeginExecConvert, text, id, whole, body);
    if (status == 0) return {};
    if (status < 0) return std::string(kMsgConvertNesting);
    if (id != kConvertId) return fnFill(kMsgUnknownConvertId, id);
    // Fails when the conversion gives the block back unchanged, as the next search would find it
    // forever.
    if (auto failure = budget.replace(text, whole, fnConvText(body))) return failure;
  }
}

StageResult fnExportBlocks(std::string& text, std::string_view definitionPath,
                           Progress& progress) {
  const std::string directory = fnExtractDir(definitionPath);
  ExpansionBudget budget;
  std::string path, whole, body;
  for (;;) {
    const int status = fnStageBlock(ptnBeginDefineExport, text, path, whole, body);
    if (status == 0) return {};
    if (status < 0) return std::string(kMsgExportNesting);
    const std::string joined = fnJoinPath(directory, path);
    // Saving comes before removal, so a failed save leaves its block in `text`; blocks exported in
    // earlier rounds are already gone from it.
    if (!fnSaveText(joined, body)) return fnFill(kMsgExportFailed, joined);
    progress.sbExported(joined);
    // Removes every identical copy at once: two equal blocks give one save and one progress
    // report.
    if (auto failure = budget.replace(text, whole, "")) return failure;
  }
}

}  // namespace tesvindo
