// Documents made to hurt: what no Word writes, but what a user may still open. For robustness tests and the
// hostile-document benchmark.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velldoc::bench {

struct HostileDocument {
  std::string name;
  std::string text;
};

// The hostile documents, each about size bytes where its kind has a size: one paragraph without "</p>",
// 200,000 nested span start tags never closed, 100,000 "<" without ">", blanks, a body of one table cell, a
// long head, long attribute values, zero bytes, and every byte value.
std::vector<HostileDocument> HostileDocuments(std::size_t size);

}  // namespace velldoc::bench
