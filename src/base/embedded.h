#pragma once
// The store of texts embedded in the executable: named items of raw bytes. Each
// executable links one generated definition of findEmbedded (cmake/embed_texts.cmake):
// the store built from the folder TESVINDO_EMBED_DIR, or the empty store.

#include <string_view>

namespace tesvindo {

// One item of the store: its name and the bytes it holds, both static data.
struct EmbeddedItem {
  std::string_view name;
  std::string_view bytes;
};

// The item called exactly `name`, or nullptr when the store holds none (the empty
// store holds nothing, not even the index "files").
const EmbeddedItem* findEmbedded(std::string_view name);

}  // namespace tesvindo
