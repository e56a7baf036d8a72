#pragma once
// The texts the seed corpora are made from, all as Shift-JIS bytes: the sites of the
// pipeline's golden cases and of the guide's cases, the example site, and the
// converter's golden inputs.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tesvindo::fuzz {

struct Site {
  std::string name;                                        // where it comes from
  std::vector<std::pair<std::string, std::string>> files;  // (path, bytes); definition first
};

// The site of every case in tests/pipeline/cases and docs/guide.md under `source`.
std::vector<Site> goldenSites(const std::filesystem::path& source);

// examples/site under `source`: site.txt, then the files it imports.
Site exampleSite(const std::filesystem::path& source);

// The input of every case in tests/convert/data under `source`.
std::vector<std::string> converterCases(const std::filesystem::path& source);

// The bodies of the ja2xhtml blocks in the files of `sites`.
std::vector<std::string> convertBodies(const std::vector<Site>& sites);

}  // namespace tesvindo::fuzz
