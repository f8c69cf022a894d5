// The new head.
#include "head_rebuild.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "markup_primitives.hpp"
#include "text_search.hpp"

namespace velldoc {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool EndsCharsetValue(char c) {
  return c == '"' || c == '\'' || c == ';' || c == '>' || c == '<' || static_cast<unsigned char>(c) <= ' ';
}

// The body of the first rule whose selectors include "p.MsoNormal": what lies between the "{" and "}" that
// follow it.
std::string_view NormalRuleBody(std::string_view oldHead, std::size_t normalAt) {
  std::string_view rule = oldHead.substr(normalAt);
  const std::size_t open = FindByte(rule, '{');
  if (open != kNone) rule.remove_prefix(open + 1);
  const std::size_t close = FindByte(rule, '}');
  if (close != kNone) rule = rule.substr(0, close);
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

// The declarations of the old head's rules for the headings h1 to h6: for each, the text between the "{"
// and the "}" of the first "h1" (and so on) at the start of a line that only blanks, tabs and line breaks
// part from its "{". Word writes "h1\r\n\t{mso-style-next:Normal;\r\n\tfont-size:16.0pt;...}". Nothing for
// a heading without one, or whose rule has no "}". One search of the head finds all six.
using HeadingRuleBodies = std::array<std::optional<std::string_view>, 6>;
HeadingRuleBodies FindHeadingRuleBodies(std::string_view oldHead) {
  HeadingRuleBodies bodies;
  std::array<bool, 6> decided{};
  for (std::size_t at = FindPattern(oldHead, "\nh"); at != kNone; at = FindPattern(oldHead, "\nh", at + 1)) {
    if (at + 2 >= oldHead.size() || oldHead[at + 2] < '1' || oldHead[at + 2] > '6') continue;
    const auto level = static_cast<std::size_t>(oldHead[at + 2] - '1');
    if (decided[level]) continue;
    std::size_t open = at + 3;
    while (open < oldHead.size() && (oldHead[open] == ' ' || oldHead[open] == '\t' || oldHead[open] == '\r' ||
                                     oldHead[open] == '\n')) {
      ++open;
    }
    if (open >= oldHead.size() || oldHead[open] != '{') continue;
    decided[level] = true;
    const std::size_t close = FindByte(oldHead, '}', open);
    if (close != kNone) bodies[level] = oldHead.substr(open + 1, close - open - 1);
  }
  return bodies;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The value of the first declaration of property in declarations, which begin after a ";" (the rule's "{"
// counts as one) and blanks, so that "mso-bidi-font-size" is no "font-size"; empty when it is not set.
std::string_view DeclaredValue(std::string_view declarations, std::string_view property) {
  for (std::size_t at = declarations.find(property); at != kNone; at = declarations.find(property, at + 1)) {
    std::size_t before = at;
    while (before > 0 && declarations[before - 1] == ' ') --before;
    const bool begins = before == 0 || declarations[before - 1] == ';';
    const std::size_t colon = at + property.size();
    if (!begins || colon >= declarations.size() || declarations[colon] != ':') continue;
    const std::size_t end = std::min(declarations.find(';', colon), declarations.size());
    return TrimBlanks(declarations.substr(colon + 1, end - colon - 1));
  }
  return {};
}

// "h1 {font-size:16.0pt;font-family:\"Calibri Light\",sans-serif;color:#2F5496}": what a heading's rule sets of
// the properties a browser shows, so that headings keep Word's look instead of the browser's default one.
// Empty when the heading has no rule (body is nothing), or the rule sets none of them.
std::string HeadingRuleLine(const std::optional<std::string_view>& body, std::string_view heading) {
  if (!body) return {};
  std::string declarations;
  for (const char c : *body) {
    if (c != '\r' && c != '\n' && c != '\t') declarations.push_back(c);
  }
  std::string kept;
  for (std::string_view property : {"font-size", "font-family", "font-weight", "font-style", "color", "text-align",
                                    "text-transform"}) {
    const std::string_view value = DeclaredValue(declarations, property);
    if (value.empty()) continue;
    if (!kept.empty()) kept.push_back(';');
    kept.append(property).append(":").append(value);
  }
  if (kept.empty()) return {};
  return std::string(heading).append(" {").append(kept).append("}");
}

}  // namespace

std::string ChooseCharset(std::string_view oldHead, bool startsWithByteOrderMark) {
  if (startsWithByteOrderMark) return "utf-8";
  constexpr std::string_view kMarker = "charset=";
  const std::size_t at = FindLowered(oldHead, kMarker);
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

std::string DeclaredCharset(std::string_view document) {
  std::size_t body = FindPattern(document, "<body");
  if (body == kNone) body = FindPattern(document, "<BODY");
  const std::string_view head = document.substr(0, body);
  return ChooseCharset(head, document.starts_with(kUtf8ByteOrderMark));
}

bool DeclaresUtf8(std::string_view document) { return EqualsLowered(DeclaredCharset(document), "utf-8"); }

RebuiltHead RebuildHead(std::string_view oldHead, FormattingMode mode, bool startsWithByteOrderMark) {
  RebuiltHead head;
  const std::string charset = ChooseCharset(oldHead, startsWithByteOrderMark);
  head.utf8 = EqualsLowered(charset, "utf-8");
  std::string& text = head.text;
  text.append("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">").append(kLineEnd);
  text.append("<html>").append(kLineEnd).append("<head>").append(kLineEnd);
  text.append(ExtractElement(oldHead, "title")).append(kLineEnd);
  text.append(kCharsetLinePrefix).append(charset).append("\">");
  text.append(kLineEnd);
  const std::size_t normalAt = FindPattern(oldHead, "p.MsoNormal");
  if (normalAt == kNone) return head;
  const bool listItems = FindPattern(oldHead, "li.MsoNormal") != kNone;
  const std::string_view rule = NormalRuleBody(oldHead, normalAt);
  head.defaults = DefaultsFrom(rule);
  text.append("<STYLE TYPE=\"text/css\">").append(kLineEnd);
  text.append(ParagraphRuleLine(rule, head.defaults, listItems, mode)).append(kLineEnd);
  const HeadingRuleBodies headingRules = FindHeadingRuleBodies(oldHead);
  for (std::size_t level = 0; level < headingRules.size(); ++level) {
    const std::string heading = "h" + std::to_string(level + 1);
    const std::string line = HeadingRuleLine(headingRules[level], heading);
    if (!line.empty()) text.append(line).append(kLineEnd);
  }
  if (mode == FormattingMode::MaximumCorrespondence) text.append("td {vertical-align:top}").append(kLineEnd);
  text.append("</style>").append(kLineEnd).append("</head>").append(kLineEnd);
  return head;
}

}  // namespace velldoc
