// The optimization pipeline: one Word document's text in, the compact document's text out.
#pragma once

#include <string>
#include <string_view>

#include "optimizer_types.hpp"
#include "piece_preparation.hpp"

namespace velldoc {

// OptimizeDocument itself is declared in optimizer.hpp; these are the steps of its body walk.

// The length of the piece cut from the front of remainder: all of it up to 10000 characters, else the
// first 10000 and then everything through the first "</p>" after them (the whole rest without one).
std::size_t CutPieceLength(std::string_view remainder);

// Whether text begins with the start or end tag of a block: p, br, table, tr, td, ul, li or h1 to h4.
bool BeginsBlockTag(std::string_view text);

// Compacts body after text was appended at oldLength, with the result that replacing "  " by " " and then
// joining block tags over all of body gives, provided body up to oldLength was already compact: a join
// turns a "> <" whose "<" begins a block tag into "><", so "</b> <i>" keeps its blank and "</tr> <tr>"
// loses it.
void CompactBodyTail(std::string& body, std::size_t oldLength);

}  // namespace velldoc
