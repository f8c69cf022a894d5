// Filling empty cells.
#include "cell_fill.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "processor.hpp"
#include "text_search.hpp"

namespace velldoc {

namespace {

constexpr std::string_view kFill = "<p>&nbsp;</p>";

}  // namespace

// Cells are matched in lowercase only, and the text before the first fill never moves.
void FillEmptyCells(std::string& body, std::int64_t& keptTagTally, std::size_t from) {
  // First where the fills go, then one pass from the end that moves every part once.
  const bool wide = platform::HasAvx2();
  std::vector<std::size_t> fills;
  // Clamped because substr throws when its start lies past the end.
  std::string_view rest = std::string_view(body).substr(std::min(from, body.size()));
  std::size_t offset = body.size() - rest.size();
  for (;;) {
    const std::size_t start = FindPattern(rest, "<td", 0, wide);
    if (start == kNone) break;
    const std::size_t close = FindPattern(rest, "</td>", start, wide);
    if (close == kNone) break;
    const std::size_t startTagEnd = FindByte(rest.substr(start, close + 5 - start), '>');
    // True only when the first ">" stands right before the end tag: in "<td width=50></td>" it is
    // at 12 and close is 13.
    if (startTagEnd != kNone && start + startTagEnd + 1 == close) fills.push_back(offset + close);
    rest.remove_prefix(close + 5);
    offset += close + 5;
  }
  if (fills.empty()) return;
  keptTagTally -= static_cast<std::int64_t>(fills.size());
  std::size_t end = body.size();
  // Growing may reallocate, so rest is dead from here; fills holds offsets, which stay valid.
  body.resize(body.size() + fills.size() * kFill.size());
  std::size_t write = body.size();
  // Going backwards, each part lands on bytes already moved: with two fills the tail shifts by 26,
  // the part between them by 13.
  for (std::size_t k = fills.size(); k-- > 0;) {
    const std::size_t length = end - fills[k];
    write -= length;
    std::memmove(body.data() + write, body.data() + fills[k], length);
    write -= kFill.size();
    std::memcpy(body.data() + write, kFill.data(), kFill.size());
    end = fills[k];
  }
}

}  // namespace velldoc
