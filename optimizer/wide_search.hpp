// Searches on 32 places at a time, for the searches that run through a whole paragraph or a whole body.
#pragma once

#include <cstddef>

namespace velldoc::detail {

// Each tests whole blocks of 32 places while they fit below places, and leaves from where it stopped, for
// the search in byte_scan.hpp to search the last few places itself. data holds the bytes that places and
// the pattern need. Only where platform::HasAvx2(), and built only with VELLDOC_AVX2.

// The first place at or after from where "<", "/" and letter (lowercase, found in either case) begin, as
// FindEndTagStart finds it, or npos.
std::size_t FindEndTagStartWide(const char* data, std::size_t places, char letter, std::size_t& from);

// The first place at or after from where the pattern of length bytes (two or more) begins, as FindPattern
// finds it, or npos.
std::size_t FindPatternWide(const char* data, std::size_t places, const char* pattern, std::size_t length,
                            std::size_t& from);

// The first place at or after from where c stands before after or orAfter, as FindByteBeforeWhere finds
// it, or npos. data holds the byte after places.
std::size_t FindByteBeforeWide(const char* data, std::size_t places, char c, char after, char orAfter,
                               std::size_t& from);

// The first place at or after from where a blank begins a pair of blanks or stands between a ">" and a
// "<", as FindBlankStop finds it, or npos. from is at least 1, and data holds the byte after places.
std::size_t FindBlankStopWide(const char* data, std::size_t places, std::size_t& from);

// The search of a span's end tag, from from through the places below places (the text's size less 3): each
// "span" after a "<" adds 1 to depth, each after a "/" takes 1 off, any other changes nothing. The place
// after the "span" where depth becomes 0, or npos. from is at least 1, as the byte before it is read. Where
// places is 64 or more, the search goes through all of them.
std::size_t FindSpanCloseWide(const char* data, std::size_t places, int& depth, std::size_t& from);

}  // namespace velldoc::detail
