// Text for people keeps its words, and its width; a report keeps its secrets.

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "console/display/DisplayText.h"
#include "console/display/Table.h"
#include "console/display/Wrapping.h"
#include "console/report/redaction/Redaction.h"
#include "platform/Utf8.h"
#include "tests/properties/Drawn.h"

namespace kelvane::properties {
namespace {

using console::Charset;

// The widths of characters are the locale's.
[[maybe_unused]] const char* const kLocale = std::setlocale(LC_CTYPE, "C.UTF-8");

Charset drawnCharset() { return *rc::gen::element(Charset::ascii, Charset::utf8); }
std::size_t drawnColumns() { return *between<std::size_t>(20, 201); }

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

RC_GTEST_PROP(WrappingProperties, KeepsTheWordsAndTheWidth, ()) {
  const std::string text = *words();
  const std::size_t columns = drawnColumns();
  std::string all;
  for (const std::string& line : console::wrapped(text, columns)) {
    RC_ASSERT(console::columnsOf(line) <= columns);
    RC_ASSERT(!line.starts_with(' ') || text.starts_with(' '));
    all += line + "\n";
  }
  const std::vector<std::string> words = wordsOf(text);
  // A word that is longer than a line is cut.
  const bool areShort = std::all_of(words.begin(), words.end(),
                                    [columns](const auto& word) { return word.size() <= columns; });
  if (areShort) {
    RC_ASSERT(wordsOf(all) == words);
  }
}

RC_GTEST_PROP(WrappingProperties, CutsNoCharacter, ()) {
  const std::string text = console::displayText(*texts(), Charset::utf8);
  for (const std::string& line : console::wrapped(text, *between<std::size_t>(1, 40))) {
    RC_ASSERT(platform::isUtf8(line));
    RC_ASSERT(!line.empty());
  }
}

RC_GTEST_PROP(WrappingProperties, AShortenedNameKeepsItsEnds, ()) {
  const std::string name = *rc::gen::nonEmpty(words());
  const std::size_t columns = drawnColumns();
  const Charset charset = drawnCharset();
  const std::string shown = console::shortened(name, columns, charset);
  RC_ASSERT(console::columnsOf(shown) == std::min(columns, name.size()));
  RC_ASSERT(shown.front() == name.front());
  RC_ASSERT(shown.back() == name.back());
}

RC_GTEST_PROP(TableProperties, FitsTheScreen, ()) {
  console::Table table({{"Log id", true}, {"Command"}, {"Text"}});
  for (const auto& row : *rc::gen::container<std::vector<std::vector<std::string>>>(
           rc::gen::container<std::vector<std::string>>(3, texts()))) {
    table.addRow(row);
  }
  const std::size_t columns = drawnColumns();
  for (const std::string& line : table.lines(columns, drawnCharset())) {
    RC_ASSERT(console::columnsOf(line) <= columns);
    RC_ASSERT(platform::isUtf8(line));
  }
}

RC_GTEST_PROP(DisplayTextProperties, IsSafeAndStaysSo, ()) {
  const Charset charset = drawnCharset();
  const std::string shown = console::displayText(*bytes(), charset);
  RC_ASSERT(console::displayText(shown, charset) == shown);
  RC_ASSERT(shown.find_first_of("\n\r\t\x1B\x7F") == std::string::npos);
}

// --- redaction

bool isWordCharacter(char character) {
  return (static_cast<unsigned char>(character) & 0x80U) != 0 || character == '_' ||
         (character >= '0' && character <= '9') || (character >= 'a' && character <= 'z') ||
         (character >= 'A' && character <= 'Z');
}

bool hasWord(const std::string& text, const std::string& word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    const bool begins = at == 0 || !isWordCharacter(text[at - 1]);
    if (begins && (end == text.size() || !isWordCharacter(text[end]))) return true;
  }
  return false;
}

// Around the secret anything may stand.
std::string around(const std::string& secret) {
  return *texts() + *rc::gen::element<std::string>(" ", "/", ":", "\"", "=", "") + secret +
         *rc::gen::element<std::string>(" ", "/", ":", "\"", ".", "@", "") + *texts();
}

RC_GTEST_PROP(RedactionProperties, LeavesNoUserWhoIsKnown, ()) {
  const std::string user = *rc::gen::element<std::string>("ann", "anna", "j\xC3\xB6rg", "q7_x");
  console::Redaction redaction;
  redaction.addUser("ann");
  redaction.addUser(user);
  const std::string text = around(user) + around(user);
  RC_ASSERT(!hasWord(redaction.applied(text), user));
}

RC_GTEST_PROP(RedactionProperties, LeavesNoHomeThatWasLearnt, ()) {
  const std::string user = *rc::gen::element<std::string>("ann", "anna", "ann-old", "q7.x");
  const std::string home = *rc::gen::element<std::string>("/Users/", "/home/") + user;
  const std::string text = around(home + "/x") + around(user);
  console::Redaction redaction;
  redaction.learn("\"" + home + "/Shared\"");
  const std::string shown = redaction.applied(text);
  RC_ASSERT(shown.find(home + "/") == std::string::npos);
  RC_ASSERT(!hasWord(shown, user));
}

RC_GTEST_PROP(RedactionProperties, LeavesNoWwnInAnyForm, ()) {
  const std::string digits = *rc::gen::container<std::string>(
      16, rc::gen::elementOf(std::string("0123456789abcdefABCDEF")));
  std::string parted;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    parted += (i == 0 ? "" : ":") + digits.substr(i, 2);
  }
  console::Redaction redaction;
  const std::string text = around(digits) + " " + around(parted);
  redaction.addWwn(digits);  // as the record has it: digits may be glued to it
  const std::string shown = redaction.applied(text);
  RC_ASSERT(!hasWord(shown, digits));
  RC_ASSERT(!hasWord(shown, parted));
}

RC_GTEST_PROP(RedactionProperties, GivesTheSameTextTheSameStandIn, ()) {
  const std::string text = around("/Users/ann/x") + around("https://ann:s3cret@host/?token=abcd");
  console::Redaction redaction;
  redaction.learn(text);
  const std::string first = redaction.applied(text);
  RC_ASSERT(redaction.applied(text) == first);
}

}  // namespace
}  // namespace kelvane::properties
