// Fills the empty table cells of a body output, which browsers would otherwise collapse.
#pragma once

#include <cstdint>
#include <string>

namespace velldoc {

// A cell runs from a "<td" to the first "</td>" after it. A cell with nothing at all between its start tag
// and its end tag gets "<p>&nbsp;</p>" there, and keptTagTally loses 1 for it.
//   "<td width=50></td>" gives "<td width=50><p>&nbsp;</p></td>"; "<td> </td>" is left alone.
// The cells are looked for from offset from on.
void FillEmptyCells(std::string& body, std::int64_t& keptTagTally, std::size_t from = 0);

}  // namespace velldoc
