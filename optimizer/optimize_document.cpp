// The optimization pipeline.
#include "optimize_document.hpp"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "body_walk.hpp"
#include "byte_scan.hpp"
#include "cell_fill.hpp"
#include "head_rebuild.hpp"
#include "markup_primitives.hpp"
#include "picture_tag.hpp"
#include "processor.hpp"
#include "tag_memo.hpp"
#include "text_search.hpp"
#include "walk_text.hpp"

namespace velldoc {

namespace {

constexpr std::size_t kPieceSize = 10000;

// Progress positions: how much of the document is done, in 25ths. A document shorter than 25 characters
// has no 25th; it shows 1 until its body is cut, and then a full bar.
class ProgressReporter {
 public:
  ProgressReporter(const std::function<void(int)>& sink, std::size_t initialLength)
      : sink_(sink), initialLength_(initialLength), step_(initialLength / 25) {}

  void Show(int position) const {
    if (sink_) sink_(position);
  }
  void ShowRemaining(std::size_t remainingLength) const {
    if (step_ == 0) {
      Show(remainingLength == 0 ? 25 : 1);
    } else {
      Show(static_cast<int>((initialLength_ - remainingLength) / step_));
    }
  }

 private:
  const std::function<void(int)>& sink_;
  std::size_t initialLength_;
  std::size_t step_;
};

std::size_t FindBodyStart(std::string_view document) {
  // Word writes a head of many kilobytes, of styles and document properties.
  const bool wide = platform::HasAvx2();
  const std::size_t lower = FindPattern(document, "<body", 0, wide);
  return lower != kNone ? lower : FindPattern(document, "<BODY", 0, wide);
}

// The new body start tag keeps a bgcolor, only one that a blank follows inside the tag, and the background
// picture, which a batch into another folder copies as it copies an img's.
std::string NewBodyStartTag(std::string_view fromBody, std::string_view& remainder, PassContext& pass) {
  // A body start tag without its ">" has no attributes, and the whole body follows it.
  const std::size_t close = FindByte(fromBody, '>');
  remainder = close == kNone ? fromBody : fromBody.substr(close + 1);
  const std::string_view attributes = close == kNone ? std::string_view() : fromBody.substr(0, close);
  std::string tag = "<body";
  const std::string bgcolor = ExtractAttribute(attributes, "bgcolor");
  if (!bgcolor.empty()) tag.append(" ").append(bgcolor);
  const std::string_view background =
      BackgroundToken(close == kNone ? std::string_view() : fromBody.substr(0, close + 1));
  if (!background.empty()) {
    tag.push_back(' ');
    if (RelocatesPictures(pass)) {
      RelocatePictureToken(background, "background", pass, tag);
    } else {
      tag.append(background);
    }
  }
  return tag.append(">\r\n");
}

// The piece's text, prepared in buffer, whose room the pieces share.
void PreparePiece(std::string_view source, bool utf8, ProcessingCounters& counters, std::string& buffer) {
  constexpr std::string_view kMarker = "<..>";
  counters.tagCount += CountStartTags(source, kMarker);
  // The room is written from its start: it grows, and so is cleared, only where this piece is longer.
  buffer.resize(source.size() + kBlankingSlack + kMarker.size());
  const std::size_t length = WritePreparedPiece(buffer.data(), source, utf8);
  std::memcpy(buffer.data() + length, kMarker.data(), kMarker.size());
  buffer.resize(length + kMarker.size());
}

// Walks the body piece by piece; the loop ends at the html tag or after the last piece.
void WalkBody(std::string_view remainder, bool utf8, const ProgressReporter& progress, PassContext& pass,
              ProcessingCounters& counters, std::string& body) {
  std::string buffer;
  for (;;) {
    progress.ShowRemaining(remainder.size());
    const std::size_t length = CutPieceLength(remainder);
    const std::string_view source = remainder.substr(0, length);
    remainder.remove_prefix(length);
    progress.ShowRemaining(remainder.size());
    PreparePiece(source, utf8, counters, buffer);
    WalkText piece(std::move(buffer));
    const std::size_t oldLength = body.size();
    const bool metHtml = WalkBodyPiece(piece, body, pass);
    buffer = piece.Release();
    CompactBodyTail(body, oldLength);
    if (metHtml || remainder.empty()) return;
  }
}

}  // namespace

std::size_t CutPieceLength(std::string_view remainder) {
  if (remainder.size() <= kPieceSize) return remainder.size();
  const std::size_t end = FindPattern(remainder, "</p>", kPieceSize);
  return end == kNone ? remainder.size() : end + 4;
}

bool BeginsBlockTag(std::string_view text) {
  if (text.size() < 3 || text.front() != '<') return false;
  const std::size_t start = text[1] == '/' ? 2 : 1;
  // No block name is longer than five letters: the name is read only as far as one of them could reach.
  std::size_t end = start;
  while (end < text.size() && end - start <= 5 && text[end] != ' ' && text[end] != '>') ++end;
  if (end == text.size() || (text[end] != ' ' && text[end] != '>')) return false;
  const std::string_view name = text.substr(start, end - start);
  switch (name.size()) {
    case 1:
      return name == "p";
    case 2:
      return name == "br" || name == "tr" || name == "td" || name == "ul" || name == "li" ||
             (name[0] == 'h' && name[1] >= '1' && name[1] <= '4');
    case 5:
      return name == "table";
    default:
      return false;
  }
}

namespace {

// The blanks of text from joinFrom on, in one pass: each run of blanks from collapseFrom on is made one
// blank, as replacing "  " by " " until none is left makes it, and then a blank between a ">" from joinFrom
// on and a block tag is dropped, as the join of block tags drops it. Text moves down in place, once.
// Returns the new size.
std::size_t CompactBlanks(std::string& text, std::size_t joinFrom, std::size_t collapseFrom) {
  const bool wide = platform::HasAvx2();
  char* data = text.data();
  const std::string_view view = text;
  std::size_t write = joinFrom;
  std::size_t read = joinFrom;
  // The bytes before read that a search reads again are never written over: write stays behind read,
  // and where it has caught up nothing has moved.
  const auto moveDown = [&](std::size_t end) {
    if (write != read) std::memmove(data + write, data + read, end - read);
    write += end - read;
  };
  for (std::size_t at = FindBlankStop(view, read, wide); at != kNone; at = FindBlankStop(view, read, wide)) {
    std::size_t end = at + 1;
    while (end < view.size() && data[end] == ' ') ++end;
    const std::size_t keptEnd = std::min(end, std::max(at + 1, collapseFrom));
    const bool joins = keptEnd == at + 1 && at > joinFrom && data[at - 1] == '>' && end < view.size() &&
                       data[end] == '<' && BeginsBlockTag(view.substr(end));
    moveDown(joins ? at : keptEnd);
    read = end;
  }
  moveDown(view.size());
  return write;
}

}  // namespace

void CompactBodyTail(std::string& body, std::size_t oldLength) {
  // The literal rules rescan all of body. The old body has no run of blanks, so only the new text and the
  // blank that may end the old body take part in making runs one; a "> <" before a tag that the old body
  // leaves unfinished is decided only now.
  const std::size_t lastEnd = std::string_view(body).substr(0, oldLength).find_last_of(" >");
  std::size_t from = oldLength >= 2 ? oldLength - 2 : 0;
  if (lastEnd != kNone && lastEnd >= 1) from = std::min(from, lastEnd - 1);
  body.resize(CompactBlanks(body, from, oldLength));
}

OptimizeStatus OptimizeDocument(std::string& document, std::string_view documentName, OptimizeContext& context) {
  assert(document.find('\0') == std::string::npos && "a document's zero bytes are dropped when it is read");
  const ProgressReporter progress(context.progress, document.size());
  progress.Show(1);
  const std::size_t bodyAt = FindBodyStart(document);
  if (bodyAt == kNone) return OptimizeStatus::NoBodyStartTag;
  const std::string_view text = document;
  const std::string_view fromBody = text.substr(bodyAt);
  const RebuiltHead head = RebuildHead(text.substr(0, bodyAt), context.mode, text.starts_with(kUtf8ByteOrderMark));
  progress.ShowRemaining(fromBody.size());
  PassContext pass;
  pass.mode = context.mode;
  pass.defaults = head.defaults;
  pass.documentName = std::string(documentName);
  pass.pictures = &context.pictures;
  pass.utf8 = head.utf8;
  TagMemo memo;
  pass.memo = &memo;
  std::string_view remainder;
  const std::string bodyStart = NewBodyStartTag(fromBody, remainder, pass);
  // The body output is built behind the new head, which its own rules never look back into. It is reserved
  // at the document's size, which it seldom reaches: the pages it never writes are never touched, and it is
  // never copied into a larger block while the document is still held.
  std::string body;
  body.reserve(head.text.size() + bodyStart.size() + document.size());
  body.append(head.text).append(bodyStart);
  WalkBody(remainder, head.utf8, progress, pass, context.counters, body);
  // The document is read to its end: its room goes back before the fills may move the body into a larger
  // block, so that the run never holds the document and two bodies at once.
  std::string().swap(document);
  FillEmptyCells(body, pass.keptTagTally, head.text.size());
  context.counters.keptTagTally += pass.keptTagTally;
  document = std::move(body);
  return OptimizeStatus::Optimized;
}

}  // namespace velldoc
