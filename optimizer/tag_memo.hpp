// Rebuilt start tags remembered by the text of the tag that each was rebuilt from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "markup_primitives.hpp"

namespace velldoc {

// The rules whose rebuilt tag depends on nothing but the tag's text and the document's mode and Normal
// style.
enum class MemoRule : std::uint8_t { Span, Paragraph, Cell, Table };

struct MemoEntry {
  MemoRule rule = MemoRule::Span;
  bool hidden = false;  // a span whose content is hidden
  std::string tag;
  std::string rebuilt;
  std::optional<std::int64_t> startTags;  // CountStartTagsOfTag of rebuilt
};

// Word repeats the same few span, paragraph and cell tags thousands of times in a document
// ("<span style='font-size:14.0pt;mso-bidi-font-size:12.0pt'>"): each is rebuilt once per document and then
// found by its text. One document's memo: its entries hold for that document's mode and Normal style only.
// A tag longer than a few hundred characters is never remembered.
class TagMemo {
 public:
  // Where a tag's entry lies: its slot, and the entry when it is there.
  struct Place {
    std::size_t slot = 0;
    const MemoEntry* entry = nullptr;
  };
  Place Find(MemoRule rule, std::string_view tag) const;
  // Remembers rebuilt for tag in the place that Find gave, instead of what was there, and returns
  // CountStartTagsOfTag of rebuilt.
  std::optional<std::int64_t> Remember(const Place& place, MemoRule rule, std::string_view tag, std::string_view rebuilt,
                        bool hidden = false);

 private:
  static constexpr std::size_t kSlots = 1024;
  static constexpr std::size_t kLongestTag = 400;
  std::vector<MemoEntry> entries_;  // kSlots of them from the first Remember
};

// Appends the rebuilt form of tag under rule: as remembered, or as build(out) appends it, which is then
// remembered. Returns CountStartTagsOfTag of what it appended: nullopt for the rare rebuilt tag with another
// "<" inside, which its caller counts. Without a memo every tag is built.
template <typename Build>
std::optional<std::int64_t> AppendRemembered(TagMemo* memo, MemoRule rule, std::string_view tag, std::string& out,
                                             Build build) {
  const std::size_t start = out.size();
  if (memo == nullptr) {
    build(out);
    return CountStartTagsOfTag(std::string_view(out).substr(start));
  }
  const TagMemo::Place place = memo->Find(rule, tag);
  if (place.entry != nullptr) {
    out.append(place.entry->rebuilt);
    return place.entry->startTags;
  }
  build(out);
  return memo->Remember(place, rule, tag, std::string_view(out).substr(start));
}

}  // namespace velldoc
