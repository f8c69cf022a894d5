// Rebuilds the style attribute of p and span start tags from the few properties a mode keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "optimizer_types.hpp"
#include "walk_text.hpp"

namespace velldoc {

// A lowercased p or span start tag (name "p" or "span") rebuilt from its style: font-size, font-family,
// text-align, color, margin-left and text-indent in that order, each only in the modes that keep it, and the
// four that the Normal style sets only where they differ from it. With nothing kept, a p start tag becomes
// "<p>" and a span start tag the empty text, and then the end tag that closes the span is removed from rest.
//   "<span style='font-size:14.0pt;mso-bidi-font-size:10.0pt'>" gives "<span style='font-size:14.0pt'>".
// The rebuilt tag is appended to out.
void AppendFilteredStyle(std::string_view tag, WalkText& rest, const ParagraphDefaults& defaults,
                         std::string_view name, FormattingMode mode, std::string& out);
// The rebuilt tag of AppendFilteredStyle where it keeps a property: appended to out, and true; else false,
// with nothing appended and nothing removed.
bool AppendKeptStyle(std::string_view tag, const ParagraphDefaults& defaults, std::string_view name,
                     FormattingMode mode, std::string& out);

// The rule of a span start tag, whose name is lowercased and whose rest is as the document has it: a hidden
// span's content is dropped from rest; else, unless keepsNone (a paragraph of document cleaning keeps no
// span), the tag as AppendFilteredStyle rebuilds it, the end tag that closes it removed from rest where it
// keeps no property. The tag lies just behind rest, which lowers it in place where it must be rebuilt; the
// rebuilt forms are remembered in the context's memo by the tag as written. Returns CountStartTagsOfTag of
// what it appended.
std::optional<std::int64_t> AppendSpanStartTag(std::string_view tag, WalkText& rest, PassContext& context,
                                               bool keepsNone, std::string& out);

void FilterStyle(std::string& tag, std::string& rest, const ParagraphDefaults& defaults, std::string_view name,
                 FormattingMode mode);

// How the first occurrence of a property name in a style compares.
enum class CssMatch {
  Absent,   // missing, or the tail of a longer name ("-" before it)
  Differs,  // present, and its declaration differs from the value compared
  Equals,
};

struct CssProperty {
  CssMatch match = CssMatch::Absent;
  // From the name to the next ";" (else the next single quote, else empty): a view into the style.
  std::string_view declaration;
};

// The first occurrence of propertyName in style, its declaration, and how that compares with compared.
//   ("a;color:red'", "color", " ") gives Differs, "color:red".
CssProperty MatchCssProperty(std::string_view style, std::string_view propertyName, std::string_view compared);

// Removes the span end tag that closes an already consumed span start tag, counting the nested spans in
// between; rest is unchanged when no such end tag follows.
void DropMatchingSpanClose(WalkText& rest);
void DropMatchingSpanClose(std::string& rest);

// Whether a lowercased span start tag hides its content ("display:none"), as Word's hidden text does.
bool IsHiddenSpan(std::string_view tag);

// Removes the content of an already consumed hidden span start tag from rest, through the end tag that
// closes it; rest is unchanged when no such end tag follows.
void DropHiddenSpanContent(WalkText& rest);

// The whole points of a declaration such as "margin-left:36.0pt" (36) or "text-indent:-18.0pt" (-18): the
// digits after the first ":" up to a "." or "p", negated when a "-" is among them; 0 without ":" or digits.
// A value beyond 32 bits saturates at 2147483647 points, with its sign.
std::int64_t ParsePoints(std::string_view declaration);

}  // namespace velldoc
