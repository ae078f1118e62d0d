// The log file and its fatal end, the sayings, the tools' random generator
// and the dice formulas.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/crand.h"
#include "tests/unit/tools_support.h"
#include "tools/tools.h"
#include "tools/tools_old.h"

namespace {

using toolstest::LogEntry;
using toolstest::ToolsTest;

class ToolsLog : public ToolsTest {};

TEST_F(ToolsLog, OneAndTwoFatalReports) {
  testing::internal::CaptureStdout();
  // A line feed in the message becomes CR LF in the file but stays bare on the screen, where one
  // more line feed follows the message.
  std::string afterOne = Fatal([] { tools::log("Error: NAN\n", 1); });
  std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(afterOne, "\r\nError: NAN\r\n");
  // Shown first, then the pointer to the file.
  EXPECT_EQ(shown, "Error: NAN\n\n\nErr! Read log file\n");

  std::string afterTwo = Fatal([] { tools::log("Out of memory for sprites!", 1); });
  EXPECT_EQ(afterTwo, "\r\nError: NAN\r\n\r\nOut of memory for sprites!");
}

// Each entry starts with its line break instead of ending with one, so nothing follows C. With 0
// as its second argument log returns and the test goes on.
TEST_F(ToolsLog, ReportsAreLinesAfterAnEmptyFirstLine) {
  tools::log("A", 0);
  tools::login("B");
  tools::log_function("C");
  EXPECT_EQ(dir_.Read("log"), "\r\nA\r\nB\r\nC");
}

TEST_F(ToolsLog, EarlyFormWritesOnlyToTheFile) {
  testing::internal::CaptureStdout();
  tools::early::log("quiet", 0);
  std::string afterFatal = Fatal([] { tools::early::log("Too many points for spacing requirements in grid.", 1); });
  std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(shown, "\nErr! Read log file\n");
  EXPECT_EQ(afterFatal, "\r\nquiet\r\nToo many points for spacing requirements in grid.");
}

TEST_F(ToolsLog, AnUnwritableLogStillEndsTheProgram) {
  ASSERT_TRUE(std::filesystem::create_directory("log"));  // a folder where the file would be
  int code = -1;
  try {
    tools::log("Error: can't load font!", 1);
  } catch (const platform::HaltRequest& h) {
    code = h.code;
  }
  EXPECT_EQ(code, 1);
}

TEST(ToolsRandom, ClassicGeneratorFromASeed) {
  platform::CSrand(1);
  // The usual C sample formula gives this value: 1 x 1103515245 + 12345 = 1103527590, which
  // divided by 65536 is 16838.
  EXPECT_EQ(platform::CRand(), 16838);
  EXPECT_EQ(platform::CRand(), 5758);
  EXPECT_EQ(platform::CRand(), 10113);
  platform::CSrand(12345);
  for (int i = 0; i < 2000; ++i) {
    int r = platform::CRandN(6);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 6);
  }
}

TEST(ToolsSayings, TablesOf70And60) {
  std::set<std::string> seen;
  for (int i = 0; i < tools::kSayings; ++i) {
    ASSERT_STRNE(tools::saying(i), "");
    seen.insert(tools::saying(i));
  }
  EXPECT_EQ(seen.size(), 70u);
  seen.clear();
  for (int i = 0; i < tools::early::kSayings; ++i) seen.insert(tools::early::saying(i));
  EXPECT_EQ(seen.size(), 60u);
  EXPECT_STREQ(tools::saying(70), "");
  // A draw r gives the saying r x n / 32768.
  for (unsigned seed : {1u, 7u, 99u}) {
    platform::CSrand(seed);
    int r = platform::CRand();
    // Seeding again makes proverb draw the same r that was just read. Seed 1 gives 16838, so the
    // expected indexes are 16838 x 70 / 32768 = 35 and, for the early table, 16838 x 60 / 32768 =
    // 30.
    platform::CSrand(seed);
    EXPECT_STREQ(tools::proverb().c_str(), tools::saying(r * 70 / 32768));
    platform::CSrand(seed);
    EXPECT_STREQ(tools::early::proverb().c_str(), tools::early::saying(r * 60 / 32768));
  }
  // The largest draw still lands on the last index, so no draw reaches 70, where saying gives an
  // empty text.
  EXPECT_EQ(32767 * 70 / 32768, 69);
}

// ---------------------------------------------------------- formulas ----

TEST(ToolsCalculate, PlainNumbersLeftToRightIn16Bits) {
  struct Case {
    const char* formula;
    int value;
  };
  // No operator binds tighter: 10-4*2 is (10-4)*2 = 12. Results wrap to 16 bits, so 300*300 is
  // 90000 - 65536 = 24464. The x ends the reading, so 2x3 is 2, and a minus after an operator is a
  // sign, so 2--3 is 5.
  const Case cases[] = {
      {"12", 12},       {"-4", -4},        {"2+3", 5},     {"10-4*2", 12},  {"7/2", 3},
      {"-7/2", -3},     {"2x3", 2},        {"  12  ", 12}, {"2 + 3 ", 5},   {"2--3", 5},
      {"300*300", 24464}, {"32767+1", -32768}, {"-32768/-1", -32768}, {"3 d6", 3},
      {"1+2*3-4/2", 2}, {"70000", 4464},
  };
  for (const auto& c : cases) EXPECT_EQ(tools::calculate(c.formula), c.value) << c.formula;
}

// The dice sum of count dice of the given sides, drawn from a seed.
int Dice(unsigned seed, int count, int sides) {
  // Seeds the shared generator itself, so a caller must seed again before calculate can see the
  // same draws. Each die shows 0 to sides - 1, so 3d6 lies between 0 and 15.
  platform::CSrand(seed);
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += platform::CRandN(sides);
  return sum;
}

TEST(ToolsCalculate, DiceShowZeroToSidesLessOne) {
  struct Case {
    const char* formula;
    int (*expected)(unsigned seed);
  };
  // A space before the d cuts the dice off a first number, as 3 d6 gives 3 above, but not after an
  // operator: 2+3 d6 still rolls three.
  const Case cases[] = {
      {"d1", [](unsigned) { return 0; }},
      {"5d1", [](unsigned) { return 0; }},
      {"2+d1", [](unsigned) { return 2; }},
      {"3d6", [](unsigned s) { return Dice(s, 3, 6); }},
      {"D6", [](unsigned s) { return Dice(s, 1, 6); }},
      {"2+3d6", [](unsigned s) { return 2 + Dice(s, 3, 6); }},
      {"2+3 d6", [](unsigned s) { return 2 + Dice(s, 3, 6); }},
      {"2+d6", [](unsigned s) { return 2 + Dice(s, 1, 6); }},
      // After "-", "*" and "/" the operator applies to the dice sum.
      {"10-2d4", [](unsigned s) { return 10 - Dice(s, 2, 4); }},
      {"2*3d6", [](unsigned s) { return 2 * Dice(s, 3, 6); }},
      {"100/1d3", [](unsigned s) { return 100 / Dice(s, 1, 3); }},
      {"2d6 * 3", [](unsigned s) { return Dice(s, 2, 6) * 3; }},
      {"5x2d6", [](unsigned) { return 5; }},
  };
  for (unsigned seed = 1; seed < 40; ++seed)
    for (const auto& c : cases) {
      if (std::string(c.formula) == "100/1d3" && Dice(seed, 1, 3) == 0) continue;  // would divide by 0
      int want = c.expected(seed);
      // Must come after c.expected, which may use up draws; otherwise calculate would roll from a
      // later place in the sequence.
      platform::CSrand(seed);
      EXPECT_EQ(tools::calculate(c.formula), want) << c.formula << " seed " << seed;
    }
  // "3d2": three dice of 0 or 1.
  for (unsigned seed = 1; seed < 200; ++seed) {
    platform::CSrand(seed);
    int v = tools::calculate("3d2");
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 3);
  }
}

TEST(ToolsCalculate, EarlyFormReadsNoMinusSign) {
  EXPECT_EQ(tools::early::calculate("10-4*2"), 12);
  EXPECT_EQ(tools::early::calculate(" 7/2"), 3);
  EXPECT_EQ(tools::early::calculate("2+3d1"), 2);
}

class ToolsCalculateFatal : public ToolsTest {};

TEST_F(ToolsCalculateFatal, FormulasWithoutANumberAreFatal) {
  // d6 alone counts as one die, but a space before it, or no number of sides after the d, is
  // fatal.
  const char* nan[] = {"", "+5", "2+", " d6", "2+ d6", "d", "3d", "abc"};
  for (const char* f : nan) {
    // Reports are appended, so the file must go before each formula for the log to hold exactly
    // one entry.
    std::remove("log");
    EXPECT_EQ(Fatal([&] { tools::calculate(f); }), LogEntry("Error: NAN\n")) << '"' << f << '"';
  }
  std::remove("log");
  // The early form reads no minus sign, and reports to the file only.
  testing::internal::CaptureStdout();
  EXPECT_EQ(Fatal([] { tools::early::calculate("2--3"); }), LogEntry("Error: NAN\n"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nErr! Read log file\n");
}

TEST_F(ToolsCalculateFatal, DivisionByZeroIsFatalNotACrash) {
  // A one-sided die can show nothing but 0, so 5/1d1 and 1/d1 divide by zero whatever the seed.
  const char* zero[] = {"7/0", "5/1d1", "1/d1", "-32768/0"};
  for (const char* f : zero) {
    std::remove("log");
    EXPECT_EQ(Fatal([&] { tools::calculate(f); }), LogEntry("Error: division by zero in formula\n")) << f;
  }
}

}  // namespace
