// Strings, keyword tables, points, boxes and texts of the tool library.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dosfile.h"
#include "tests/unit/tools_support.h"
#include "tools/tools.h"
#include "tools/tools_old.h"

namespace {

using toolstest::ToolsTest;
using tools::string;

// Checks the tool library's text and geometry types, mostly with tables of inputs and expected
// results. The splitting methods return the piece they take off and shorten the string they are
// called on, so the tests look at both the result and the rest. Line reading runs on real files
// through a fixture that holds one open file at a time, and a text gathers such lines and moves a
// current line through them. Where the early namespace has its own form of a function, both are
// tested, because their results differ.
struct SplitCase {
  const char* input;
  const char* result;
  const char* rest;
};

TEST(ToolsString, GetNumberSplitsOffALeadingInteger) {
  // Blanks before a number are skipped, but a minus counts only as the very first character: "
  // 42" works and " -5" does not. Blanks after the minus are dropped, so "- 5" gives "-5". On NAN
  // the string stays untouched, and leading zeros are kept since the result is text.
  const SplitCase cases[] = {
      {"12abc", "12", "abc"}, {"abc", "NAN", "abc"},  {"-7 x", "-7", " x"}, {"  42", "42", ""},
      {"", "NAN", ""},        {" -5", "NAN", " -5"},  {"- 5", "-5", ""},   {"+5", "NAN", "+5"},
      {"-", "NAN", "-"},      {"007d6", "007", "d6"}, {"3 4", "3", " 4"},
  };
  for (const auto& c : cases) {
    string s(c.input);
    string n = s.get_number();
    EXPECT_STREQ(n.c_str(), c.result) << c.input;
    EXPECT_STREQ(s.c_str(), c.rest) << c.input;
    EXPECT_EQ(s.length(), static_cast<int>(std::strlen(c.rest)));
  }
}

TEST(ToolsString, EarlyGetNumberKnowsNoMinusSign) {
  const SplitCase cases[] = {{"-7 x", "NAN", "-7 x"}, {"  42z", "42", "z"}, {"5", "5", ""}};
  for (const auto& c : cases) {
    string s(c.input);
    string n = tools::early::get_number(s);
    EXPECT_STREQ(n.c_str(), c.result) << c.input;
    EXPECT_STREQ(s.c_str(), c.rest) << c.input;
  }
}

TEST(ToolsString, GetWordSplitsAtTheFirstRunOfDelimiters) {
  struct Case {
    const char* input;
    char delimiter;
    const char* word;
    const char* rest;
  };
  // The whole first run of delimiters goes, and later runs stay as they are. A delimiter at the
  // start gives an empty word but is still removed, so repeated calls move on.
  const Case cases[] = {
      {"+Group_size 5", ' ', "+Group_size", "5"},
      {"a,,b", ',', "a", "b"},
      {",a", ',', "", "a"},
      {"word", ' ', "word", ""},
      {"", ' ', "", ""},
      {"a  b  c", ' ', "a", "b  c"},
      {"x,", ',', "x", ""},
  };
  for (const auto& c : cases) {
    string s(c.input);
    string w = s.get_word(c.delimiter);
    EXPECT_STREQ(w.c_str(), c.word) << c.input;
    EXPECT_STREQ(s.c_str(), c.rest) << c.input;
  }
}

TEST(ToolsString, StringMatchInBothForms) {
  // An empty string ends the table, and results count from 1, which leaves 0 for no match. "*EOL"
  // is in it twice and the first, 2, wins. Looking up "" must give 0, not the position of the end
  // mark.
  const string table[] = {"*EOF", "*EOL", "Units", "*EOL", ""};
  const string empty[] = {""};
  struct Case {
    const char* word;
    int any_case;  // the generator's form
    int exact;     // the randomizer's and fleet builder's form
  };
  const Case cases[] = {
      {"*eol", 2, 0}, {"*EOL", 2, 2}, {"*EOF", 1, 1}, {"units", 3, 0}, {"Units", 3, 3}, {"none", 0, 0}, {"", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tools::string_match(table, c.word), c.any_case) << c.word;
    EXPECT_EQ(tools::early::string_match(table, c.word), c.exact) << c.word;
  }
  EXPECT_EQ(tools::string_match(empty, "x"), 0);
  EXPECT_EQ(tools::early::string_match(empty, "x"), 0);
}

TEST(ToolsString, ClipAndCaseKeepTheTerminatingNul) {
  string s("Hello");
  s.clip_left(0);
  EXPECT_STREQ(s.c_str(), "Hello");
  s.clip_left(1);
  EXPECT_STREQ(s.c_str(), "ello");
  s.clip_right(2);
  EXPECT_STREQ(s.c_str(), "el");
  EXPECT_EQ(s[s.length()], '\0');
  string t("abc");
  t.clip_left(t.length());
  EXPECT_EQ(t.length(), 0);
  string u("abc");
  // More than the whole length is asked for; the cut stops at empty text.
  u.clip_right(u.length() + 5);
  EXPECT_STREQ(u.c_str(), "");

  string m("aZ\xe4!z");
  m.upper_case();
  EXPECT_STREQ(m.c_str(), "AZ\xe4!Z");  // bytes above 127 stay
  m.lower_case();
  EXPECT_STREQ(m.c_str(), "az\xe4!z");
}

TEST(ToolsString, CopiesAssignmentAndConcatenation) {
  string a("abc");
  string b = a;
  // Writes through the copy, so characters shared with a would change there too.
  b[0] = 'x';
  EXPECT_STREQ(a.c_str(), "abc");  // copies never share characters
  // Self-assignment must not release the text before it is copied.
  a = a;
  EXPECT_STREQ(a.c_str(), "abc");
  string c = a + string("de");
  EXPECT_EQ(c.length(), 5);
  EXPECT_STREQ(c.c_str(), "abcde");
  EXPECT_TRUE(a == string("abc"));
  EXPECT_TRUE(a != b);
  EXPECT_EQ(string('q').length(), 1);
  EXPECT_STREQ(string(static_cast<const char*>(nullptr)).c_str(), "");
}

class ToolsStringFatal : public ToolsTest {};

TEST_F(ToolsStringFatal, IndexOutsideTheTextIsFatal) {
  string s("ab");
  // The index equal to the length is allowed and reads the ending NUL; one further is fatal.
  EXPECT_EQ(s[2], '\0');
  const char* msg = "Err: Array index out of bounds for string";
  EXPECT_EQ(Fatal([&] { s[3]; }), toolstest::LogEntry(msg));
  std::remove("log");
  EXPECT_EQ(Fatal([&] { s[-1]; }), toolstest::LogEntry(msg));
}

class ToolsReadLine : public ToolsTest {
 protected:
  // Writes the content and opens it in binary mode, so that the carriage returns reach the reader
  // on any platform. A file still open from an earlier call is closed first, which makes its
  // pointer invalid.
  std::FILE* Open(const std::string& content) {
    if (f_) std::fclose(f_);
    dir_.Write("data.txt", content);
    f_ = std::fopen("data.txt", "rb");
    return f_;
  }
  void TearDown() override {
    if (f_) std::fclose(f_);
    ToolsTest::TearDown();
  }
  std::FILE* f_ = nullptr;
};

TEST_F(ToolsReadLine, DosLinesLastLineAndEndOfFile) {
  std::FILE* f = Open("first\r\nsecond\nlast");
  string s;
  const char* expected[] = {"first", "second", "last"};
  for (const char* e : expected) {
    s.read_file_line(f);
    EXPECT_STREQ(s.c_str(), e);
  }
  EXPECT_TRUE(std::feof(f));
  // Reading on at the end of the file is allowed and gives empty text, not the last line again.
  s.read_file_line(f);
  EXPECT_STREQ(s.c_str(), "");
}

TEST_F(ToolsReadLine, LongLinesAreCutAt200AndTheRestSkipped) {
  std::string longLine(450, 'x');
  // Marks the two sides of the limit: index 199 is the last character kept and index 200 the first
  // one dropped.
  longLine[199] = 'y';
  longLine[200] = 'z';
  std::FILE* f = Open(longLine + "\r\nnext\r\n");
  string s;
  s.read_file_line(f);
  EXPECT_EQ(s.length(), 200);
  EXPECT_EQ(s[199], 'y');
  EXPECT_EQ(s[200], '\0');
  // The other 250 characters of the long line must be gone by now, or this read would return more
  // of them.
  s.read_file_line(f);
  EXPECT_STREQ(s.c_str(), "next");
}

TEST_F(ToolsReadLine, CtrlZEndsTheFile) {
  std::FILE* f = Open("one\r\ntwo\x1a" "garbage\r\n");
  string s;
  s.read_file_line(f);
  s.read_file_line(f);
  EXPECT_STREQ(s.c_str(), "two");
  // The stream has to report its end here although more bytes follow the Ctrl-Z.
  EXPECT_TRUE(std::feof(f));
}

TEST_F(ToolsReadLine, TextHoldsEveryLineAndMovesItsCurrentLine) {
  {
    std::FILE* f = Open("a\nb\n");
    tools::text t(f);
    EXPECT_EQ(t.population(), 3);  // the last, empty line after the final line end
    EXPECT_EQ(t.flag(), 0);
  }
  {
    std::FILE* f = Open("");
    tools::text t(f);
    EXPECT_EQ(t.population(), 1);
  }
  std::FILE* f = Open("l0\nl1\nl2");
  tools::text t(f);
  EXPECT_STREQ(t.back(0).c_str(), "l0");
  EXPECT_STREQ(t.forward(100).c_str(), "l2");
  EXPECT_EQ(t.current_line(), 2);
  EXPECT_STREQ(t.back(5).c_str(), "l0");
  EXPECT_EQ(t.current_line(), 0);
  EXPECT_STREQ(t.forward(1).c_str(), "l1");
  EXPECT_STREQ(t.back(1).c_str(), "l0");
  tools::text empty;
  EXPECT_EQ(empty.flag(), 1);
  EXPECT_STREQ(empty.forward(3).c_str(), "");
  EXPECT_STREQ(empty.back(3).c_str(), "");
}

TEST_F(ToolsReadLine, TextReaderFormKeepsTwoHundredCharacters) {
  dir_.Write("r.txt", std::string(300, 'a') + "\r\nb\r\n");
  platform::TextReader r(tools::kMaxLine);
  ASSERT_EQ(r.Open("R.TXT"), 0);
  string s;
  s.read_file_line(r);
  EXPECT_EQ(s.length(), 200);
  s.read_file_line(r);
  EXPECT_STREQ(s.c_str(), "b");
  // Already true after the final line end, whereas a text read from a FILE counts one more, empty
  // line there.
  EXPECT_TRUE(r.Eof());
}

TEST(ToolsPoint, SixteenBitArithmetic) {
  using tools::point;
  EXPECT_EQ(point(3, 4) + point(1, -1), point(4, 3));
  EXPECT_EQ(point(3, 4) - point(5, 5), point(-2, -1));
  EXPECT_EQ(point(32767, 0) + point(1, 0), point(-32768, 0));  // wraps
  EXPECT_EQ(point(-7, 7) / 2, point(-3, 3));                    // toward zero
  // 300 * 200 is 60000, and 60000 - 65536 is -5536.
  EXPECT_EQ(point(300, 2) * 200, point(-5536, 400));
  point p(6, 8);
  point q = p * point(2, 3);  // also stores the product in p
  EXPECT_EQ(q, point(12, 24));
  EXPECT_EQ(p, point(12, 24));
  EXPECT_EQ(p / point(4, 5), point(3, 4));
  // The x of p becomes 0 where a plain integer division by zero would be undefined.
  p /= point(0, 1);  // a zero divisor lies outside the data; no crash
  EXPECT_EQ(p.x(), 0);
}

TEST(ToolsRectangle, LeftAndTopEdgesInsideRightAndBottomOutside) {
  // Corner and size: columns and rows 10 to 14 are inside, and 10 + 5 = 15 is the first one
  // outside.
  tools::rectangle r(tools::point(10, 10), tools::point(5, 5));
  EXPECT_TRUE(r.contains(tools::point(10, 10)));
  EXPECT_TRUE(r.contains(tools::point(14, 14)));
  EXPECT_FALSE(r.contains(tools::point(15, 10)));
  EXPECT_FALSE(r.contains(tools::point(10, 15)));
  EXPECT_FALSE(r.contains(tools::point(9, 12)));
}

}  // namespace
