// Stage 8: conversion blocks.

#include "base/replace.h"
#include "convert/ja2xhtml.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/messages.h"
#include "pipeline/reference/block_loop.h"
#include "pipeline/reference/stages.h"

namespace tesvindo::reference {
namespace {

// The one conversion id.
constexpr std::string_view kConvertId = "ja2xhtml";

}  // namespace

// An unknown id makes the callback return a failure that carries the argument, before anything is
// converted.
StageResult convertBlocks(std::string& text) {
  return eachBlock(text, ptnBeginExecConvert, kMsgConvertNesting,
                   [](const FoundBlock& block, std::string& replacement) -> StageResult {
                     // The comparison is exact, byte for byte, so an argument such as JA2XHTML is
                     // refused like any other unknown id.
                     if (block.argument != kConvertId) {
                       return fillIn(kMsgUnknownConvertId, block.argument);
                     }
                     replacement = fnConvText(block.body);
                     return {};
                   });
}

}  // namespace tesvindo::reference
