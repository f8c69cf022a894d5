// The checks a document passes before it is optimized alone.
#pragma once

#include <string_view>

namespace velldoc {

// Whether "</html" or "</HTML" lies within the last 31 characters of a loaded text (no other letter case).
bool HasClosingHtmlTag(std::string_view text);

// Whether "Microsoft Word" occurs anywhere (exact case); a document without it is processed with a warning.
bool HasWordMarker(std::string_view text);

// Whether the text begins with a UTF-16 byte-order mark (FF FE or FE FF), which this program cannot read.
bool IsUtf16(std::string_view text);

}  // namespace velldoc
