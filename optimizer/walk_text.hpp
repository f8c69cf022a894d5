// A text that a tag walk consumes from its front, with the deletions and put-backs that the passes make just
// ahead of the walk, all without moving the unread tail.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "byte_scan.hpp"

namespace velldoc {

// What a search for a span end tag that found none learned about the rest, for the searches after it: the
// "span" occurrences it passed, at their places in the text, with the running count of end tags less start
// tags after each, and the largest count from each on.
struct SpanScanMemo {
  struct Step {
    std::uint32_t position;  // from the start of the text; a text of 4 GiB or more is not remembered
    std::int32_t headroom;   // the largest count from this occurrence on, less the count before it
  };
  std::uint64_t version = ~std::uint64_t{0};
  std::vector<Step> steps;
};

class WalkText {
 public:
  explicit WalkText(std::string text);

  // Everything not yet consumed, up to the end of the window when one is open.
  std::string_view Rest() const { return std::string_view(buffer_).substr(pos_, End() - pos_); }

  // Opens a window: Rest() ends length characters on, so that a walk of one element sees that element
  // alone, in place; Widen closes it, and the rest goes on where the window's walk stopped. The searches
  // remembered before and inside the window are forgotten at both. FindParagraphEnd sees the whole text,
  // and is not for use while a window is open.
  void Narrow(std::size_t length) {
    limit_ = pos_ + std::min(length, buffer_.size() - pos_);
    Forget();
  }
  void Widen() {
    limit_ = std::string::npos;
    Forget();
  }
  // Writes text over Rest()[from, from + text.size()).
  void Overwrite(std::size_t from, std::string_view text) {
    text.copy(buffer_.data() + pos_ + from, text.size());
    Forget();
  }

  void Advance(std::size_t count) { pos_ = std::min(End(), pos_ + count); }
  // Consumes text where Rest() begins with it. The comparison is written out so that a short constant text
  // is compared without a call.
  void SkipAhead(std::string_view text) {
    if (End() - pos_ < text.size()) return;
    const char* at = buffer_.data() + pos_;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (at[i] != text[i]) return;
    }
    pos_ += text.size();
  }
  // Removes Rest()[from, to). The text before from moves up instead of the tail, so the cost is that of the
  // distance from the walk, not of the rest.
  void Erase(std::size_t from, std::size_t to);
  // Lowers A-Z in Rest()[from, from + length) in place and returns that text. Only for a tag that the walk
  // consumes next: the searches remembered here look at the unread text after it, which stays as it was.
  std::string_view LowerAhead(std::size_t from, std::size_t length) {
    const std::size_t begin = std::min(End(), pos_ + from);
    const std::size_t end = std::min(End(), begin + length);
    LowerInPlace(buffer_.data() + begin, end - begin);
    return std::string_view(buffer_).substr(begin, end - begin);
  }
  // Lowers A-Z in the length characters just consumed, in place: a tag that the walk has just read, whose
  // rule lowers it only where it must rebuild it.
  void LowerBehind(std::size_t length) {
    const std::size_t begin = pos_ - std::min(length, pos_);
    LowerInPlace(buffer_.data() + begin, pos_ - begin);
  }
  // Where Rest()[from] lies, for reading a tag ahead and lowering it in place, as LowerAhead does; and how
  // many bytes of the text follow Rest()'s start, a window's end and all, which may be read as one block.
  char* Ahead(std::size_t from) { return buffer_.data() + pos_ + from; }
  std::size_t BytesAhead() const { return buffer_.size() - pos_; }
  // Offset in Rest() of the first "</p>" that a search of the rest finds, or npos. Remembered between calls,
  // because a piece without any pays for the search only once.
  std::size_t FindParagraphEnd();
  // Whether the "</p>" that FindParagraphEnd found is the first "</p" or "</P" of the rest: no other end tag
  // whose name begins with p, in either case, stands before it. False when that is not known.
  bool ParagraphEndIsFirstEndTag() const { return paragraphEndKnown_ && endTagFirst_; }

  // Offset in Rest() just past the ">" that follows the first "</script" (in any letter case), or npos.
  // Remembered while the unread text stays as it is, so that many script tags without an end pay for one
  // search.
  std::size_t FindScriptEnd();

  // The text's room, for the next text to be written into; the walk is over.
  std::string Release() { return std::move(buffer_); }

  // Where Rest() begins in the text, and a count that changes whenever the unread text changes.
  std::size_t Offset() const { return pos_; }
  std::uint64_t Version() const { return version_; }
  SpanScanMemo& SpanMemo() { return spanMemo_; }

 private:
  std::size_t End() const { return std::min(limit_, buffer_.size()); }
  void Forget() {
    ++version_;
    paragraphEndKnown_ = false;
  }

  std::string buffer_;
  std::size_t limit_ = std::string::npos;  // where a window ends; npos when none is open
  std::size_t pos_ = 0;
  std::uint64_t version_ = 0;
  SpanScanMemo spanMemo_;
  std::uint64_t scriptEndVersion_ = ~std::uint64_t{0};
  std::size_t scriptEnd_ = std::string::npos;  // absolute, just past its ">"; npos when none follows
  bool paragraphEndKnown_ = false;
  std::size_t paragraphEnd_ = std::string::npos;  // absolute; npos when none follows pos_
  bool endTagFirst_ = false;
};

}  // namespace velldoc
