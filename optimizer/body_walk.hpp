// The body tag rules: every tag of a piece of the body is dropped, rebuilt, handed to a pass, or kept.
#pragma once

#include <string>

#include "optimizer_types.hpp"
#include "walk_text.hpp"

namespace velldoc {

// Walks piece tag by tag, appending the text before each tag and the tag's new form to out, and adding the
// start tags it writes to context.keptTagTally. Returns true when the walk stopped at the tag named "html";
// false when it stopped at the piece end marker "<..>" or found no tag left. The text between tags is written
// with its runs of blanks made one; those that the rules write CompactBodyTail makes one over all that the
// piece wrote.
bool WalkBodyPiece(WalkText& piece, std::string& out, PassContext& context);

}  // namespace velldoc
