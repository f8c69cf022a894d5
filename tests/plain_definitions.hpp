// The rules as first written, copy and rescan and all, for checking the fast forms against on generated
// inputs. Slow on purpose: used by tests only.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "text_primitives.hpp"

namespace velldoc::plain {

inline void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement) {
  for (Position p = FindText(text, pattern); p > 0; p = FindText(text, pattern)) {
    text = std::string(TextBefore(text, p)) + std::string(replacement) +
           std::string(TailFrom(text, p + static_cast<Position>(pattern.size())));
  }
}

inline std::int64_t CountOccurrences(std::string_view text, std::string_view pattern) {
  std::int64_t count = 0;
  std::string remaining(text);
  while (!remaining.empty()) {
    std::string piece;
    if (remaining.size() > 10000) {
      piece = remaining.substr(0, 9999);
      remaining = std::string(TailFrom(remaining, 10000));
    } else {
      piece = remaining;
      remaining.clear();
    }
    for (Position p = FindText(piece, pattern); p > 0; p = FindText(piece, pattern)) {
      ++count;
      piece = std::string(TailFrom(piece, p + 3));
    }
  }
  return count;
}

// "> <" becomes "><" where the "<" begins a block tag, searching again from the start after each join.
inline void JoinBlockTags(std::string& text) {
  const auto blockAt = [&text](std::size_t open) {
    std::size_t start = open + 1;
    if (start < text.size() && text[start] == '/') ++start;
    const std::size_t end = text.find_first_of(" >", start);
    if (end == std::string::npos) return false;
    const std::string name = text.substr(start, end - start);
    for (const char* block : {"p", "br", "table", "tr", "td", "ul", "li", "h1", "h2", "h3", "h4"}) {
      if (name == block) return true;
    }
    return false;
  };
  for (;;) {
    std::size_t at = text.find("> <");
    while (at != std::string::npos && !blockAt(at + 2)) at = text.find("> <", at + 1);
    if (at == std::string::npos) return;
    text.erase(at + 1, 1);
  }
}

// The visible-text verdict by its first definition: blanks and CR LF removed, then the text outside tags
// after the fragment's own start tag collected.
inline int CheckVisibleText(std::string fragment) {
  ReplaceAll(fragment, " ", "");
  ReplaceAll(fragment, "\r\n", "");
  const Position startEnd = FindChar(fragment, '>');
  if (startEnd < 0) return -1;
  std::string collected;
  std::string rest(TailFrom(fragment, startEnd + 1));
  for (;;) {
    const Position open = FindChar(rest, '<');
    if (open < 0) {
      collected += rest;
      break;
    }
    collected += std::string(TextBefore(rest, open));
    const std::string fromOpen(TailFrom(rest, open));
    const Position close = FindChar(fromOpen, '>');
    if (close < 0) break;
    rest = std::string(TailFrom(fromOpen, close + 1));
  }
  if (collected == "&nbsp;") return 0;
  return collected.empty() ? -1 : 1;
}

// The paragraph kind by its first definition, in the values of ClassifyParagraph: the first "</" + name,
// then a picture and the visible text before it.
inline int ClassifyParagraph(std::string_view element, std::string_view name) {
  const Position end = FindText(element, std::string("</").append(name));
  if (end < 0) return -1;
  const std::string_view content = TextBefore(element, end);
  const bool hasPicture = name == "p" && FindText(content, "<img") > 0;
  switch (CheckVisibleText(std::string(content))) {
    case 1:
      return 3;
    case 0:
      return hasPicture ? 2 : 0;
    default:
      return hasPicture ? 1 : -1;
  }
}

// The span end tag search, step by step from the start of rest each time.
inline void DropMatchingSpanClose(std::string& rest) {
  int depth = 1;
  std::size_t from = 0;
  const std::string searchable = rest.substr(0, rest.find('\0'));
  while (depth != 0) {
    const std::size_t at = searchable.find("span", from);
    if (at == std::string::npos) return;
    const char previous = at == 0 ? '\0' : searchable[at - 1];
    if (previous == '/' || previous == '<') {
      depth += previous == '/' ? -1 : 1;
      from = at + 5;
    } else {
      from = at + 4;
    }
  }
  const std::size_t start = from >= 7 ? from - 7 : 0;
  rest.erase(start, std::min(from, rest.size()) - start);
}

// Empty cells filled as the rule states it: a cell runs from a "<td" to the first "</td>" after it, and
// one whose start tag's ">" stands just before that "</td>" gets "<p>&nbsp;</p>". The fills made.
inline std::int64_t FillEmptyCells(std::string& text) {
  std::int64_t fills = 0;
  for (std::size_t from = 0;;) {
    const std::size_t start = text.find("<td", from);
    if (start == std::string::npos) return fills;
    const std::size_t close = text.find("</td>", start);
    if (close == std::string::npos) return fills;
    from = close + 5;
    if (text.find('>', start) != close - 1) continue;
    text.insert(close, "<p>&nbsp;</p>");
    from += 13;
    ++fills;
  }
}

// A text of length characters drawn from alphabet.
inline std::string RandomText(std::mt19937& random, std::string_view alphabet, std::size_t length) {
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text(length, ' ');
  for (char& c : text) c = alphabet[pick(random)];
  return text;
}

}  // namespace velldoc::plain
