// Reading the next tag of a walk.
#include "walk_tag.hpp"

#include "byte_scan.hpp"
#include "text_search.hpp"

namespace velldoc {

void DropScript(WalkText& walk) {
  const std::size_t end = walk.FindScriptEnd();
  if (end != kNone) walk.Advance(end);
}

}  // namespace velldoc
