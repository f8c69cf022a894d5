// Builds the new, fixed head of an optimized document from the old head's title and Normal style.
#pragma once

#include <string>
#include <string_view>

#include "optimizer_types.hpp"

namespace velldoc {

struct RebuiltHead {
  std::string text;             // every line ended by CR LF
  ParagraphDefaults defaults;   // all empty when the old head has no "p.MsoNormal"
  bool utf8 = false;            // the META line names utf-8
};

// The charset that the META line names: utf-8 for a document that begins with the UTF-8 byte-order mark;
// else the value after the old head's first "charset=" (any letter case) and an opening quote, if any, up to
// a quote, ";", ">", "<", a blank or a control character, when it is not windows-1251; else windows-1251.
std::string ChooseCharset(std::string_view oldHead, bool startsWithByteOrderMark);

// DeclaredCharset (optimizer.hpp) is ChooseCharset on the text before the body start tag.

// DeclaresUtf8 (optimizer.hpp) asks whether that charset is utf-8.

// The DOCTYPE, html, head, title and META lines, then, when the old head has a "p.MsoNormal" rule, the
// STYLE block with one paragraph rule (the rule body as it is under MaximumCorrespondence, the four
// defaults under ApproximateCorrespondence, font size and family under DocumentCleaning), a line for each of
// h1 to h6 that the old head styles (its font, weight, style, colour, alignment and case, in every mode),
// and "</head>".
RebuiltHead RebuildHead(std::string_view oldHead, FormattingMode mode, bool startsWithByteOrderMark);

}  // namespace velldoc
