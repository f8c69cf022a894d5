// The search for an end tag's start on 32 places at a time.
#pragma once

#include <cstddef>

namespace velldoc::detail {

// The first place at or after from, below places, where "<", "/" and letter (lowercase, found in either
// case) begin, as FindEndTagStart finds it, or npos. Tests whole blocks of 32 places while they fit below
// places, and leaves from where it stopped, for FindEndTagStart to search the last few itself. data holds
// places + 2 bytes. Only where platform::HasAvx2(), and built only with VELLDOC_AVX2.
std::size_t FindEndTagStartWide(const char* data, std::size_t places, char letter, std::size_t& from);

}  // namespace velldoc::detail
