// The line rule's check on 128 bytes at a time.
#pragma once

#include <cstddef>

namespace velldoc::detail {

// Whether data[0, size) holds a zero byte or a CR without an LF after it, within data[0, size - 1): each CR
// is checked against the byte after it, so the last byte is left to the caller. Checks whole blocks of 128
// places and returns how many it checked in checked; the caller checks the rest. Only where
// platform::HasAvx2(), and built only with VELLDOC_AVX2.
bool HasLineFaultWide(const char* data, std::size_t size, std::size_t& checked);

}  // namespace velldoc::detail
