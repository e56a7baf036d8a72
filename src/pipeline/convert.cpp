// Stage 8: conversion blocks.

#include <optional>

#include "base/bytes.h"
#include "base/replace.h"
#include "convert/ja2xhtml.h"
#include "pipeline/block_loop.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/expansion.h"
#include "pipeline/fast/lone_conversion.h"
#include "pipeline/messages.h"
#include "pipeline/run.h"
#include "pipeline/search.h"
#include "pipeline/stages.h"

namespace tesvindo {
namespace {

// The one conversion id.
constexpr std::string_view kConvertId = "ja2xhtml";

// An empty result means the id is accepted. The comparison is exact, so an id differing in case or
// carrying a blank fails.
StageResult checkId(std::string_view id) {
  if (id != kConvertId) return fillIn(kMsgUnknownConvertId, id);
  return {};
}

}  // namespace

StageResult convertBlocks(std::string& text, const Run& run) {
  // An engaged `result` ends the stage even when the StageResult inside is empty, which means
  // success. Only a disengaged one falls through to the block walk below, which applies the same
  // checkId.
  if (auto result = convertOnlyBlock(text, run, checkId)) return *result;
  return eachBlock(text, run, ptnBeginExecConvert, kMsgConvertNesting,
                   [](const FoundBlock& block, std::string& replacement) -> StageResult {
                     // Checked before converting, so a refused block leaves `replacement`
                     // untouched.
                     if (auto failure = checkId(block.argument)) return failure;
                     replacement = fnConvText(block.body);
                     return {};
                   });
}

}  // namespace tesvindo
