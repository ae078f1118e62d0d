#include "tools/tools.h"

#include <cstring>
#include <new>
#include <string>

#include "platform/console.h"
#include "platform/crand.h"
#include "platform/dosfile.h"
#include "platform/exitchain.h"
#include "platform/tconsole.h"
#include "tools/tools_old.h"

namespace tools {

// ---------------------------------------------------------------- log ----

namespace {

// The formation randomizer and the fleet builder report only to the file.
bool g_earlyLog = false;

// DOS text: every line end is written as CR LF.
void AppendToLogFile(const char* message) {
  std::FILE* f = std::fopen(platform::ResolvePath("log").c_str(), "ab");
  if (!f) return;  // the message was shown; the file is left alone
  std::string out = "\r\n";
  for (const char* c = message; *c; ++c) {
    if (*c == '\n') out += '\r';
    out += *c;
  }
  std::fwrite(out.data(), 1, out.size(), f);
  std::fclose(f);
}

void WaitForKey() {
  platform::ConsoleFlushKeys();
  platform::ConsoleGetKey();
}

}  // namespace

void log(const char* message, char fatal_flag) {
  if (!message) message = "";
  if (!g_earlyLog) {
    platform::ConsoleWrite(message);
    platform::ConsoleWrite("\n");
    WaitForKey();
  }
  AppendToLogFile(message);
  if (fatal_flag == 1) {
    platform::ConsoleWrite("\nErr! Read log file\n");
    WaitForKey();
    platform::Halt(platform::kExitFailure);
  }
}

void fatal(const char* message) {
  log(message, 1);
  platform::Halt(platform::kExitFailure);  // not reached: a fatal report ends the program
}

void login(const char* message) { log(message, 0); }
void log_function(const char* message) { log(message, 0); }

namespace detail {
bool set_early_log(bool on) {
  bool was = g_earlyLog;
  g_earlyLog = on;
  return was;
}
}  // namespace detail

namespace early {
void use_early_library() { g_earlyLog = true; }
void log(const char* message, char fatal_flag) {
  bool was = detail::set_early_log(true);
  try {
    tools::log(message, fatal_flag);
  } catch (...) {
    detail::set_early_log(was);
    throw;
  }
  detail::set_early_log(was);
}
}  // namespace early

// ------------------------------------------------------------- string ----

namespace {

constexpr const char* kStringMemory = "Error: out of memory in string copy constructor\n";

// Characters for a text of n characters, with the NUL set; fatal when they
// cannot be had (a string longer than 32767 characters cannot be held).
char* Allocate(long long n) {
  if (n < 0 || n > 32767) fatal(kStringMemory);
  char* p = new (std::nothrow) char[static_cast<std::size_t>(n) + 1];
  if (!p) fatal(kStringMemory);
  p[n] = '\0';
  return p;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

string::string() : String(Allocate(0)), Length(0) {}

string::string(const char* s) {
  std::size_t n = s ? std::strlen(s) : 0;
  String = Allocate(static_cast<long long>(n));
  if (n) std::memcpy(String, s, n);
  Length = static_cast<Integer>(n);
}

string::string(const string& s) : String(Allocate(s.Length)), Length(s.Length) {
  std::memcpy(String, s.String, static_cast<std::size_t>(Length));
}

string::string(char c) : String(Allocate(1)), Length(1) { String[0] = c; }

string::~string() {
  if (!String) {
    log("Err:Null string\n", 1);
    return;
  }
  delete[] String;
}

void string::take(char* chars, int length) {
  delete[] String;
  String = chars;
  Length = static_cast<Integer>(length);
}

string& string::operator=(const string& s) {
  char* p = Allocate(s.Length);  // copied before the old text goes: self-assignment is safe
  std::memcpy(p, s.String, static_cast<std::size_t>(s.Length));
  take(p, s.Length);
  return *this;
}

int string::operator==(const string& s) const { return std::strcmp(String, s.String) == 0; }
int string::operator!=(const string& s) const { return std::strcmp(String, s.String) != 0; }

string string::operator+(const string& s) const {
  string r;
  char* p = Allocate(static_cast<long long>(Length) + s.Length);
  std::memcpy(p, String, static_cast<std::size_t>(Length));
  std::memcpy(p + Length, s.String, static_cast<std::size_t>(s.Length));
  r.take(p, Length + s.Length);
  return r;
}

char& string::operator[](int i) {
  if (i < 0 || i > Length) fatal("Err: Array index out of bounds for string");
  return String[i];
}

char string::operator[](int i) const {
  if (i < 0 || i > Length) fatal("Err: Array index out of bounds for string");
  return String[i];
}

void string::clip_left(int n) {
  if (n <= 0) return;  // a negative count lies outside the data: nothing cut
  int keep = n >= Length ? 0 : Length - n;
  char* p = Allocate(keep);
  std::memcpy(p, String + (Length - keep), static_cast<std::size_t>(keep));
  take(p, keep);
}

void string::clip_right(int n) {
  if (n <= 0) return;
  int keep = n >= Length ? 0 : Length - n;
  char* p = Allocate(keep);
  std::memcpy(p, String, static_cast<std::size_t>(keep));
  take(p, keep);
}

void string::upper_case() {
  for (int i = 0; i < Length; ++i) String[i] = Upper(String[i]);
}

void string::lower_case() {
  for (int i = 0; i < Length; ++i) String[i] = Lower(String[i]);
}

int string::read_file_line(std::FILE* f) {
  // The line is gathered into a buffer of its own and never longer than 200
  // characters; what follows the 200th character of a longer line is skipped
  // up to its line end. A CR before the LF is dropped as DOS text mode did,
  // and a Ctrl-Z ends the file.
  char buf[kMaxLine];
  int n = 0;
  for (;;) {
    int c = std::fgetc(f);
    if (c == EOF) break;
    if (c == 0x1A) {
      // Everything after a Ctrl-Z is past the end: read on to set the
      // end-of-file indicator the callers test.
      while (std::fgetc(f) != EOF) {
      }
      break;
    }
    if (c == '\n') break;
    if (n < kMaxLine) buf[n++] = static_cast<char>(c);
  }
  if (n > 0 && buf[n - 1] == '\r') --n;
  char* p = Allocate(n);
  std::memcpy(p, buf, static_cast<std::size_t>(n));
  take(p, n);
  return 1;
}

int string::read_file_line(platform::TextReader& f) {
  std::string line;
  if (!f.ReadLine(line)) line.clear();
  if (line.size() > static_cast<std::size_t>(kMaxLine)) line.resize(kMaxLine);
  char* p = Allocate(static_cast<long long>(line.size()));
  std::memcpy(p, line.data(), line.size());
  take(p, static_cast<int>(line.size()));
  return 1;
}

namespace detail {

// get_number of both forms: with minus_sign a "-" as the very first
// character is taken as the number's sign.
string split_number(string& s, bool minus_sign) {
  const char* c = s.c_str();
  int i = 0;
  bool negative = false;
  if (minus_sign && c[0] == '-') {
    negative = true;
    i = 1;
  }
  while (c[i] == ' ') ++i;
  int first = i;
  while (IsDigit(c[i])) ++i;
  if (i == first) return string("NAN");
  std::string digits = negative ? "-" : "";
  digits.append(c + first, c + i);
  string result(digits.c_str());
  s.clip_left(i);
  return result;
}

int match(const string table[], const string& word, bool any_case) {
  string w = word;
  if (any_case) w.upper_case();
  for (int i = 0; table[i].length() != 0; ++i) {
    string e = table[i];
    if (any_case) e.upper_case();
    if (e == w) return i + 1;
  }
  return 0;
}

}  // namespace detail

string string::get_number() { return detail::split_number(*this, true); }

string string::get_word(char delimiter) {
  int n = 0;
  while (n < Length && String[n] != delimiter) ++n;
  char* w = Allocate(n);
  std::memcpy(w, String, static_cast<std::size_t>(n));
  string word;
  word.take(w, n);
  int skip = n;
  while (skip < Length && String[skip] == delimiter) ++skip;
  clip_left(skip);
  return word;
}

int string_match(const string table[], const string& word) { return detail::match(table, word, true); }

// --------------------------------------------------------------- text ----

text::text(std::FILE* f) : Current_line(0), Flag(0) {
  do {
    auto* line = new string;
    line->read_file_line(f);
    append(line);
  } while (!std::feof(f));
}

string text::current_copy() const {
  const string* s = item();
  return s ? *s : string();
}

string text::back(int n) {
  rewind();
  if (Current_line < n) {
    Current_line = 0;
  } else {
    Current_line = Wrap16(Current_line - n);
    for (int i = 0; i < Current_line; ++i) next();
  }
  return current_copy();
}

string text::forward(int n) {
  for (int i = 0; i < n && Current && !at_end(); ++i) {
    next();
    Current_line = Wrap16(Current_line + 1);
  }
  return current_copy();
}

// ------------------------------------------------------------ formulas ----

namespace detail {

namespace {

// The value of a digit string as a 16-bit int, wrapping as a 16-bit sum does.
Integer NumberValue(const string& digits) {
  const char* c = digits.c_str();
  bool negative = *c == '-';
  if (negative) ++c;
  unsigned v = 0;
  for (; *c; ++c) v = (v * 10u + static_cast<unsigned>(*c - '0')) & 0xFFFFu;
  return Wrap16(negative ? -static_cast<long long>(v) : static_cast<long long>(v));
}

bool IsDie(char c) { return c == 'd' || c == 'D'; }

class Evaluator {
 public:
  Evaluator(string formula, bool minus_sign) : s_(formula), minus_(minus_sign) {}

  Integer Run() {
    // The first item: a die "dM", a number, or a dice term "NdM".
    if (IsDie(s_[0])) {
      s_.clip_left(1);
      acc_ = Roll(1, Number());
    } else {
      Integer n = Number();
      if (IsDie(s_[0])) {
        s_.clip_left(1);
        acc_ = Roll(n, Number());
      } else {
        acc_ = n;
      }
    }
    for (;;) {
      SkipBlanks();
      if (s_.length() == 0) return acc_;
      char op = s_[0];
      s_.clip_left(1);
      if (IsDie(op) && lastWasNumber_) {
        // A blank split "N dM" after an operator: the number read last was
        // the dice count. Its effect is taken back and the dice are applied.
        Integer count = lastNumber_;
        acc_ = before_;
        before_ = acc_;
        Apply(op_, Roll(count, Number()));
        lastWasNumber_ = false;
        continue;
      }
      op_ = op;
      before_ = acc_;
      lastWasNumber_ = false;
      if (IsDie(s_[0])) {
        s_.clip_left(1);
        Apply(op_, Roll(1, Number()));
        continue;
      }
      Integer n = Number();
      if (IsDie(s_[0])) {
        s_.clip_left(1);
        Apply(op_, Roll(n, Number()));
        continue;
      }
      Apply(op_, n);
      lastNumber_ = n;
      lastWasNumber_ = true;
    }
  }

 private:
  void SkipBlanks() {
    int i = 0;
    while (s_[i] == ' ') ++i;
    s_.clip_left(i);
  }

  Integer Number() {
    string digits = split_number(s_, minus_);
    if (digits == "NAN") fatal_log("Error: NAN\n");
    return NumberValue(digits);
  }

  // N dice, each rand() x M / 32768 (0 to M - 1); one draw per die in order.
  static Integer Roll(Integer count, Integer sides) {
    Integer sum = 0;
    for (int i = 0; i < count; ++i) {
      int die = platform::CRandN(sides);
      sum = Wrap16(sum + die);
    }
    return sum;
  }

  void Apply(char op, Integer v) {
    switch (op) {
      case '+': acc_ = Wrap16(acc_ + v); break;
      case '-': acc_ = Wrap16(acc_ - v); break;
      case '*': acc_ = Wrap16(static_cast<long long>(acc_) * v); break;
      case '/':
        if (v == 0) fatal_log("Error: division by zero in formula\n");
        acc_ = Wrap16(static_cast<long long>(acc_) / v);  // truncates toward zero
        break;
      default: break;  // any other operator reads its number and ignores it
    }
  }

  void fatal_log(const char* message) {
    log(message, 1);
    platform::Halt(platform::kExitFailure);
  }

  string s_;
  bool minus_;
  Integer acc_ = 0;
  Integer before_ = 0;      // the accumulator before the operator in force
  Integer lastNumber_ = 0;  // the plain number read after it
  bool lastWasNumber_ = false;
  char op_ = 0;             // no operator before the first item
};

}  // namespace

Integer evaluate(string formula, bool minus_sign) { return Evaluator(formula, minus_sign).Run(); }

}  // namespace detail

Integer calculate(string formula) { return detail::evaluate(formula, true); }

// ------------------------------------------------------------ sayings ----

string proverb() {
  int r = platform::CRand();
  int index = static_cast<int>(static_cast<Longint>(r) * kSayings / 32768);
  return string(saying(index));
}

}  // namespace tools
