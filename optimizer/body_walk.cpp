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
  const std::string token = ExtractAttribute(tag, name);
  if (!token.empty()) rebuilt.append(" ").append(token);
}

std::string RebuildCell(std::string_view tag, const PassContext& context) {
  std::string rebuilt = "<td";
  AppendToken(rebuilt, tag, "colspan");
  if (IsMaximum(context)) {
    AppendToken(rebuilt, tag, "width");
    const std::string valign = ExtractAttribute(tag, "valign");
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
// piece is rebuilt alone, and the walk goes on with its content.
std::string TakeParagraph(std::string& tag, WalkText& piece, PassContext& context) {
  const std::size_t end = piece.FindParagraphEnd();
  if (end == kNone) return RebuildParagraphStartTag(tag, piece, context);
  const std::string_view content = piece.Rest().substr(0, end + 4);
  const std::size_t earlier = FindEarlierParagraphEnd(content);
  std::string element = std::move(tag);
  if (earlier == kNone) {
    element.append(content);
    piece.Advance(content.size());
  } else {
    element.append(content.substr(0, earlier)).append("</p>");
    piece.Advance(earlier + 4);
  }
  const std::string leftover = ReduceParagraph(element, "p", context);
  if (!leftover.empty()) piece.PutBack(leftover);
  if (element.empty()) return element;
  ReplaceAll(element, "  ", " ");
  DropEmptySpans(element, context);
  return element.append("\r\n");
}

// The new text of one tag by its lowercased name. A stray "</p>" is dropped alone: taking the text up to
// the next "</p>" with it, as a paragraph, would lose that text.
// asCut is the tag before it was lowercased. The rules that keep most of a tag take it over rather than copy
// it, since a tag can be as long as the document.
std::string ApplyBodyRule(std::string& tag, std::string_view asCut, std::string_view name, bool endTag,
                          WalkText& piece, PassContext& context) {
  if (name == "!" || name == "o:" || name == "v:" || name == "div" || name == "font") return {};
  if (name == "p") return endTag ? std::string() : TakeParagraph(tag, piece, context);
  if (name == "table" || name == "tr") return endTag ? tag + "\r\n" : RebuildTableStart(tag, name, context);
  if (name == "td") return endTag ? tag + "\r\n" : RebuildCell(tag, context);
  if (name == "img") {
    RewritePictureTag(tag, context, asCut);
    return std::move(tag);
  }
  if (name == "span") {
    if (endTag) return tag;
    if (IsHiddenSpan(tag)) {
      DropHiddenSpanContent(piece);
      return {};
    }
    FilterStyle(tag, piece, context.defaults, "span", context.mode);
    return std::move(tag);
  }
  if (name == "i" || name == "b" || name == "u" || name == "ul" || name == "li" || name == "sup" ||
      name == "sub" || name == "br") {
    return endTag ? tag : "<" + std::string(name) + ">";
  }
  if (name == "h1" || name == "h2" || name == "h3" || name == "h4") {
    if (endTag) return tag + "\r\n";
    std::string rebuilt = "<" + std::string(name);
    AppendToken(rebuilt, tag, "align");
    return rebuilt.append(">");
  }
  return tag;
}

}  // namespace

bool WalkBodyPiece(WalkText& piece, std::string& out, PassContext& context) {
  std::string before;
  std::string tag;
  for (;;) {
    const TagSplit split = SplitNextTag(piece.Searchable());
    before.assign(split.before);
    ReplaceAll(before, "  ", " ");
    if (split.tag.empty()) {
      out.append(before);
      piece.Advance(split.consumed);
      return false;
    }
    AssignLowered(tag, split.tag);
    const bool last = split.consumed == piece.Rest().size();
    // "a < b<..>": a "<" of the text took the marker into a tag of its own, which is text, not a tag.
    if (last && tag.size() > kPieceEndMarker.size() && tag.ends_with(kPieceEndMarker)) {
      out.append(before).append(split.tag.substr(0, split.tag.size() - kPieceEndMarker.size()));
      piece.Advance(split.consumed);
      return false;
    }
    // Read before anything changes the piece: only the picture rule, which changes nothing, uses it.
    const std::string_view asCut = split.tag;
    piece.Advance(split.consumed);
    std::string name(TagName(tag));
    const bool endTag = !name.empty() && name.front() == '/';
    if (endTag) name.erase(0, 1);
    if (name == "..") {
      context.keptTagCount += 1;
      return false;
    }
    const std::string rewritten = ApplyBodyRule(tag, asCut, name, endTag, piece, context);
    out.append(before).append(rewritten);
    context.keptTagCount += CountStartTags(rewritten);
    if (name == "html") return true;
  }
}

}  // namespace velldoc
