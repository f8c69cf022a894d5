// Rewrites one paragraph element: a text paragraph keeps its text and a few inline tags, an empty one
// becomes "<p>&nbsp;</p>" or nothing, a picture paragraph becomes its picture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "optimizer_types.hpp"
#include "paragraph_classify.hpp"
#include "walk_text.hpp"

namespace velldoc {

// Rewrites element (a lowercased p tag, then the document's text through the "</p>" that closes it) in
// place; the empty text means the paragraph is dropped. A text paragraph keeps its pictures in place, and a
// run of blanks or "&nbsp;" between two tags stays one blank; a paragraph of several pictures and no text is
// walked as text. Returns what the walk of a text paragraph left
// unread when it stopped before the end of element (a tag that lowercases to "</p>" ahead of the last
// one); the caller puts that back in front of the rest of its piece, so that no text is lost. Normally
// empty.
std::string ReduceParagraph(std::string& element, std::string_view name, PassContext& context);

// The kind of a paragraph element whose first "</" + name begins at endTagAt, as ClassifyParagraph tells it,
// but that a picture paragraph with a second picture or a link is walked as text, so that it keeps every
// picture and the link around it; and where a picture paragraph's first "<img" begins.
struct ParagraphLook {
  ParagraphKind kind;
  std::size_t firstPicture = std::string_view::npos;
};

inline ParagraphLook KindOf(std::string_view element, std::string_view name, std::size_t endTagAt,
                            std::size_t startTagLength = std::string_view::npos) {
  const ClassifiedParagraph classified = ClassifyParagraph(element, name, endTagAt, startTagLength);
  if (classified.kind != ParagraphKind::Picture && classified.kind != ParagraphKind::PictureWithSpace) {
    return {classified.kind};
  }
  if (classified.marks.link || classified.marks.secondPicture) return {ParagraphKind::Text};
  return {classified.kind, classified.marks.firstPicture};
}

// ReduceParagraph of a picture paragraph, appended to out: its picture tag rebuilt, in a paragraph that
// keeps the align of element's start tag. A centred figure stays centred in every mode; under
// DocumentCleaning a picture without an align stands alone.
// pictureAt is where element's first "<img" begins. Returns CountStartTags of what it appended, where the
// parts it wrote tell it.
std::optional<std::int64_t> AppendReducedPictureParagraph(std::string_view element, std::size_t pictureAt,
                                                          PassContext& context, std::string& out);

// What an empty or space paragraph becomes: "<p>&nbsp;</p>" under MaximumCorrespondence, else nothing.
std::string_view EmptyParagraphText(const PassContext& context);

// What the walk of a text paragraph tells of what it appended.
struct WalkedParagraph {
  // CountStartTags of it, where the walk knows it from the parts it wrote, as it mostly does.
  std::optional<std::int64_t> startTags;
  // False where DropEmptySpans would find no span to drop: each span that the walk wrote shows text, and the
  // walk knows that every "<" it wrote begins a part of its own.
  bool mayHoldSpan = true;
};

// ReduceParagraph of a text paragraph, in place: startTag is the lowercased p start tag that lies just
// behind rest, whose window holds the rest of the element. The reduced paragraph is appended to out; what
// the walk leaves unread stays in rest. Its runs of blanks are made one where the result leaves its count
// unknown or says that it may hold a span; else they are left to the compaction of the piece's output.
WalkedParagraph WalkTextParagraphInPlace(std::string_view startTag, WalkText& rest, PassContext& context,
                                         std::string& out);

// The text from the first pattern in tag up to its next blank (else its next ">", else empty), or nullopt
// when pattern does not occur in tag.
std::optional<std::string_view> FindAttribute(std::string_view tag, std::string_view pattern);

// The p start tag that a text paragraph keeps: the style filtered under MaximumCorrespondence, else "<p"
// with the align attribute (and under ApproximateCorrespondence the bgcolor attribute) of tag.
// The tag is appended to out. Returns CountStartTagsOfTag of what it appended.
std::optional<std::int64_t> AppendParagraphStartTag(std::string_view tag, WalkText& rest, PassContext& context,
                                                    std::string& out);

}  // namespace velldoc
