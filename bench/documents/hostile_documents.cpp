// Hostile documents.
#include "hostile_documents.hpp"

#include "word_like_document.hpp"

namespace velldoc::bench {

namespace {

// Builds HTML inputs that each strain a parser in a different way, as pairs of a name and a text
// made in memory. Several kinds put a repeated unit between a fixed head and tail; the unclosed
// "<" and the long head are joined by hand, and the zero-byte kind starts from WordLikeDocument.
// The same size gives the same texts on each call.
constexpr std::string_view kHead =
    "<html><head><meta name=Generator content=\"Microsoft Word 10\"><title>Hostile</title>\r\n"
    "<style>p.MsoNormal {font-size:12.0pt;font-family:\"Times New Roman\";}</style></head>\r\n<body>\r\n";
constexpr std::string_view kTail = "</body>\r\n</html>\r\n";

// The result is a whole number of units, so it can run past size: "color:red;" for 25 bytes gives
// 30. The unit must not be empty, as the loop ends by growth alone.
std::string Repeat(std::string_view unit, std::size_t size) {
  std::string text;
  text.reserve(size + unit.size());
  while (text.size() < size) text.append(unit);
  return text;
}

std::string Wrapped(std::string_view body) { return std::string(kHead).append(body).append(kTail); }

std::string EveryByte(std::size_t size) {
  std::string text;
  text.reserve(size);
  // 131 is odd, so the product modulo 256 takes all 256 values before it repeats: 0, 131, 6, 137
  // and so on.
  for (std::size_t i = 0; text.size() < size; ++i) text.push_back(static_cast<char>(i * 131 % 256));
  return Wrapped(text);
}

std::string WithZeroBytes(std::size_t size) {
  std::string text = WordLikeDocument(size);
  // The start at 4096 lies beyond the generated head, so the zeros fall into the body, in tags and
  // text alike.
  for (std::size_t at = 4096; at < text.size(); at += 997) text[at] = '\0';
  return text;
}

}  // namespace

std::vector<HostileDocument> HostileDocuments(std::size_t size) {
  std::vector<HostileDocument> documents;
  documents.push_back({"paragraph_without_end", Wrapped("<p class=MsoNormal>" +
                                                        Repeat("words <b>bold</b> and <span lang=RU>more</span> ", size))});
  // The unit is 14 bytes long, so this makes exactly 200,000 start tags, whatever size is.
  documents.push_back({"nested_unclosed_spans", Wrapped("<p>" + Repeat("<span lang=RU>", 200000 * 14) + "text</p>")});
  // kTail is left off because its first ">" would close the last "<".
  documents.push_back({"less_than_without_close", std::string(kHead) + "<p>text</p>" + Repeat("x <", 300000)});
  documents.push_back({"blanks", Wrapped("<p>" + std::string(size, ' ') + "</p>")});
  documents.push_back({"one_table_cell", Wrapped("<table><tr><td>" + Repeat("<p class=MsoNormal>cell text</p>\r\n", size) +
                                                 "</td></tr></table>")});
  documents.push_back({"long_head", "<html><head><style>" + Repeat("p.x {font-size:1pt;}\r\n", size) +
                                        "</style></head><body><p>x</p></body></html>\r\n"});
  documents.push_back({"long_style_attribute", Wrapped("<p style='" + Repeat("color:red;", size) + "'>x</p>")});
  documents.push_back({"long_src_attribute", Wrapped("<p>a<img src=\"" + Repeat("a", size) + "\"></p>")});
  documents.push_back({"zero_bytes", WithZeroBytes(size)});
  documents.push_back({"every_byte", EveryByte(size)});
  return documents;
}

}  // namespace velldoc::bench
