// The style attribute filter.
#include "style_filter.hpp"

#include <algorithm>
#include <limits>

#include "byte_scan.hpp"
#include "markup_primitives.hpp"
#include "processor.hpp"
#include "tag_memo.hpp"
#include "text_search.hpp"
#include "wide_search.hpp"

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

// The style value from the character after the tag's first single quote, at quote, through the next one.
std::string_view CutStyle(std::string_view tag, std::size_t quote) {
  std::string_view style = tag.substr(quote + 1);
  const std::size_t close = FindByte(style, '\'');
  if (close != kNone) style = style.substr(0, close + 1);
  return style;
}

void AppendKeptDeclarations(std::string& rebuilt, std::string_view style, const ParagraphDefaults& defaults,
                            FormattingMode mode) {
  for (const StyleRow& row : kStyleRows) {
    if (row.onlyMaximum && mode != FormattingMode::MaximumCorrespondence) continue;
    const std::string_view compared = row.compared == nullptr ? std::string_view(" ") : defaults.*row.compared;
    const CssProperty property = MatchCssProperty(style, row.property, compared);
    if (property.match != CssMatch::Differs) continue;
    if (!row.points) {
      rebuilt.append(property.declaration).append(";");
      continue;
    }
    const std::int64_t points = ParsePoints(property.declaration);
    if (points != 0) rebuilt.append(row.property).append(":").append(std::to_string(points)).append("pt;");
  }
}

}  // namespace

CssProperty MatchCssProperty(std::string_view style, std::string_view propertyName, std::string_view compared) {
  const std::size_t at = FindPattern(style, propertyName);
  if (at == kNone || (at > 0 && style[at - 1] == '-')) return {};
  const std::string_view tail = style.substr(at);
  std::size_t end = FindByte(tail, ';');
  if (end == kNone) end = FindByte(tail, '\'');
  CssProperty property;
  property.declaration = end == kNone ? std::string_view() : tail.substr(0, end);
  property.match = property.declaration == compared ? CssMatch::Equals : CssMatch::Differs;
  return property;
}

std::int64_t ParsePoints(std::string_view declaration) {
  const std::size_t colon = FindByte(declaration, ':');
  if (colon == kNone) return 0;
  bool negative = false;
  bool anyDigit = false;
  std::int64_t value = 0;
  for (char c : declaration.substr(colon + 1)) {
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

// One step of the end tag search: the next occurrence of "span" from from, and what it does to the depth.
struct SpanStep {
  std::size_t at;
  std::size_t next;
  int change;
};
VELLDOC_ALWAYS_INLINE SpanStep NextSpanStep(std::string_view text, std::size_t from) {
  const std::size_t at = FindPattern(text, "span", from);
  if (at == kNone) return {kNone, kNone, 0};
  const char previous = at == 0 ? '\0' : text[at - 1];
  if (previous == '/') return {at, at + 5, -1};
  if (previous == '<') return {at, at + 5, 1};
  return {at, at + 4, 0};
}

// The place after the end tag that closes a span whose content starts text, or npos. Only the "span"s after
// a "<" or a "/" change the count; the one that a step of 5 skips after such a "span" follows its "n".
std::size_t FindSpanClose(std::string_view text) {
  int depth = 1;
  std::size_t from = 0;
#if defined(VELLDOC_AVX2)
  // The byte before from is read; none stands before the first, whose "span" changes nothing.
  if (platform::HasAvx2() && text.size() > 3) {
    from = 1;
    const std::size_t close = detail::FindSpanCloseWide(text.data(), text.size() - 3, depth, from);
    if (close != kNone) return close;
  }
#endif
  for (SpanStep step = NextSpanStep(text, from); step.at != kNone; step = NextSpanStep(text, step.next)) {
    depth += step.change;
    if (depth == 0) return step.next;
  }
  return kNone;
}

// The search of FindMatchingSpanClose. When it finds no end tag it remembers, for every occurrence it
// passed, how far the count of end tags less start tags rises from there on.
std::size_t ScanAndRemember(WalkText& rest) {
  const std::string_view text = rest.Rest();
  SpanScanMemo& memo = rest.SpanMemo();
  memo.version = ~std::uint64_t{0};
  memo.steps.clear();
  if (const std::size_t close = FindSpanClose(text); close != kNone) return close;
  if (rest.Offset() + text.size() > std::numeric_limits<std::uint32_t>::max()) return kNone;
  int balance = 0;
  for (SpanStep step = NextSpanStep(text, 0); step.at != kNone; step = NextSpanStep(text, step.next)) {
    memo.steps.push_back({static_cast<std::uint32_t>(rest.Offset() + step.at), balance});  // the count before
    balance -= step.change;
  }
  // headroom = the largest count after each occurrence from it on, less the count before it.
  int largest = std::numeric_limits<int>::min();
  int after = balance;
  for (std::size_t k = memo.steps.size(); k-- > 0;) {
    largest = std::max(largest, after);
    after = memo.steps[k].headroom;
    memo.steps[k].headroom = largest - after;
  }
  memo.version = rest.Version();
  return kNone;
}

// Whether the remembered search tells, without searching again, that no end tag closes a span whose content
// starts here: the search from here meets the same occurrences, with the counts less those before them.
bool KnownUnclosed(WalkText& rest) {
  SpanScanMemo& memo = rest.SpanMemo();
  if (memo.version != rest.Version() || memo.steps.empty()) return false;
  const std::size_t first = FindPattern(rest.Rest(), "span");
  if (first == kNone) return true;
  // At the very start of rest an occurrence has no character before it, whatever the text held there.
  if (first == 0) return false;
  const std::size_t at = rest.Offset() + first;
  const auto found = std::lower_bound(memo.steps.begin(), memo.steps.end(), at,
                                      [](const SpanScanMemo::Step& step, std::size_t place) { return step.position < place; });
  if (found == memo.steps.end() || found->position != at) return false;
  return found->headroom < 1;
}

// The search position after the end tag that closes a span whose content starts rest, or npos. A run of
// nested spans that are never closed costs one search in all, not one each.
std::size_t FindMatchingSpanClose(WalkText& rest) {
  if (KnownUnclosed(rest)) return kNone;
  return ScanAndRemember(rest);
}

void DropMatchingSpanClose(WalkText& rest) {
  const std::size_t from = FindMatchingSpanClose(rest);
  if (from != kNone) rest.Erase(from >= 7 ? from - 7 : 0, from);
}

bool IsHiddenSpan(std::string_view tag) { return FindPattern(tag, "display:none") != kNone; }

void DropHiddenSpanContent(WalkText& rest) {
  const std::size_t from = FindMatchingSpanClose(rest);
  if (from != kNone) rest.Advance(from);
}

void DropMatchingSpanClose(std::string& rest) {
  WalkText walk(std::move(rest));
  DropMatchingSpanClose(walk);
  rest.assign(walk.Rest());
}

bool AppendKeptStyle(std::string_view tag, const ParagraphDefaults& defaults, std::string_view name,
                     FormattingMode mode, std::string& out) {
  const std::size_t quote = FindPattern(tag, "style") != kNone ? FindByte(tag, '\'') : kNone;
  if (quote == kNone) return false;
  const std::size_t start = out.size();
  out.append("<").append(name).append(" style='");
  AppendKeptDeclarations(out, CutStyle(tag, quote), defaults, mode);
  if (out.size() - start < 15) {
    out.resize(start);
    return false;
  }
  out.back() = '\'';
  out.append(">");
  return true;
}

void AppendFilteredStyle(std::string_view tag, WalkText& rest, const ParagraphDefaults& defaults,
                         std::string_view name, FormattingMode mode, std::string& out) {
  if (AppendKeptStyle(tag, defaults, name, mode, out)) return;
  if (name == "p") {
    out.append("<p>");
    return;
  }
  DropMatchingSpanClose(rest);
}

namespace {

// The span rule, once it is known what the tag becomes: a hidden span goes with its content, a span that
// keeps no style goes with its end tag, and any other is rebuilt as kept.
std::optional<std::int64_t> ApplySpanRule(bool hidden, std::string_view kept, std::optional<std::int64_t> startTags,
                                          WalkText& rest, bool keepsNone, std::string& out) {
  if (hidden) {
    DropHiddenSpanContent(rest);
  } else if (!keepsNone) {
    if (kept.empty()) {
      DropMatchingSpanClose(rest);
    } else {
      out.append(kept);
      return startTags;
    }
  }
  return 0;
}

// The span rule for a tag that the memo does not know: the tag is read, its new form built and remembered.
std::optional<std::int64_t> AppendNewSpanStartTag(std::string_view tag, const TagMemo::Place& place, WalkText& rest,
                                                  PassContext& context, bool keepsNone, std::string& out) {
  // The memo knows the tag as the document has it; its rules read it lowercased.
  const std::string asWritten(tag);
  rest.LowerBehind(tag.size());
  const bool hidden = IsHiddenSpan(tag);
  std::string built;
  if (!hidden) AppendKeptStyle(tag, context.defaults, "span", context.mode, built);
  const std::optional<std::int64_t> startTags =
      context.memo != nullptr ? context.memo->Remember(place, MemoRule::Span, asWritten, built, hidden)
                              : CountStartTagsOfTag(built);
  return ApplySpanRule(hidden, built, startTags, rest, keepsNone, out);
}

}  // namespace

std::optional<std::int64_t> AppendSpanStartTag(std::string_view tag, WalkText& rest, PassContext& context,
                                               bool keepsNone, std::string& out) {
  TagMemo::Place place;
  if (context.memo != nullptr) place = context.memo->Find(MemoRule::Span, tag);
  if (place.entry == nullptr) return AppendNewSpanStartTag(tag, place, rest, context, keepsNone, out);
  return ApplySpanRule(place.entry->hidden, place.entry->rebuilt, place.entry->startTags, rest, keepsNone, out);
}

void FilterStyle(std::string& tag, std::string& rest, const ParagraphDefaults& defaults, std::string_view name,
                 FormattingMode mode) {
  WalkText walk(std::move(rest));
  std::string rebuilt;
  AppendFilteredStyle(tag, walk, defaults, name, mode, rebuilt);
  tag = std::move(rebuilt);
  rest.assign(walk.Rest());
}

}  // namespace velldoc
