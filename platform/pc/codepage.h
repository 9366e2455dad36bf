// Code pages: what each of the 256 codes of a font shows, as Unicode.
#pragma once

#include <array>

#include "platform/pc/cp437.h"

namespace pc {

// The character a code shows and, for a few codes, a combining mark over it.
struct CodePoint {
  char32_t ch = 0;
  char32_t mark = 0;  // 0: none
  bool operator==(const CodePoint&) const = default;
};
using CodePage = std::array<CodePoint, 256>;

// Code page 437, the card's own.
inline constexpr CodePage kCp437CodePage = [] {
  CodePage page{};
  for (int c = 0; c < 256; ++c) page[size_t(c)].ch = kCp437[c];
  return page;
}();

}  // namespace pc
