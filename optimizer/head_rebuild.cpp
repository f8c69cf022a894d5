// The new head.
#include "head_rebuild.hpp"

#include "markup_primitives.hpp"
#include "text_primitives.hpp"
#include "text_search.hpp"

namespace velldoc {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool EndsCharsetValue(char c) {
  return c == '"' || c == '\'' || c == ';' || c == '>' || c == '<' || static_cast<unsigned char>(c) <= ' ';
}

// The body of the first rule whose selectors include "p.MsoNormal": what lies between the "{" and "}" that
// follow it.
std::string_view NormalRuleBody(std::string_view oldHead, Position normalAt) {
  std::string_view rule = TailFrom(oldHead, normalAt);
  const Position open = FindChar(rule, '{');
  if (open > 0) rule = TailFrom(rule, open + 1);
  const Position close = FindChar(rule, '}');
  if (close > 0) rule = TextBefore(rule, close);
  return rule;
}

ParagraphDefaults DefaultsFrom(std::string_view rule) {
  ParagraphDefaults defaults;
  defaults.fontSize = ExtractCssProperty(rule, "font-size");
  if (defaults.fontSize.empty()) defaults.fontSize = "font-size:12.0pt";
  defaults.fontFamily = ExtractCssProperty(rule, "font-family");
  if (defaults.fontFamily.empty()) defaults.fontFamily = "font-family:Arial";
  defaults.marginLeft = ExtractCssProperty(rule, "margin-left");
  defaults.textIndent = ExtractCssProperty(rule, "text-indent");
  return defaults;
}

std::string ParagraphRuleLine(std::string_view rule, const ParagraphDefaults& defaults, bool listItems,
                              FormattingMode mode) {
  std::string line = listItems ? "p,li {" : "p {";
  if (mode == FormattingMode::MaximumCorrespondence) {
    std::string compact(rule);
    ReplaceAll(compact, "\r\n", " ");
    ReplaceAll(compact, "  ", " ");
    ReplaceAll(compact, " \t", "");
    line.append(compact);
  } else {
    line.append(defaults.fontSize).append(";").append(defaults.fontFamily);
    if (mode == FormattingMode::ApproximateCorrespondence) {
      line.append(";").append(defaults.marginLeft).append(";").append(defaults.textIndent);
    }
  }
  return line.append("}");
}

}  // namespace

std::string ChooseCharset(std::string_view oldHead, bool startsWithByteOrderMark) {
  if (startsWithByteOrderMark) return "utf-8";
  const std::string lowered = LowerAscii(oldHead);
  constexpr std::string_view kMarker = "charset=";
  const std::size_t at = FindFrom(lowered, kMarker);
  if (at != kNone) {
    std::size_t start = at + kMarker.size();
    // <meta charset="utf-8">: an opening quote belongs to the attribute, not to the value.
    if (start < oldHead.size() && (oldHead[start] == '"' || oldHead[start] == '\'')) ++start;
    std::size_t end = start;
    while (end < oldHead.size() && !EndsCharsetValue(oldHead[end])) ++end;
    const std::string_view value = oldHead.substr(start, end - start);
    if (!value.empty() && !EqualsLowered(value, "windows-1251")) return std::string(value);
  }
  return "windows-1251";
}

bool DeclaresUtf8(std::string_view document) {
  Position body = FindText(document, "<body");
  if (body < 0) body = FindText(document, "<BODY");
  const std::string_view head = body > 0 ? TextBefore(document, body) : document;
  return EqualsLowered(ChooseCharset(head, document.starts_with(kUtf8ByteOrderMark)), "utf-8");
}

RebuiltHead RebuildHead(std::string_view oldHead, FormattingMode mode, bool startsWithByteOrderMark) {
  RebuiltHead head;
  const std::string charset = ChooseCharset(oldHead, startsWithByteOrderMark);
  head.utf8 = EqualsLowered(charset, "utf-8");
  std::string& text = head.text;
  text.append("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">").append(kLineEnd);
  text.append("<html>").append(kLineEnd).append("<head>").append(kLineEnd);
  text.append(ExtractElement(oldHead, "title")).append(kLineEnd);
  text.append("<META http-equiv=Content-Type content=\"text/html; charset=").append(charset).append("\">");
  text.append(kLineEnd);
  const Position normalAt = FindText(oldHead, "p.MsoNormal");
  if (normalAt < 0) return head;
  const bool listItems = FindText(oldHead, "li.MsoNormal") > 0;
  const std::string_view rule = NormalRuleBody(oldHead, normalAt);
  head.defaults = DefaultsFrom(rule);
  text.append("<STYLE TYPE=\"text/css\">").append(kLineEnd);
  text.append(ParagraphRuleLine(rule, head.defaults, listItems, mode)).append(kLineEnd);
  if (mode == FormattingMode::MaximumCorrespondence) text.append("td {vertical-align:top}").append(kLineEnd);
  text.append("</style>").append(kLineEnd).append("</head>").append(kLineEnd);
  return head;
}

}  // namespace velldoc
