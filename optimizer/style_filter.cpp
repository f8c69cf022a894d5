// The style attribute filter.
#include "style_filter.hpp"

#include <algorithm>

#include "text_primitives.hpp"
#include "text_search.hpp"

namespace velldoc {

namespace {

constexpr std::int64_t kPointsLimit = 2147483647;

struct StyleRow {
  std::string_view property;
  const std::string ParagraphDefaults::*compared;  // null: compared with a single blank, which nothing equals
  bool onlyMaximum;
  bool points;
};

constexpr StyleRow kStyleRows[] = {
    {"font-size", &ParagraphDefaults::fontSize, false, false},
    {"font-family", &ParagraphDefaults::fontFamily, false, false},
    {"text-align", nullptr, true, false},
    {"color", nullptr, false, false},
    {"margin-left", &ParagraphDefaults::marginLeft, true, true},
    {"text-indent", &ParagraphDefaults::textIndent, true, true},
};

// The style value from the character after the tag's first single quote through the next one.
std::string_view CutStyle(std::string_view tag, Position quote) {
  std::string_view style = TailFrom(tag, quote + 1);
  const Position close = FindChar(style, '\'');
  if (close > 0) style = TextThrough(style, close);
  return style;
}

void AppendKeptDeclarations(std::string& rebuilt, std::string_view style, const ParagraphDefaults& defaults,
                            FormattingMode mode) {
  std::string declaration;
  for (const StyleRow& row : kStyleRows) {
    if (row.onlyMaximum && mode != FormattingMode::MaximumCorrespondence) continue;
    const std::string_view compared = row.compared == nullptr ? std::string_view(" ") : defaults.*row.compared;
    if (MatchCssProperty(style, row.property, compared, declaration) != 0) continue;
    if (!row.points) {
      rebuilt.append(declaration).append(";");
      continue;
    }
    const std::int64_t points = ParsePoints(declaration);
    if (points != 0) rebuilt.append(row.property).append(":").append(std::to_string(points)).append("pt;");
  }
}

}  // namespace

int MatchCssProperty(std::string_view style, std::string_view propertyName, std::string_view compared,
                     std::string& declaration) {
  declaration.clear();
  const Position a = FindText(style, propertyName);
  if (a < 0 || (a > 1 && style[static_cast<std::size_t>(a - 2)] == '-')) return -1;
  const std::string_view tail = TailFrom(style, a);
  Position end = FindChar(tail, ';');
  if (end < 0) end = FindChar(tail, '\'');
  declaration.assign(TextBefore(tail, end));
  return declaration == compared ? 1 : 0;
}

std::int64_t ParsePoints(std::string_view declaration) {
  const Position colon = FindChar(declaration, ':');
  if (colon < 0) return 0;
  bool negative = false;
  bool anyDigit = false;
  std::int64_t value = 0;
  for (char c : TailFrom(declaration, colon + 1)) {
    if (c == '-') negative = true;
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      value = std::min(kPointsLimit, value * 10 + (c - '0'));
    }
    if (c == '.' || c == 'p') break;
  }
  if (!anyDigit) return 0;
  return negative ? -value : value;
}

namespace {

// The search position just after the span end tag that closes an already consumed start tag, counting the
// nested spans in between, or npos when none follows.
std::size_t FindMatchingSpanClose(std::string_view text) {
  int depth = 1;
  std::size_t from = 0;
  while (depth != 0) {
    const std::size_t at = text.find("span", from);
    if (at == kNone) return kNone;
    const char previous = at == 0 ? '\0' : text[at - 1];
    if (previous == '/' || previous == '<') {
      depth += previous == '/' ? -1 : 1;
      from = at + 5;
    } else {
      from = at + 4;
    }
  }
  return from;
}

}  // namespace

void DropMatchingSpanClose(WalkText& rest) {
  const std::size_t from = FindMatchingSpanClose(rest.Searchable());
  if (from != kNone) rest.Erase(from >= 7 ? from - 7 : 0, from);
}

bool IsHiddenSpan(std::string_view tag) { return FindFrom(tag, "display:none") != kNone; }

void DropHiddenSpanContent(WalkText& rest) {
  const std::size_t from = FindMatchingSpanClose(rest.Searchable());
  if (from != kNone) rest.Advance(from);
}

void DropMatchingSpanClose(std::string& rest) {
  WalkText walk(std::move(rest));
  DropMatchingSpanClose(walk);
  rest.assign(walk.Rest());
}

void FilterStyle(std::string& tag, WalkText& rest, const ParagraphDefaults& defaults, std::string_view name,
                 FormattingMode mode) {
  const Position quote = FindText(tag, "style") > 0 ? FindChar(tag, '\'') : kNotFound;
  if (quote > 0) {
    std::string rebuilt = std::string("<").append(name).append(" style='");
    AppendKeptDeclarations(rebuilt, CutStyle(tag, quote), defaults, mode);
    if (rebuilt.size() >= 15) {
      rebuilt.back() = '\'';
      tag = std::move(rebuilt.append(">"));
      return;
    }
  }
  if (name == "p") {
    tag = "<p>";
    return;
  }
  DropMatchingSpanClose(rest);
  tag.clear();
}

void FilterStyle(std::string& tag, std::string& rest, const ParagraphDefaults& defaults, std::string_view name,
                 FormattingMode mode) {
  WalkText walk(std::move(rest));
  FilterStyle(tag, walk, defaults, name, mode);
  rest.assign(walk.Rest());
}

}  // namespace velldoc
