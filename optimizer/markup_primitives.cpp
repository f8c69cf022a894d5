// The markup primitives.
#include "markup_primitives.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "byte_scan.hpp"
#include "processor.hpp"
#include "start_tag_count.hpp"
#include "text_search.hpp"

namespace velldoc {

TagSplit SplitNextTag(std::string_view searchable) {
  // Without a "<", the text up to the first ">" is the tag, and nothing comes before it.
  const std::size_t open = FindByte(searchable, '<');
  return SplitTagAt(searchable, open == kNone ? 0 : open);
}

void TakeNextTag(std::string& rest, std::string& before, std::string& tag, std::string& name) {
  const TagSplit split = SplitNextTag(rest);
  before.assign(split.before);
  tag.assign(split.tag);
  name.assign(TagName(tag));
  rest.erase(0, split.consumed);
}

std::string ExtractElement(std::string_view text, std::string_view name) {
  const std::size_t start = FindPattern(text, std::string("<").append(name));
  const std::size_t close = FindPattern(text, std::string("</").append(name));
  if (start == kNone || close == kNone) return {};
  // Through the ">" that an end tag of that name has, or the text's end.
  const std::size_t end = std::min(close + name.size() + 3, text.size());
  if (start >= end) return {};
  return std::string(text.substr(start, end - start));
}

std::string ExtractAttribute(std::string_view text, std::string_view name) {
  return std::string(AttributeToken(text, name));
}

std::string_view AttributeToken(std::string_view text, std::string_view name, bool ignoringCase) {
  const std::size_t at = ignoringCase ? FindLowered(text, name) : FindPattern(text, name);
  if (at == kNone) return {};
  const std::string_view t = text.substr(at);
  std::size_t e = FindByte(t, ' ');
  if (e == kNone) e = FindByte(t, '>');
  return e == kNone ? std::string_view() : t.substr(0, e);
}

std::string ExtractCssProperty(std::string_view text, std::string_view name) {
  const std::size_t at = FindPattern(text, name);
  if (at == kNone) return {};
  const std::string_view t = text.substr(at);
  std::size_t end = FindByte(t, ';');
  if (end == kNone) end = FindByte(t, '\'');
  return std::string(t.substr(0, end));
}

namespace {

// Appends one character and resolves every match that ends with it; reports whether any was replaced. out
// never holds a match between calls, so a match can only end at the new character; its replacement is fed
// back the same way.
bool PushResolving(std::string& out, char c, std::string_view pattern, std::string_view replacement,
                   std::string& pending) {
  bool replaced = false;
  pending.push_back(c);
  while (!pending.empty()) {
    out.push_back(pending.back());
    pending.pop_back();
    if (out.size() >= pattern.size() &&
        std::string_view(out).substr(out.size() - pattern.size()) == pattern) {
      out.resize(out.size() - pattern.size());
      pending.append(replacement.rbegin(), replacement.rend());
      replaced = true;
    }
  }
  return replaced;
}

}  // namespace

void AppendReplacing(std::string& out, std::string_view input, std::string_view pattern,
                     std::string_view replacement) {
  if (pattern.empty()) {
    out.append(input);
    return;
  }
  const std::size_t reach = pattern.size() - 1;
  // Most inputs hold no match, and form none with the end of out: they are appended as they are. Where
  // neither holds the pattern's first character, no match can begin, and nothing else need be looked at.
  const std::string_view tail = std::string_view(out).substr(out.size() - std::min(out.size(), reach));
  if (FindByte(input, pattern.front()) == kNone && tail.find(pattern.front()) == std::string_view::npos) {
    out.append(input);
    return;
  }
  if (FindPattern(input, pattern) == kNone) {
    std::string join(tail);
    join.append(input.substr(0, std::min(input.size(), reach)));
    if (FindPattern(join, pattern) == kNone) {
      out.append(input);
      return;
    }
  }
  std::string pending;
  std::size_t i = 0;
  std::size_t verbatimFrom = 0;  // out ends with input[verbatimFrom, i) as it stands in input
  std::size_t slowUntil = reach;
  while (i < input.size()) {
    // Within pattern-length-minus-one characters of a join or a replacement, a match may begin in out.
    if (i < slowUntil) {
      if (PushResolving(out, input[i], pattern, replacement, pending)) {
        verbatimFrom = i + 1;
        slowUntil = i + 1 + reach;
      }
      ++i;
      continue;
    }
    const std::size_t from = std::max(verbatimFrom, i - reach);
    const std::size_t match = FindPattern(input, pattern, from);
    if (match == kNone) {
      out.append(input.substr(i));
      return;
    }
    if (match >= i) {
      out.append(input.substr(i, match - i));
    } else {
      out.resize(out.size() - (i - match));
    }
    for (char c : replacement) PushResolving(out, c, pattern, replacement, pending);
    i = match + pattern.size();
    verbatimFrom = i;
    slowUntil = i + reach;
  }
}

void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement) {
  if (pattern.empty()) return;
  const std::size_t first = FindPattern(text, pattern);
  if (first == kNone) return;
  std::string out;
  out.reserve(text.size());
  out.append(text, 0, first);
  AppendReplacing(out, std::string_view(text).substr(first), pattern, replacement);
  text = std::move(out);
}

std::size_t CollapseBlankRunsFrom(std::string& text, std::size_t from, std::size_t limit) {
  char* data = text.data();
  std::size_t write = from;
  std::size_t read = from;
  while (read < limit) {
    if (data[read] == ' ' && write > 0 && data[write - 1] == ' ') {
      ++read;
      continue;
    }
    // Everything through the first blank of the next pair of blanks moves down as one block.
    const std::size_t pair = FindPattern(std::string_view(text).substr(0, limit), "  ", read);
    const std::size_t end = pair == kNone ? limit : pair + 1;
    if (write != read) std::memmove(data + write, data + read, end - read);
    write += end - read;
    read = end;
  }
  return write;
}

void CollapseBlankRuns(std::string& text) {
  if (text.size() < 2) return;
  const std::size_t pair = FindPattern(text, "  ");
  if (pair == kNone) return;
  text.resize(CollapseBlankRunsFrom(text, pair + 1, text.size()));
}

namespace {

// The count of pattern in one piece: each search starts three characters after the last match's first
// character.
std::int64_t CountInPiece(std::string_view piece, std::string_view pattern) {
  std::int64_t count = 0;
  for (std::size_t at = FindPattern(piece, pattern); at != kNone; at = FindPattern(piece, pattern, at + 3)) ++count;
  return count;
}

}  // namespace

std::int64_t CountOccurrences(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return 0;
  std::int64_t count = 0;
  std::string_view remaining = text;
  while (!remaining.empty()) {
    std::string_view piece;
    if (remaining.size() > kCountPieceSize) {
      piece = remaining.substr(0, kCountPieceSize - 1);
      remaining.remove_prefix(kCountPieceSize - 1);
    } else {
      piece = remaining;
      remaining = {};
    }
    count += CountInPiece(piece, pattern);
  }
  return count;
}

namespace {

// The start tags of one piece: its "<" less its "</", each counted as CountOccurrences counts, a search
// starting again three characters after the last match of its own.
std::int64_t CountStartTagsOfPiece(std::string_view piece) {
  detail::StartTagCount state;
  const char* data = piece.data();
  const std::size_t size = piece.size();
  const auto countAt = [&](std::size_t at) {
    if (at >= state.nextOpen) {
      ++state.count;
      state.nextOpen = at + 3;
    }
    if (at >= state.nextClose && at + 1 < size && data[at + 1] == '/') {
      --state.count;
      state.nextClose = at + 3;
    }
  };
  // The "<" are taken from a mask of 64 places, then of 16: a tag comes every few dozen characters. Where no
  // two "<" of a block stand within three places, each one after the first is counted whatever came before,
  // "</" as nothing, since it is a "<" and a "</".
  std::size_t block = 0;
#if defined(VELLDOC_AVX2)
  // A piece, not a rebuilt tag: the wide count stops only at the blocks of dense "<", which are few.
  const bool wide = size >= 256 && platform::HasAvx2();
#endif
  while (block + 65 <= size) {
#if defined(VELLDOC_AVX2)
    if (wide) {
      block = detail::CountStartTagsWide(data, size, block, state);
      if (block + 65 > size) break;
    }
#endif
    std::uint64_t opens = 0;
    for (std::size_t part = 0; part < 64; part += 16) {
      opens |= static_cast<std::uint64_t>(ByteMask16(data + block + part, '<')) << part;
    }
    const std::size_t at = block;
    block += 64;
    if (opens == 0) continue;
    if ((opens & ((opens >> 1) | (opens >> 2))) != 0 || state.nextOpen > at || state.nextClose > at) {
      for (; opens != 0; opens &= opens - 1) countAt(at + static_cast<std::size_t>(std::countr_zero(opens)));
      continue;
    }
    std::size_t last = 0;
    for (; opens != 0; opens &= opens - 1) {
      last = at + static_cast<std::size_t>(std::countr_zero(opens));
      state.count += data[last + 1] != '/' ? 1 : 0;
    }
    state.nextOpen = last + 3;
    if (data[last + 1] == '/') state.nextClose = last + 3;
  }
  for (; block + 16 <= size; block += 16) {
    for (unsigned opens = ByteMask16(data + block, '<'); opens != 0; opens &= opens - 1) {
      countAt(block + static_cast<std::size_t>(std::countr_zero(opens)));
    }
  }
  if (block == size) return state.count;
  // The last places in one block that ends with the text, without those already counted; a short text,
  // such as one rebuilt tag, eight places at a time.
  if (size >= 16) {
    for (unsigned opens = ByteMask16(data + size - 16, '<') >> (16 - (size - block)); opens != 0; opens &= opens - 1) {
      countAt(block + static_cast<std::size_t>(std::countr_zero(opens)));
    }
    return state.count;
  }
  if (kWordsInTextOrder) {
    for (; block + 8 <= size; block += 8) {
      for (std::uint64_t opens = BytesEqual(LoadWord(data + block), '<'); opens != 0; opens &= opens - 1) {
        countAt(block + static_cast<std::size_t>(std::countr_zero(opens) / 8));
      }
    }
  }
  for (; block < size; ++block) {
    if (data[block] == '<') countAt(block);
  }
  return state.count;
}

}  // namespace

std::int64_t CountStartTags(std::string_view text) {
  // Most texts counted are what one rule wrote: one piece.
  return text.size() <= kCountPieceSize ? CountStartTagsOfPiece(text) : CountStartTags(text, {});
}

std::int64_t CountStartTags(std::string_view text, std::string_view tail) {
  std::int64_t count = 0;
  while (!text.empty() || !tail.empty()) {
    const std::size_t size = text.size() + tail.size();
    const std::size_t length = size > kCountPieceSize ? kCountPieceSize - 1 : size;
    const std::size_t fromText = std::min(length, text.size());
    if (fromText == length) {
      count += CountStartTagsOfPiece(text.substr(0, length));
    } else {
      // Only the last piece meets the tail, and it is short unless the whole text is.
      count += CountStartTagsOfPiece(std::string(text.substr(0, fromText)).append(tail.substr(0, length - fromText)));
    }
    text.remove_prefix(fromText);
    tail.remove_prefix(length - fromText);
  }
  return count;
}

}  // namespace velldoc
