// Reading all of standard input, the same on every system.
#include <cstdio>
#include <new>

#include "file_io.hpp"
#include "terminal.hpp"

namespace velldoc::platform {

// Collects standard input in blocks of 64 KiB; a failure returns ok false and a message, without
// the bytes read so far.
StandardInput ReadStandardInput() {
  StandardInput input;
  try {
    char buffer[1 << 16];
    for (;;) {
      const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
      input.bytes.append(buffer, got);
      // Exactly kLargestFile bytes still pass.
      if (input.bytes.size() > kLargestFile) {
        return {false, {}, "cannot read standard input: it is larger than 2 GiB, the most that Velldoc reads"};
      }
      // A short block means the end or a read error; ferror tells them apart below.
      if (got < sizeof buffer) break;
    }
  } catch (const std::bad_alloc&) {
    return {false, {}, "cannot read standard input: there is not enough memory for it"};
  }
  if (std::ferror(stdin)) return {false, {}, "cannot read standard input"};
  return input;
}

}  // namespace velldoc::platform
