// The memo of rebuilt tags.
#include "tag_memo.hpp"

#include "byte_scan.hpp"

namespace velldoc {

namespace {

// A hash of the rule, the tag's length and four of its words: its first sixteen bytes, eight from its middle
// and its last eight. Tags that these do not tell apart share a slot and take turns in it; Find compares
// the whole text.
std::uint64_t HashTag(MemoRule rule, std::string_view tag) {
  std::uint64_t hash = (static_cast<std::uint64_t>(rule) + 1) * 0x9E3779B97F4A7C15ULL ^ tag.size();
  const auto mix = [&hash](std::uint64_t word) {
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 32;
  };
  const char* data = tag.data();
  const std::size_t size = tag.size();
  if (size < 16) {
    for (std::size_t at = 0; at < size; ++at) mix(static_cast<unsigned char>(data[at]));
    return hash;
  }
  mix(LoadWord(data));
  mix(LoadWord(data + 8));
  mix(LoadWord(data + size / 2 - 4));
  mix(LoadWord(data + size - 8));
  return hash;
}

}  // namespace

TagMemo::Place TagMemo::Find(MemoRule rule, std::string_view tag) const {
  Place place;
  if (tag.size() > kLongestTag) return place;
  place.slot = static_cast<std::size_t>(HashTag(rule, tag) % kSlots);
  if (entries_.empty()) return place;
  const MemoEntry& entry = entries_[place.slot];
  if (entry.rule == rule && entry.tag == tag) place.entry = &entry;
  return place;
}

std::optional<std::int64_t> TagMemo::Remember(const Place& place, MemoRule rule, std::string_view tag,
                                              std::string_view rebuilt, bool hidden) {
  if (tag.size() > kLongestTag) return CountStartTagsOfTag(rebuilt);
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
