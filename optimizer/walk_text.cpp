// A text consumed by a tag walk.
#include "walk_text.hpp"

#include <algorithm>
#include <cstring>

#include "byte_scan.hpp"
#include "processor.hpp"
#include "text_search.hpp"

namespace velldoc {

namespace {
// Cuts text just ahead of the walk and answers two end tag searches. Found positions are kept
// absolute, so advancing the walk leaves them usable until it passes them, and are returned
// relative to pos_. Erase raises version_, which makes FindScriptEnd search again, but adjusts the
// paragraph result where it can.
constexpr std::string_view kParagraphEnd = "</p>";
}

WalkText::WalkText(std::string text) : buffer_(std::move(text)) {}

void WalkText::Erase(std::size_t from, std::size_t to) {
  const std::size_t a = pos_ + from;
  const std::size_t b = pos_ + std::min(to, End() - pos_);
  if (a >= b) return;
  ++version_;
  const std::size_t shift = b - a;
  // Erasing [2, 4) of "abXYcd" moves "ab" over "XY" and pos_ on by 2; "cd" stays put.
  std::memmove(buffer_.data() + pos_ + shift, buffer_.data() + pos_, a - pos_);
  pos_ += shift;
  endTagFirst_ = false;
  if (!paragraphEndKnown_) return;
  if (paragraphEnd_ != std::string::npos && paragraphEnd_ + kParagraphEnd.size() <= a) {
    paragraphEnd_ += shift;
    return;
  }
  // The cut reached into the remembered tag, so only a new search can tell.
  if (paragraphEnd_ != std::string::npos && paragraphEnd_ < b) {
    paragraphEndKnown_ = false;
    return;
  }
  // The join at b may have formed an earlier end tag.
  const std::size_t windowStart = std::max(pos_, b >= 3 ? b - 3 : 0);
  // A four-byte tag across the join starts between b - 3 and b - 1; pos_ bounds the window because
  // bytes before it are consumed.
  const std::size_t found = std::string_view(buffer_).substr(0, std::min(buffer_.size(), b + 3)).find(
      kParagraphEnd, windowStart);
  if (found != std::string::npos && found < b) paragraphEnd_ = found;
}

std::size_t WalkText::FindScriptEnd() {
  // scriptEnd_ lies past its ">", so a walk standing on it has consumed that tag.
  if (scriptEndVersion_ != version_ || (scriptEnd_ != std::string::npos && scriptEnd_ <= pos_)) {
    const std::string_view searchable = Rest();
    const std::size_t open = FindLowered(searchable, "</script");
    const std::size_t close = open == kNone ? kNone : FindByte(searchable, '>', open);
    scriptEnd_ = close == kNone ? std::string::npos : pos_ + close + 1;
    scriptEndVersion_ = version_;
  }
  return scriptEnd_ == std::string::npos ? std::string::npos : scriptEnd_ - pos_;
}

std::size_t WalkText::FindParagraphEnd() {
  if (!paragraphEndKnown_ || (paragraphEnd_ != std::string::npos && paragraphEnd_ < pos_)) {
    // The search for "</p" and "</P" finds the end, and on its way whether any other comes before it.
    endTagFirst_ = true;
    const bool wide = platform::HasAvx2();
    paragraphEnd_ = FindEndTagStart(buffer_, 'p', pos_, wide);
    // In "a</pre></p>" the search stops at 1, rejects "</pr", clears endTagFirst_ and ends at 7.
    while (paragraphEnd_ != std::string::npos && std::string_view(buffer_).substr(paragraphEnd_, 4) != kParagraphEnd) {
      endTagFirst_ = false;
      paragraphEnd_ = FindEndTagStart(buffer_, 'p', paragraphEnd_ + 1, wide);
    }
    paragraphEndKnown_ = true;
  }
  if (paragraphEnd_ == std::string::npos) return std::string::npos;
  return paragraphEnd_ - pos_;
}

}  // namespace velldoc

