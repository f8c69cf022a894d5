// The memo of rebuilt tags.
#include "tag_memo.hpp"

#include "byte_scan.hpp"

namespace velldoc {

std::optional<std::int64_t> TagMemo::Remember(const Place& place, MemoRule rule, std::string_view tag,
                                              std::string_view rebuilt, bool hidden) {
  // Find gives such a tag slot 0 without hashing it, so storing it could push out another tag's
  // entry.
  if (tag.size() > kLongestTag) return CountStartTagsOfTag(rebuilt);
  // The place holds a slot number, which stays good when the table is allocated here.
  if (entries_.empty()) entries_.resize(kSlots);
  MemoEntry& entry = entries_[place.slot];
  entry.rule = rule;
  entry.hidden = hidden;
  entry.tag.assign(tag);
  entry.rebuilt.assign(rebuilt);
  entry.startTags = CountStartTagsOfTag(rebuilt);
  return entry.startTags;
}

}  // namespace velldoc
