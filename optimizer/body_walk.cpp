// The body tag rules.
#include "body_walk.hpp"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "byte_scan.hpp"
#include "markup_primitives.hpp"
#include "paragraph_reduce.hpp"
#include "picture_tag.hpp"
#include "span_drop.hpp"
#include "style_filter.hpp"
#include "tag_memo.hpp"
#include "text_search.hpp"
#include "walk_tag.hpp"

namespace velldoc {

namespace {

constexpr std::string_view kPieceEndMarker = "<..>";

bool IsMaximum(const PassContext& context) { return context.mode == FormattingMode::MaximumCorrespondence; }
bool IsCleaning(const PassContext& context) { return context.mode == FormattingMode::DocumentCleaning; }

// Appends a blank and the attribute token for name when the tag has one.
void AppendToken(std::string& rebuilt, std::string_view tag, std::string_view name) {
  const std::string_view token = AttributeToken(tag, name);
  if (!token.empty()) rebuilt.append(" ").append(token);
}

// Word shades a cell in its style, never with bgcolor: "style='width:5pt;background:#d9d9d9'". The colour of
// the first "background:" that begins a declaration, when it is a plain name or "#" and digits; "mso-
// background:x" begins none, and "background: red" or "background:url(x)" gives no colour.
std::string_view ShadingColour(std::string_view tag) {
  constexpr std::string_view kProperty = "background:";
  for (std::size_t at = FindPattern(tag, kProperty); at != kNone; at = FindPattern(tag, kProperty, at + 1)) {
    std::size_t before = at;
    while (before > 0 && tag[before - 1] == ' ') --before;
    if (before == 0 || (tag[before - 1] != ';' && tag[before - 1] != '\'' && tag[before - 1] != '"')) continue;
    const std::size_t start = at + kProperty.size();
    const std::size_t end = std::min(tag.find_first_of(";'\" >", start), tag.size());
    const std::string_view colour = tag.substr(start, end - start);
    for (const char c : colour) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#';
      if (!plain) return {};
    }
    return colour;
  }
  return {};
}

void AppendCellStartTag(std::string_view tag, const PassContext& context, std::string& rebuilt) {
  rebuilt.append("<td");
  AppendToken(rebuilt, tag, "colspan");
  if (IsMaximum(context)) {
    AppendToken(rebuilt, tag, "width");
    const std::string_view valign = AttributeToken(tag, "valign");
    if (!valign.empty() && valign != "valign=top") rebuilt.append(" ").append(valign);
  }
  if (!IsCleaning(context)) {
    const std::string_view bgcolor = AttributeToken(tag, "bgcolor");
    if (!bgcolor.empty()) {
      rebuilt.append(" ").append(bgcolor);
    } else if (const std::string_view shade = ShadingColour(tag); !shade.empty()) {
      rebuilt.append(" bgcolor=").append(shade);
    }
  }
  rebuilt.append(">");
}

void AppendTableStartTag(std::string_view tag, std::string_view name, const PassContext& context,
                         std::string& rebuilt) {
  rebuilt.append("<").append(name);
  if (name == "table") {
    for (std::string_view attribute : {"border", "width", "bgcolor"}) AppendToken(rebuilt, tag, attribute);
  } else {
    AppendToken(rebuilt, tag, "rowspan");
    if (IsMaximum(context)) AppendToken(rebuilt, tag, "height");
  }
  rebuilt.append(">\r\n");
}

// Where an earlier tag than the closing "</p>" lowercases to "</p>" ("<p>a</P> ... </p>"), the paragraph
// ends there; content runs through the closing "</p>". Returns its offset, or npos.
std::size_t FindEarlierParagraphEnd(std::string_view content) {
  // content holds no "</p>" before its end, so only a "</P>" can be such a tag; most paragraphs have none.
  if (FindPattern(content, "</P>") == kNone) return kNone;
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = FindByte(content, '<', from);
    if (open == kNone) return kNone;
    const std::size_t close = FindByte(content, '>', open);
    if (close == kNone) return kNone;
    if (close - open == 3 && EqualsLowered(content.substr(open, 4), "</p>")) {
      return open + 4 < content.size() ? open : kNone;
    }
    from = close + 1;
  }
}

// What a picture paragraph left in the output: whether anything, and CountStartTags of it where the parts
// it wrote tell it.
struct PictureParagraph {
  bool appended = false;
  std::optional<std::int64_t> startTags;
};

// A picture paragraph is reduced as a whole, where it lies in the piece, and appended to out with its runs
// of blanks made one.
PictureParagraph AppendPictureParagraph(std::string_view tag, std::size_t length, std::size_t pictureAt,
                                        WalkText& piece, PassContext& context, std::string& out) {
  const std::string_view element(tag.data(), tag.size() + length);
  assert(element.find('\n') == std::string_view::npos && "a prepared piece holds no line feed");
  const std::size_t start = out.size();
  const std::optional<std::int64_t> startTags = AppendReducedPictureParagraph(element, pictureAt, context, out);
  piece.Advance(length);
  if (out.size() == start) return {};
  // What it appended begins with a tag, so no blank before it joins its runs; mostly it has none, and the
  // runs are made one from the first pair on.
  const std::size_t pair = FindPattern(std::string_view(out).substr(start), "  ");
  if (pair != kNone) out.resize(CollapseBlankRunsFrom(out, start + pair + 1, out.size()));
  return {true, startTags};
}

// KindOf a paragraph element, or the kind of the last short empty paragraph where element is that one again.
ParagraphLook LookAtParagraph(std::string_view element, std::size_t endTagAt, std::size_t startTagLength,
                              TagMemo* memo) {
  using Remembered = TagMemo::EmptyParagraph;
  const bool fits = memo != nullptr && element.size() <= Remembered::kLongest;
  if (fits) {
    const Remembered& last = memo->lastEmptyParagraph;
    if (last.endTagAt == endTagAt && last.startTagLength == startTagLength && last.element.size() == element.size() &&
        std::memcmp(last.element.data(), element.data(), element.size()) == 0) {
      return {last.space ? ParagraphKind::Space : ParagraphKind::Empty};
    }
  }
  const ParagraphLook look = KindOf(element, "p", endTagAt, startTagLength);
  if (fits && (look.kind == ParagraphKind::Space || look.kind == ParagraphKind::Empty)) {
    Remembered& last = memo->lastEmptyParagraph;
    last.element.assign(element);
    last.endTagAt = endTagAt;
    last.startTagLength = startTagLength;
    last.space = look.kind == ParagraphKind::Space;
  }
  return look;
}

// A p start tag takes the rest of the paragraph with it. A p start tag without a "</p>" after it in the
// piece is rebuilt alone, and the walk goes on with its content. The tag, lowercased, lies just behind the
// walk. A text paragraph is walked where it lies, through a window on the piece, and what its walk leaves
// unread is where the piece goes on; a picture paragraph is reduced where it lies, and an empty one is
// passed over. Returns CountStartTags of what it appended where the paragraph's walk knows it.
std::optional<std::int64_t> TakeParagraph(std::string_view tag, WalkText& piece, PassContext& context,
                                          std::string& out) {
  const std::size_t end = piece.FindParagraphEnd();
  if (end == kNone) return AppendParagraphStartTag(tag, piece, context, out);
  // Where no "</p" or "</P" comes before the end, no tag ends the paragraph earlier, and the element's
  // first "</p" is its end unless its start tag holds one.
  const bool endFirst = piece.ParagraphEndIsFirstEndTag();
  const std::size_t earlier = endFirst ? kNone : FindEarlierParagraphEnd(piece.Rest().substr(0, end + 4));
  // A start tag holds a "</p" only after a second "<", which few do.
  const bool endKnown = endFirst && (FindByte(tag, '<', 1) == kNone || FindPattern(tag, "</p") == kNone);
  const std::size_t length = earlier == kNone ? end + 4 : earlier + 4;
  if (earlier != kNone) piece.Overwrite(earlier, "</p>");
  assert(tag.data() + tag.size() == piece.Rest().data());
  const std::string_view element(tag.data(), tag.size() + length);
  const std::size_t endTagAt = endKnown ? element.size() - 4 : FindPattern(element, "</p");
  const std::size_t written = out.size();
  const ParagraphLook look = LookAtParagraph(element, endTagAt, tag.size(), context.memo);
  const ParagraphKind kind = look.kind;
  std::optional<std::int64_t> startTags;
  bool mayHoldSpan = true;
  if (kind == ParagraphKind::Text) {
    piece.Narrow(length);
    const WalkedParagraph walked = WalkTextParagraphInPlace(tag, piece, context, out);
    piece.Widen();
    startTags = walked.startTags;
    mayHoldSpan = walked.mayHoldSpan;
  } else if (kind != ParagraphKind::Picture && kind != ParagraphKind::PictureWithSpace) {
    // An empty or space paragraph leaves nothing of its text, and needs no copy.
    piece.Advance(length);
    const std::string_view empty = EmptyParagraphText(context);
    if (empty.empty()) return 0;
    out.append(empty);
    startTags = CountStartTags(empty);
    mayHoldSpan = false;
  } else {
    const PictureParagraph picture = AppendPictureParagraph(tag, length, look.firstPicture, piece, context, out);
    if (!picture.appended) return 0;
    startTags = picture.startTags;
    // A rebuilt picture holds a span only where its alt text or its name does.
    mayHoldSpan = FindPattern(std::string_view(out).substr(written), "<span") != kNone;
  }
  if (mayHoldSpan || context.countByScan) {
    const std::int64_t removed = DropEmptySpans(out, written, context);
    if (startTags) *startTags -= removed;
  }
  out.append("\r\n");
  return startTags;
}

// The inline and heading tags keep their names (a heading its alignment too); any other tag stays as it is.
// Returns CountStartTags of what it appended where it knows it.
std::optional<std::int64_t> AppendTextTag(std::string_view tag, std::string_view name, bool endTag, std::string& out) {
  if (name == "i" || name == "b" || name == "u" || name == "ul" || name == "li" || name == "sup" || name == "sub" ||
      name == "br") {
    if (endTag) {
      out.append(tag);
      return CountStartTagsOfEndTag(tag, name);
    }
    out.append("<").append(name).append(">");
    return 1;
  }
  if (name == "h1" || name == "h2" || name == "h3" || name == "h4") {
    if (endTag) {
      AppendLineBreak(out.append(tag));
      return CountStartTagsOfEndTag(tag, name);
    }
    const std::size_t start = out.size();
    out.append("<").append(name);
    AppendToken(out, tag, "align");
    out.append(">");
    return CountStartTagsOfTag(std::string_view(out).substr(start));
  }
  out.append(tag);
  return std::nullopt;
}

// Whether a tag's rule writes it as the document has it, but for its name: a picture, and every tag without
// a rule of its own, such as a link, whose target a web server reads with its letter case. So does a
// remembered start tag, whose rule lowers it only where it must rebuild it. Every tag asks, so the names
// with a rule are sorted by their length before any is compared.
bool KeepsLettersInBody(std::string_view name, bool endTag) {
  if (!endTag && (name == "td" || name == "tr" || name == "span" || name == "table")) return true;
  switch (name.size()) {
    case 1:
      return name != "!" && name != "p" && name != "i" && name != "b" && name != "u";
    case 2:
      if (name == "o:" || name == "v:" || name == "tr" || name == "td" || name == "ul" || name == "li" ||
          name == "br") {
        return false;
      }
      return !(name[0] == 'h' && name[1] >= '1' && name[1] <= '4');
    case 3:
      return name != "sup" && name != "sub" && name != "div";
    case 4:
      return name != "font" && name != "span";
    case 5:
      return name != "table";
    case 6:
      return name != "script";
    default:
      return true;
  }
}

// Appends the new text of one tag by its lowercased name. A stray "</p>" is dropped alone: taking the text up
// to the next "</p>" with it, as a paragraph, would lose that text. A tag that KeepsLettersInBody comes
// with its attributes as cut, every other one lowercased. Returns CountStartTags of what it appended where the
// rule knows it, as a remembered tag does.
// It is compiled into the body walk, as the paragraph rules are into theirs.
VELLDOC_ALWAYS_INLINE std::optional<std::int64_t> ApplyBodyRule(std::string_view tag, std::string_view name,
                                                                bool endTag, WalkText& piece, PassContext& context,
                                                                std::string& out) {
  if (name == kOfficeName) {
    // "<o:p></o:p>": the end tag goes with its start tag, as it would alone.
    if (!endTag) piece.SkipAhead(kOfficeEndTag);
    return 0;
  }
  if (name == "!" || name == "v:" || name == "font") return 0;
  if (name == "p") {
    if (!endTag) return TakeParagraph(tag, piece, context, out);
  } else if (name == "table" || name == "tr") {
    if (endTag) {
      AppendLineBreak(out.append(tag));
      return CountStartTagsOfEndTag(tag, name);
    } else {
      return AppendRemembered(
          context.memo, MemoRule::Table, tag, out, [&] { piece.LowerBehind(tag.size()); },
          [&](std::string& rebuilt) { AppendTableStartTag(tag, name, context, rebuilt); });
    }
  } else if (name == "td") {
    if (endTag) {
      AppendLineBreak(out.append(tag));
      return CountStartTagsOfEndTag(tag, name);
    } else {
      return AppendRemembered(
          context.memo, MemoRule::Cell, tag, out, [&] { piece.LowerBehind(tag.size()); },
          [&](std::string& rebuilt) { AppendCellStartTag(tag, context, rebuilt); });
    }
  } else if (name == "img") {
    return AppendPictureTag(tag, true, context, out);
  } else if (name == "div") {
    // Every div stays, so that its end tags still pair with their start tags, and so does the centring.
    if (endTag) {
      AppendLineBreak(out.append(tag));
      return CountStartTagsOfEndTag(tag, name);
    } else {
      out.append("<div");
      AppendToken(out, tag, "align");
      out.append(">\r\n");
    }
  } else if (name == "script") {
    if (!endTag) DropScript(piece);
  } else if (name == "span") {
    if (endTag) {
      out.append(tag);
      return CountStartTagsOfEndTag(tag, name);
    }
    return AppendSpanStartTag(tag, piece, context, false, out);
  } else {
    return AppendTextTag(tag, name, endTag, out);
  }
  return std::nullopt;
}

// Appends the text between two tags. Blanks alone, mostly those of the line breaks and the indent between
// two tags on lines of their own, are one blank where they meet out, so that they need not be moved down
// by the compaction of the piece's output, which makes every other run of blanks one.
VELLDOC_ALWAYS_INLINE void AppendTextBetweenTags(std::string& out, std::string_view text) {
  std::size_t blanks = 0;
  while (blanks < text.size() && text[blanks] == ' ') ++blanks;
  if (blanks < text.size()) {
    out.append(text);
  } else if (blanks > 0 && (out.empty() || out.back() != ' ')) {
    out.push_back(' ');
  }
}

}  // namespace

bool WalkBodyPiece(WalkText& piece, std::string& out, PassContext& context) {
  for (;;) {
    const TagSplit split = SplitNextWalkTag(piece.Rest());
    // A view of the piece: reading the tag lowers only the bytes after it, and nothing moves the piece's
    // text before the rule of the tag runs.
    const std::string_view before = split.before;
    if (split.tag.empty()) {
      AppendTextBetweenTags(out, before);
      piece.Advance(split.consumed);
      return false;
    }
    const std::string_view asCut = split.tag;
    const bool last = split.consumed == piece.Rest().size();
    // "<a href=x<..>": a tag without its ">" took the marker in, and is written as the text it is.
    if (last && asCut.size() > kPieceEndMarker.size() && asCut.ends_with(kPieceEndMarker)) {
      AppendTextBetweenTags(out, before);
      out.append(asCut.substr(0, asCut.size() - kPieceEndMarker.size()));
      piece.Advance(split.consumed);
      return false;
    }
    const WalkTag tag = ReadWalkTag(piece, split, KeepsLettersInBody);
    piece.Advance(split.consumed);
    if (tag.name == "..") {
      context.keptTagTally += 1;
      return false;
    }
    const bool metHtml = tag.name == "html";
    AppendTextBetweenTags(out, before);
    const std::size_t written = out.size();
    if (const auto known = ApplyBodyRule(tag.text, tag.name, tag.endTag, piece, context, out);
        known && !context.countByScan) {
      context.keptTagTally += *known;
    } else if (out.size() > written) {
      context.keptTagTally += CountStartTags(std::string_view(out).substr(written));
    }
    if (metHtml) return true;
  }
}

}  // namespace velldoc
