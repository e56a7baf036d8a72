#include "text/carry_table.h"

#include <gtest/gtest.h>

#include <set>

#include "base/cp932.h"

namespace tesvindo {
namespace {

TEST(CarryTable, GivesEachCharacterItsOwnCodeOfTheUserDefinedAreaUntilItIsFull) {
  CarryTable table;
  std::set<std::uint16_t> codes;
  for (char32_t k = 0; k < CarryTable::kCapacity; ++k) {
    const char32_t cp = 0x20000 + k;
    const std::uint16_t code = table.carry(cp);
    ASSERT_NE(code, 0) << unsigned{k};
    EXPECT_TRUE(isUserDefinedLead(code >> 8)) << unsigned{k};
    EXPECT_GE(trailIndex(code & 0xFF), 0) << unsigned{k};
    // Trail bytes that could pass for ASCII come last.
    if (k < 1250) {
      EXPECT_GE(code & 0xFF, 0x80) << unsigned{k};
    }
    EXPECT_TRUE(codes.insert(code).second) << unsigned{k};
    EXPECT_EQ(table.carry(cp), code);  // the same character keeps its code
    EXPECT_EQ(unsigned{table.carried(code)}, unsigned{cp});
  }
  EXPECT_EQ(table.size(), CarryTable::kCapacity);
  EXPECT_EQ(table.carry(0x1F600), 0);  // full: no code for a new character
  EXPECT_EQ(table.carry(0x20000), table.carry(0x20000));
  EXPECT_EQ(unsigned{table.carried(0x8140)}, 0u);  // no code of the area
}

TEST(CarryTable, ACodeNotGivenCarriesNothing) {
  CarryTable table;
  const std::uint16_t code = table.carry(0x20BB7);
  EXPECT_EQ(unsigned{table.carried(code)}, 0x20BB7u);
  EXPECT_EQ(unsigned{table.carried(static_cast<std::uint16_t>(code + 1))}, 0u);
  EXPECT_EQ(unsigned{table.carried(0xF07F)}, 0u);  // 0x7F is no trail byte
}

}  // namespace
}  // namespace tesvindo
