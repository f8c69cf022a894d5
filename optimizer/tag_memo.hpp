// Rebuilt start tags remembered by the text of the tag that each was rebuilt from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "byte_scan.hpp"
#include "markup_primitives.hpp"

namespace velldoc {

// The rules whose rebuilt tag depends on nothing but the tag's text and the document's mode and Normal
// style. A picture's does so unless the batch relocates it; it is rebuilt with its attribute names found in
// either letter case, or as written.
enum class MemoRule : std::uint8_t { Span, Paragraph, Cell, Table, PictureIgnoringCase, Picture };

struct MemoEntry {
  MemoRule rule = MemoRule::Span;
  bool hidden = false;  // a span whose content is hidden
  std::string tag;
  std::string rebuilt;
  std::optional<std::int64_t> startTags;  // CountStartTagsOfTag of rebuilt
};

// Word repeats the same few span, paragraph and cell tags thousands of times in a document
// ("<span style='font-size:14.0pt;mso-bidi-font-size:12.0pt'>"), and many a picture too, such as an icon:
// each is rebuilt once per document and then found by its text. One document's memo: its entries hold for
// that document's mode and Normal style only. A tag longer than a few hundred characters is never
// remembered.
class TagMemo {
 public:
  // Where a tag's entry lies: its slot, and the entry when it is there.
  struct Place {
    std::size_t slot = 0;
    const MemoEntry* entry = nullptr;
  };
  Place Find(MemoRule rule, std::string_view tag) const {
    Place place;
    if (tag.size() > kLongestTag) return place;
    place.slot = static_cast<std::size_t>(Hash(rule, tag) % kSlots);
    if (entries_.empty()) return place;
    const MemoEntry& entry = entries_[place.slot];
    // The texts are compared by a call of memcmp where they are as long: the comparison of two views is not
    // always compiled into the walks, and then costs a call more.
    if (entry.rule == rule && entry.tag.size() == tag.size() &&
        std::memcmp(entry.tag.data(), tag.data(), tag.size()) == 0) {
      place.entry = &entry;
    }
    return place;
  }
  // Remembers rebuilt for tag in the place that Find gave, instead of what was there, and returns
  // CountStartTagsOfTag of rebuilt.
  std::optional<std::int64_t> Remember(const Place& place, MemoRule rule, std::string_view tag,
                                       std::string_view rebuilt, bool hidden = false);
  // Whether a tag that Find did not find was met before, as far as its hash tells: a tag that most documents
  // hold once, such as a picture's, is remembered only when it comes again, so that it takes no other tag's
  // place for nothing.
  bool MetBefore(MemoRule rule, std::string_view tag) {
    if (met_.empty()) met_.resize(kSlots);
    const std::uint64_t hash = Hash(rule, tag);
    std::uint64_t& met = met_[hash % kSlots];
    const bool before = met == hash;
    met = hash;
    return before;
  }

  // Word writes the same empty paragraph again and again ("<p class=msonormal><o:p>&nbsp;</o:p></p>"), and
  // its kind is judged by a look at all of it: the last short paragraph without text or picture is kept
  // with its kind, which is told by the element, where its end tag and its start tag end.
  struct EmptyParagraph {
    static constexpr std::size_t kLongest = 64;
    std::string element;
    std::size_t endTagAt = 0;
    std::size_t startTagLength = 0;
    bool space = false;  // its text is "&nbsp;"; else it has none
  };
  EmptyParagraph lastEmptyParagraph;

 private:
  // A hash of the rule, the tag's length and four of its words: its first sixteen bytes, eight from its
  // middle and its last eight. Tags that these do not tell apart share a slot and take turns in it; Find
  // compares the whole text. Find runs for most tags of a document, so it is compiled into its callers, and
  // the four words are multiplied each on its own, side by side, before they are mixed once.
  static std::uint64_t Hash(MemoRule rule, std::string_view tag) {
    std::uint64_t hash = (static_cast<std::uint64_t>(rule) + 1) * 0x9E3779B97F4A7C15ULL ^ tag.size();
    const char* data = tag.data();
    const std::size_t size = tag.size();
    if (size < 16) {
      for (std::size_t at = 0; at < size; ++at) {
        hash = (hash ^ static_cast<unsigned char>(data[at])) * 0xFF51AFD7ED558CCDULL;
        hash ^= hash >> 32;
      }
      return hash;
    }
    hash ^= LoadWord(data) * 0xC2B2AE3D27D4EB4FULL ^ LoadWord(data + 8) * 0x165667B19E3779F9ULL ^
            LoadWord(data + size / 2 - 4) * 0x27D4EB2F165667C5ULL ^ LoadWord(data + size - 8) * 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 32;
    return (hash * 0x9E3779B97F4A7C15ULL) >> 32;
  }

  static constexpr std::size_t kSlots = 1024;
  static constexpr std::size_t kLongestTag = 400;
  std::vector<MemoEntry> entries_;  // kSlots of them from the first Remember
  std::vector<std::uint64_t> met_;  // the hash last met in each slot, from the first MetBefore
};

// Appends the rebuilt form of tag under rule: as remembered, or as build(out) appends it, which is then
// remembered. The memo knows a tag by its text as the rule was given it; lower() lowers it in place where it
// must be rebuilt, before build reads it, for a tag whose letters after its name are as the document has
// them (a no-op for a tag read lowercased). Returns CountStartTagsOfTag of what it appended: nullopt for the
// rare rebuilt tag with another "<" inside, which its caller counts. Without a memo every tag is built.
template <typename Lower, typename Build>
std::optional<std::int64_t> AppendRemembered(TagMemo* memo, MemoRule rule, std::string_view tag, std::string& out,
                                             Lower lower, Build build) {
  const std::size_t start = out.size();
  if (memo == nullptr) {
    lower();
    build(out);
    return CountStartTagsOfTag(std::string_view(out).substr(start));
  }
  const TagMemo::Place place = memo->Find(rule, tag);
  if (place.entry != nullptr) {
    out.append(place.entry->rebuilt);
    return place.entry->startTags;
  }
  // A tag is rebuilt once per document, so the copy of its text costs nothing that counts.
  const std::string asGiven(tag);
  lower();
  build(out);
  return memo->Remember(place, rule, asGiven, std::string_view(out).substr(start));
}

}  // namespace velldoc
