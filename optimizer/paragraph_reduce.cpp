// The paragraph pass.
#include "paragraph_reduce.hpp"

#include "markup_primitives.hpp"
#include "paragraph_classify.hpp"
#include "picture_tag.hpp"
#include "style_filter.hpp"
#include "tag_memo.hpp"
#include "text_search.hpp"
#include "walk_tag.hpp"

namespace velldoc {

namespace {

// A run of blanks between words, which stays one blank so that the words do not glue together: with its
// runs of blanks made one, before is " ", "&nbsp;", "&nbsp; " or " &nbsp;".
bool IsSpaceRun(std::string_view before) {
  constexpr std::string_view kSpace = "&nbsp;";
  const std::size_t lead = before.find_first_not_of(' ');
  if (lead == std::string_view::npos) return !before.empty();
  std::string_view rest = before.substr(lead);
  if (!rest.starts_with(kSpace)) return false;
  rest.remove_prefix(kSpace.size());
  if (rest.find_first_not_of(' ') != std::string_view::npos) return false;
  return lead == 0 || rest.empty();
}

bool IsPlainInline(std::string_view name) {
  if (name.size() == 1) return name[0] == 'b' || name[0] == 'i' || name[0] == 'u';
  return name.size() == 3 && name[0] == 's' && name[1] == 'u' && (name[2] == 'b' || name[2] == 'p');
}

// The spans that DropEmptySpans will judge in what the walk wrote, each from a "<span" to the first "</span"
// after it: whether each shows text, as CheckVisibleText tells it. Where the tally is known, every "<span"
// and "</span" begins a part that a span rule wrote, and every tag part ends at its only ">", so what the
// check reads between them is the text parts, of which it keeps the first seven characters that are no blank.
struct SpanShowing {
  bool open = false;
  bool every = true;  // each span closed so far shows text
  bool shows = false;  // the open span shows text, whatever follows: its first such character is no "&"
  char collected[detail::kSpaceEntity.size() + 1];
  std::size_t count = 0;
  void Start() {
    if (open) return;
    open = true;
    shows = false;
    count = 0;
  }
  void Text(std::string_view text) {
    if (!open || shows) return;
    for (std::size_t at = 0; at < text.size() && count < sizeof collected; ++at) {
      if (text[at] == ' ') continue;
      if (count == 0 && text[at] != '&') {
        shows = true;
        return;
      }
      collected[count++] = text[at];
    }
  }
  void End() {
    if (!open) return;
    open = false;
    if (!shows && (count == 0 || std::string_view(collected, count) == detail::kSpaceEntity)) every = false;
  }
};

// The start tags that a paragraph's walk writes, as CountStartTags would count them, where each part that
// it writes tells its own: a tag with no "<" but its first, text with none, a rule's rebuilt tag. Unknown
// once a part cannot tell, or where the joins of bold and italic change the text after the walk.
struct ParagraphTally {
  std::int64_t startTags = 0;
  bool known = true;
  SpanShowing spans;
  void Add(std::optional<std::int64_t> count) {
    if (count) {
      startTags += *count;
    } else {
      known = false;
    }
  }
};

// A picture in running text keeps its place; its line break would show as a blank.
std::optional<std::int64_t> AppendInlinePicture(std::string_view asCut, PassContext& context, std::string& out) {
  const std::size_t before = out.size();
  const std::optional<std::int64_t> startTags = AppendPictureTag(asCut, true, context, out);
  if (out.size() > before) out.resize(out.size() - 2);
  return startTags;
}

// One tag of a text paragraph by its lowercased name: appended to out as kept, rebuilt, or not at all. A
// picture or a link comes with its attributes as cut, every other tag lowercased. Returns CountStartTags of
// what it appended, where it knows it.
// It is compiled into the walk step: a call for each tag of a paragraph cost more than most rules do.
VELLDOC_ALWAYS_INLINE std::optional<std::int64_t> HandleParagraphTag(std::string_view tag, std::string_view name,
                                                                     bool endTag, WalkText& rest, PassContext& context,
                                                                     std::string& out) {
  const bool cleaning = context.mode == FormattingMode::DocumentCleaning;
  if (name == "p") {
    if (endTag) {
      out.append(tag);
      return CountStartTagsOfEndTag(tag, name);
    }
    return AppendParagraphStartTag(tag, rest, context, out);
  }
  if (name == "img") {
    if (endTag) return 0;
    return AppendInlinePicture(tag, context, out);
  }
  if (name == "span") {
    if (!endTag) return AppendSpanStartTag(tag, rest, context, cleaning, out);
    if (cleaning) return 0;
    out.append(tag);
    return CountStartTagsOfEndTag(tag, name);
  }
  if (IsPlainInline(name)) {
    out.append(endTag ? "</" : "<").append(name).append(">");
    return endTag ? 0 : 1;
  }
  if (name == "a") {
    out.append(tag);
    return endTag ? CountStartTagsOfEndTag(tag, name) : CountStartTagsOfTag(tag);
  }
  if (name == "br") {
    // A manual line break of an address or a verse; Word doubles the last one of a paragraph:
    // "text<br><![if !supportLineBreakNewLine]><br><![endif]></p>" shows two, as the browser shows it.
    if (endTag) return 0;
    out.append("<br>");
    return 1;
  }
  if (name == "script" && !endTag) DropScript(rest);
  return 0;
}

// A picture keeps its reference as written, and a link its target; the other tags of a paragraph are
// read lowercased.
bool KeepsLettersInParagraph(std::string_view name, bool endTag) {
  switch (name.size()) {
    case 1:
      return name[0] == 'a';
    case 3:
      return name == "img";
    case 4:
      return !endTag && name == "span";
    default:
      return false;
  }
}

// One step of a text paragraph's walk: the text before the next tag and the tag's new form appended to
// out. False when the walk is over: it read the first tag that lowercases to "</p>", a tag without its ">"
// that took the end tag in, or found no tag left. mayJoin becomes true where a "<b>" or "<i>" came right
// after a ">": every "</b><b>" or "</i><i>" that the walk writes has one, since inside any other part that
// it writes a ">" ends the part.
VELLDOC_ALWAYS_INLINE bool WalkParagraphStep(WalkText& rest, PassContext& context, std::string& out, bool& mayJoin,
                                             ParagraphTally& tally) {
  const TagSplit split = SplitNextWalkTag(rest.Rest());
  if (split.tag.empty()) return false;
  const std::string_view asCut = split.tag;
  // The blanks of the whole paragraph are collapsed after the walk, which never reads back what it wrote.
  if (!split.before.empty()) {
    const std::string_view text = IsSpaceRun(split.before) ? std::string_view(" ") : split.before;
    out.append(text);
    tally.spans.Text(text);
  }
  if (split.strayOpen) tally.known = false;
  // "a <b</p>": a tag without its ">" took the end tag in, and is written as the text it is.
  if (asCut.size() > 4 && EqualsLowered(asCut.substr(asCut.size() - 4), "</p>")) {
    out.append(asCut.substr(0, asCut.size() - 4)).append("</p>");
    rest.Advance(split.consumed);
    tally.known = false;
    return false;
  }
  const WalkTag tag = ReadWalkTag(rest, split, KeepsLettersInParagraph);
  rest.Advance(split.consumed);
  // Word ends most paragraphs with an empty "<o:p></o:p>", both of which the walk drops: the end tag is
  // passed over with its start tag, as its own step would drop it.
  if (tag.name == kOfficeName && !tag.endTag) rest.SkipAhead(kOfficeEndTag);
  const bool paragraphEnd = tag.text == "</p>";
  if (!tag.endTag && (tag.name == "b" || tag.name == "i") && !out.empty() && out.back() == '>') mayJoin = true;
  const std::size_t length = out.size();
  tally.Add(HandleParagraphTag(tag.text, tag.name, tag.endTag, rest, context, out));
  if (tag.name == "span" && out.size() > length) {
    if (tag.endTag) {
      tally.spans.End();
    } else {
      tally.spans.Start();
    }
  }
  return !paragraphEnd;
}

// The steps of a text paragraph's walk, until one tells that it is over. Each step is compiled into this
// loop, and the loop is kept out of its callers: a call for each step cost more than most tags' rules, and
// the loop compiled into a caller keeps fewer of its values in registers.
VELLDOC_NEVER_INLINE void WalkParagraphSteps(WalkText& rest, PassContext& context, std::string& out, bool& mayJoin,
                                             ParagraphTally& tally) {
  while (WalkParagraphStep(rest, context, out, mayJoin, tally)) {
  }
}

// What a text paragraph's walk wrote from written on becomes compact: its bold and italic joins made, and
// its runs of blanks one. The part begins with its start tag, never with a blank.
void CompactTextParagraph(std::string& out, std::size_t written, bool mayJoin) {
  if (mayJoin) {
    std::string element = out.substr(written);
    ReplaceAll(element, "</b><b>", "");
    ReplaceAll(element, "</i><i>", "");
    out.replace(written, std::string::npos, element);
  }
  out.resize(CollapseBlankRunsFrom(out, written, out.size()));
}

}  // namespace

std::optional<std::string_view> FindAttribute(std::string_view tag, std::string_view pattern) {
  const std::size_t at = FindPattern(tag, pattern);
  if (at == kNone) return std::nullopt;
  return AttributeToken(tag.substr(at), pattern);
}

std::optional<std::int64_t> AppendReducedPictureParagraph(std::string_view element, std::size_t pictureAt,
                                                          PassContext& context, std::string& out) {
  const std::size_t start = out.size();
  // A tag is cut through its ">"; one without a ">" is nothing.
  const auto throughClose = [](std::string_view text) {
    const std::size_t close = FindByte(text, '>');
    return close == kNone ? std::string_view() : text.substr(0, close + 1);
  };
  const std::string_view fromPicture = element.substr(pictureAt);
  const auto align = FindAttribute(throughClose(element), "align=");
  const bool inParagraph = align || context.mode != FormattingMode::DocumentCleaning;
  // The picture's tag is rebuilt straight behind the paragraph's start tag. Each part that is written begins
  // with its only "<", or tells that it has another, so the count of the whole is that of the parts, but in
  // a text long enough for the count's pieces to cut it.
  std::optional<std::int64_t> startTags = 0;
  if (align) {
    out.append("<p ").append(*align).append(">");
    startTags = FindByte(*align, '<') == kNone ? std::optional<std::int64_t>(1) : std::nullopt;
  } else if (inParagraph) {
    out.append("<p>");
    startTags = 1;
  }
  const std::optional<std::int64_t> picture = AppendPictureTag(throughClose(fromPicture), false, context, out);
  if (inParagraph) out.append("</p>");
  if (!startTags || !picture || out.size() - start > kCountPieceSize) return std::nullopt;
  return *startTags + *picture;
}

std::optional<std::int64_t> AppendParagraphStartTag(std::string_view tag, WalkText& rest, PassContext& context,
                                                    std::string& out) {
  // A p start tag is read lowercased: the classification of its paragraph searches it.
  return AppendRemembered(context.memo, MemoRule::Paragraph, tag, out, [] {}, [&](std::string& rebuilt) {
    if (context.mode == FormattingMode::MaximumCorrespondence) {
      // A p start tag's filter never reaches into rest.
      AppendFilteredStyle(tag, rest, context.defaults, "p", context.mode, rebuilt);
      return;
    }
    rebuilt.append("<p");
    if (const auto align = FindAttribute(tag, "align=")) rebuilt.append(" ").append(*align);
    if (context.mode == FormattingMode::ApproximateCorrespondence) {
      if (const auto bgcolor = FindAttribute(tag, "bgcolor=")) rebuilt.append(" ").append(*bgcolor);
    }
    rebuilt.append(">");
  });
}

std::string ReduceParagraph(std::string& element, std::string_view name, PassContext& context) {
  ReplaceAll(element, "\r\n", " ");
  const std::size_t endTagAt = FindPattern(element, std::string("</").append(name));
  const ParagraphLook look = KindOf(element, name, endTagAt);
  switch (look.kind) {
    case ParagraphKind::Text: {
      // What a paragraph keeps is seldom longer than it is: one allocation instead of one per doubling.
      std::string out;
      out.reserve(element.size() + 64);
      WalkText rest(std::move(element));
      bool mayJoin = false;
      ParagraphTally tally;
      WalkParagraphSteps(rest, context, out, mayJoin, tally);
      CompactTextParagraph(out, 0, mayJoin);
      element = std::move(out);
      return std::string(rest.Rest());
    }
    case ParagraphKind::Picture:
    case ParagraphKind::PictureWithSpace: {
      std::string reduced;
      reduced.reserve(element.size() + 32);
      AppendReducedPictureParagraph(element, look.firstPicture, context, reduced);
      element = std::move(reduced);
      return {};
    }
    default:
      element = EmptyParagraphText(context);
      return {};
  }
}

std::string_view EmptyParagraphText(const PassContext& context) {
  return context.mode == FormattingMode::MaximumCorrespondence ? "<p>&nbsp;</p>" : "";
}

WalkedParagraph WalkTextParagraphInPlace(std::string_view startTag, WalkText& rest, PassContext& context,
                                         std::string& out) {
  const std::size_t written = out.size();
  bool mayJoin = false;
  ParagraphTally tally;
  // The start tag, which the walk of a copy would read first, is read here as it lies behind the walk.
  if (startTag.size() > 4 && EqualsLowered(startTag.substr(startTag.size() - 4), "</p>")) {
    out.append(startTag.substr(0, startTag.size() - 4)).append("</p>");
    tally.known = false;
  } else {
    tally.Add(HandleParagraphTag(startTag, "p", false, rest, context, out));
    WalkParagraphSteps(rest, context, out, mayJoin, tally);
  }
  // Where no count and no drop of spans reads what the walk wrote, the compaction of the piece's output makes
  // its runs of blanks one, as it does those between the paragraphs.
  const bool readBeforeCompaction = !tally.known || mayJoin || !tally.spans.every || context.countByScan;
  if (readBeforeCompaction) CompactTextParagraph(out, written, mayJoin);
  if (!tally.known || mayJoin) return {};
  return {tally.startTags, !tally.spans.every};
}

}  // namespace velldoc
