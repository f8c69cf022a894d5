// Generated documents shaped like what Word writes, of any size, for benchmarks and tests.
#pragma once

#include <cstddef>
#include <string>

namespace velldoc::bench {

// A Word 2000 style document of at least size bytes: the usual head with its MsoNormal style, then a body
// of paragraphs with spans and Office tags, list items with revealed comments, tables, pictures and empty
// paragraphs, in a fixed order, with CR LF line ends and the html end tag last.
std::string WordLikeDocument(std::size_t size);

}  // namespace velldoc::bench
