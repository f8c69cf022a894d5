// The body tag rules.
#include "body_walk.hpp"

#include <string_view>

#include "markup_primitives.hpp"
#include "paragraph_reduce.hpp"
#include "picture_tag.hpp"
#include "span_drop.hpp"
#include "style_filter.hpp"
#include "text_primitives.hpp"
#include "text_search.hpp"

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

std::string RebuildCell(std::string_view tag, const PassContext& context) {
  std::string rebuilt = "<td";
  AppendToken(rebuilt, tag, "colspan");
  if (IsMaximum(context)) {
    AppendToken(rebuilt, tag, "width");
    const std::string_view valign = AttributeToken(tag, "valign");
    if (!valign.empty() && valign != "valign=top") rebuilt.append(" ").append(valign);
  }
  if (!IsCleaning(context)) AppendToken(rebuilt, tag, "bgcolor");
  return rebuilt.append(">");
}

std::string RebuildTableStart(std::string_view tag, std::string_view name, const PassContext& context) {
  std::string rebuilt = std::string("<").append(name);
  if (name == "table") {
    for (std::string_view attribute : {"border", "width", "bgcolor"}) AppendToken(rebuilt, tag, attribute);
  } else {
    AppendToken(rebuilt, tag, "rowspan");
    if (IsMaximum(context)) AppendToken(rebuilt, tag, "height");
  }
  return rebuilt.append(">\r\n");
}

// Where an earlier tag than the closing "</p>" lowercases to "</p>" ("<p>a</P> ... </p>"), the paragraph
// ends there; content runs through the closing "</p>". Returns its offset, or npos.
std::size_t FindEarlierParagraphEnd(std::string_view content) {
  // content holds no "</p>" before its end, so only a "</P>" can be such a tag; most paragraphs have none.
  if (content.find("</P>") == kNone) return kNone;
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = content.find('<', from);
    if (open == kNone) return kNone;
    const std::size_t close = content.find('>', open);
    if (close == kNone) return kNone;
    if (close - open == 3 && EqualsLowered(content.substr(open, 4), "</p>")) {
      return open + 4 < content.size() ? open : kNone;
    }
    from = close + 1;
  }
}

// A p start tag takes the rest of the paragraph with it. A p start tag without a "</p>" after it in the
// piece is rebuilt alone, and the walk goes on with its content. The tag, lowercased, lies just behind the
// walk, and the element is cut from the piece together with it.
void TakeParagraph(std::string_view tag, WalkText& piece, PassContext& context, std::string& out) {
  const std::size_t end = piece.FindParagraphEnd();
  if (end == kNone) {
    out.append(RebuildParagraphStartTag(tag, piece, context));
    return;
  }
  const std::size_t earlier = FindEarlierParagraphEnd(piece.Rest().substr(0, end + 4));
  std::string element = piece.TakeAround(tag.size(), earlier == kNone ? end + 4 : earlier + 4);
  if (earlier != kNone) element.replace(element.size() - 4, 4, "</p>");
  const std::string leftover = ReduceParagraph(element, "p", context);
  if (!leftover.empty()) piece.PutBack(leftover);
  if (element.empty()) return;
  CollapseBlankRuns(element);
  DropEmptySpans(element, context);
  ReserveToAppend(out, element.size() + 2);
  out.append(element).append("\r\n");
}

// The inline and heading tags keep their names (a heading its alignment too); any other tag stays as it is.
void AppendTextTag(std::string_view tag, std::string_view name, bool endTag, std::string& out) {
  if (name == "i" || name == "b" || name == "u" || name == "ul" || name == "li" || name == "sup" || name == "sub" ||
      name == "br") {
    if (endTag) {
      out.append(tag);
    } else {
      out.append("<").append(name).append(">");
    }
  } else if (name == "h1" || name == "h2" || name == "h3" || name == "h4") {
    if (endTag) {
      out.append(tag).append("\r\n");
    } else {
      out.append("<").append(name);
      AppendToken(out, tag, "align");
      out.append(">");
    }
  } else {
    out.append(tag);
  }
}

// Appends the new text of one tag by its lowercased name. A stray "</p>" is dropped alone: taking the text up
// to the next "</p>" with it, as a paragraph, would lose that text. A picture tag comes as cut, every other
// tag lowercased.
void ApplyBodyRule(std::string_view tag, std::string_view name, bool endTag, WalkText& piece,
                   PassContext& context, std::string& out) {
  if (name == "!" || name == "o:" || name == "v:" || name == "div" || name == "font") return;
  if (name == "p") {
    if (!endTag) TakeParagraph(tag, piece, context, out);
  } else if (name == "table" || name == "tr") {
    if (endTag) {
      out.append(tag).append("\r\n");
    } else {
      out.append(RebuildTableStart(tag, name, context));
    }
  } else if (name == "td") {
    if (endTag) {
      out.append(tag).append("\r\n");
    } else {
      out.append(RebuildCell(tag, context));
    }
  } else if (name == "img") {
    AppendPictureTag(tag, true, context, out);
  } else if (name == "span") {
    if (endTag) {
      out.append(tag);
    } else if (IsHiddenSpan(tag)) {
      DropHiddenSpanContent(piece);
    } else {
      out.append(FilterStyle(tag, piece, context.defaults, "span", context.mode));
    }
  } else {
    AppendTextTag(tag, name, endTag, out);
  }
}

}  // namespace

bool WalkBodyPiece(WalkText& piece, std::string& out, PassContext& context) {
  std::string before;
  for (;;) {
    const TagSplit split = SplitNextTag(piece.Searchable());
    before.assign(split.before);
    CollapseBlankRuns(before);
    if (split.tag.empty()) {
      out.append(before);
      piece.Advance(split.consumed);
      return false;
    }
    const std::string_view asCut = split.tag;
    const bool last = split.consumed == piece.Rest().size();
    // "a < b<..>": a "<" of the text took the marker into a tag of its own, which is text, not a tag.
    if (last && asCut.size() > kPieceEndMarker.size() && asCut.ends_with(kPieceEndMarker)) {
      out.append(before).append(asCut.substr(0, asCut.size() - kPieceEndMarker.size()));
      piece.Advance(split.consumed);
      return false;
    }
    const std::string_view tagName = TagName(asCut);
    const bool endTag = !tagName.empty() && tagName.front() == '/';
    const bool picture = EqualsLowered(tagName.substr(endTag ? 1 : 0), "img");
    // A picture's reference keeps its letters; every other tag is read lowercased, in place.
    const std::string_view tag = picture ? asCut : piece.LowerAhead(split.before.size(), split.tag.size());
    piece.Advance(split.consumed);
    // tagName is a view of the tag's own bytes, which are lowercase by now.
    const std::string_view name = picture ? std::string_view("img") : tagName.substr(endTag ? 1 : 0);
    if (name == "..") {
      context.keptTagCount += 1;
      return false;
    }
    const bool metHtml = name == "html";
    out.append(before);
    const std::size_t written = out.size();
    ApplyBodyRule(tag, name, endTag, piece, context, out);
    context.keptTagCount += CountStartTags(std::string_view(out).substr(written));
    if (metHtml) return true;
  }
}

}  // namespace velldoc
