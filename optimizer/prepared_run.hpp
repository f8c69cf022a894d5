// The piece preparation's copy loop on 32 bytes at a time.
#pragma once

#include <cstddef>

namespace velldoc::detail {

// Copies the bytes from read to write up to the first place where the preparation must look at a byte: a
// CR or an LF, third (the first byte of a no-break space), the "<" of "<!--" or the ":" of ": ". A CR LF that
// follows no ":" becomes its blank on the way (out is where write began: a CR LF at out follows nothing),
// and any other "<!" is copied as it is.
// Returns true at such a place; false, with read and write moved as far as they got, where fewer than 33
// bytes are left before end. Each block is stored whole at write before it is known how much of it stays.
// Only where platform::HasAvx2(), and built only with VELLDOC_AVX2.
bool CopyPreparedRunWide(char*& write, const char*& read, const char* end, char third, const char* out);

}  // namespace velldoc::detail
