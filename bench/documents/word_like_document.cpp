// Generated Word-like documents.
#include "word_like_document.hpp"

#include <array>
#include <string_view>

namespace velldoc::bench {

namespace {

// Generates an HTML report of a requested size by writing a fixed head, then blocks of body markup
// in rotation, then a fixed tail. Nothing is random, so two calls with the same size give the same
// bytes, and results measured on them can be compared. The head opens the body and the Section1
// div that the tail closes, so the two must be changed together.
constexpr std::string_view kHead =
    "<html xmlns:v=\"urn:schemas-microsoft-com:vml\"\r\nxmlns:o=\"urn:schemas-microsoft-com:office:office\">\r\n\r\n"
    "<head>\r\n<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">\r\n"
    "<meta name=Generator content=\"Microsoft Word 10\">\r\n<title>Generated report</title>\r\n"
    "<!--[if gte mso 9]><xml>\r\n <o:DocumentProperties>\r\n  <o:Author>Bench</o:Author>\r\n"
    " </o:DocumentProperties>\r\n</xml><![endif]-->\r\n<style>\r\n<!--\r\n p.MsoNormal, li.MsoNormal, div.MsoNormal\r\n"
    "\t{mso-style-parent:\"\";\r\n\tmargin:0cm;\r\n\tfont-size:12.0pt;\r\n\tfont-family:\"Times New Roman\";}\r\n-->\r\n"
    "</style>\r\n</head>\r\n\r\n<body lang=RU style='tab-interval:35.4pt'>\r\n\r\n<div class=Section1>\r\n\r\n";

constexpr std::string_view kTail = "\r\n</div>\r\n\r\n</body>\r\n\r\n</html>\r\n";

// Each block is complete in itself and closes the elements it opens, so the loop may stop after
// any of them. Bytes above 0x7F are single characters of the windows-1251 charset that the head
// declares; they do not form valid UTF-8. A block added here changes every generated document long
// enough to reach it.
constexpr std::array<std::string_view, 6> kBlocks = {
    "<p class=MsoNormal style='text-align:justify;text-indent:35.4pt'><span style='font-size:14.0pt;\r\n"
    "mso-bidi-font-size:12.0pt'>\xCF\xF0\xE8\xEC\xE5\xF0 \xF2\xE5\xEA\xF1\xF2\xE0 Word with <b "
    "style='mso-bidi-font-weight:normal'>bold</b> and <i>italic</i> words,<span style='mso-spacerun:yes'>&nbsp; "
    "</span>a second sentence of ordinary length for a paragraph.<o:p></o:p></span></p>\r\n\r\n",
    "<p class=MsoNormal style='margin-left:36.0pt;text-indent:-18.0pt;mso-list:l0 level1 lfo1;\r\n"
    "tab-stops:list 36.0pt'><![if !supportLists]><span style='font-family:Symbol'>\xB7<span\r\n"
    "style='font:7.0pt \"Times New Roman\"'>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; </span></span><![endif]>"
    "List item with a <a href=\"http://example.com/Page.htm\">link</a><o:p></o:p></p>\r\n\r\n",
    "<p class=MsoNormal><o:p>&nbsp;</o:p></p>\r\n\r\n",
    "<table class=MsoTableGrid border=1 cellspacing=0 cellpadding=0 style='border-collapse:collapse;\r\n"
    " border:none'>\r\n <tr style='height:20.0pt'>\r\n  <td width=319 valign=top style='width:239.25pt;border:solid "
    "windowtext .5pt;\r\n  padding:0cm 5.4pt 0cm 5.4pt'>\r\n  <p class=MsoNormal>Cell text<o:p></o:p></p>\r\n  </td>\r\n"
    "  <td width=319 valign=top style='width:239.25pt'>\r\n  <p class=MsoNormal><o:p>&nbsp;</o:p></p>\r\n  </td>\r\n"
    " </tr>\r\n</table>\r\n\r\n",
    "<p class=MsoNormal><span lang=EN-US style='mso-ansi-language:EN-US'><!--[if gte vml 1]><v:shape id=\"_x0000_i1025\"\r\n"
    " type=\"#_x0000_t75\" style='width:100pt;height:50pt'>\r\n <v:imagedata src=\"report.files/image001.png\" "
    "o:title=\"\"/>\r\n</v:shape><![endif]--><![if !vml]><img width=133 height=67\r\n"
    "src=\"report.files/image002.jpg\" v:shapes=\"_x0000_i1025\"><![endif]></span></p>\r\n\r\n",
    "<h1><span style='font-size:16.0pt;font-family:Arial'>Heading of a section<o:p></o:p></span></h1>\r\n\r\n",
};

}  // namespace

// The result is at least size bytes and passes it by less than one block, except that a size
// smaller than head and tail together gives just those two: WordLikeDocument(0) has an empty
// section.
std::string WordLikeDocument(std::size_t size) {
  std::string document;
  // The 4096 spare bytes cover the last block's overshoot, and head and tail when size is tiny, so
  // the string does not grow again while it is filled.
  document.reserve(size + 4096);
  document.append(kHead);
  // The tail is counted before it is written, so that it helps to reach size instead of coming on
  // top of it.
  for (std::size_t block = 0; document.size() + kTail.size() < size; ++block) {
    // The remainder wraps the rotation: block 6 is kBlocks[0] again.
    document.append(kBlocks[block % kBlocks.size()]);
  }
  document.append(kTail);
  return document;
}

}  // namespace velldoc::bench
