#include "tools/tools_old.h"

#include <cstring>

#include "platform/crand.h"

namespace tools {
namespace detail {
string split_number(string& s, bool minus_sign);
int match(const string table[], const string& word, bool any_case);
Integer evaluate(string formula, bool minus_sign);
bool set_early_log(bool on);
}  // namespace detail

namespace early {

string get_number(string& s) { return detail::split_number(s, false); }

int string_match(const string table[], const string& word) { return detail::match(table, word, false); }

string proverb() {
  int r = platform::CRand();
  int index = static_cast<int>(static_cast<Longint>(r) * kSayings / 32768);
  return string(saying(index));
}

Integer calculate(string formula) {
  // Errors of the formula are reported the way these programs report them.
  bool was = detail::set_early_log(true);
  Integer r;
  try {
    r = detail::evaluate(formula, false);
  } catch (...) {
    detail::set_early_log(was);
    throw;
  }
  detail::set_early_log(was);
  return r;
}

}  // namespace early
}  // namespace tools

// ------------------------------------------- members of this library only ----

namespace tools {

std::ostream& operator<<(std::ostream& Out, const string& Source) {
  Out.write(Source.c_str(), Source.length());
  return Out;
}

std::ifstream& operator>>(std::ifstream& In, string& Destination) {
  char buffer[2000];
  buffer[0] = '\0';
  In.getline(buffer, 1999, '\n');
  // Files are DOS text: the CR before the line end is not part of the line.
  std::size_t n = std::strlen(buffer);
  if (n > 0 && buffer[n - 1] == '\r') buffer[n - 1] = '\0';
  Destination = string(buffer);
  return In;
}

fixed_point::fixed_point(const point& Point)
    : X(static_cast<Longint>(Point.x()) * 1024), Y(static_cast<Longint>(Point.y()) * 1024) {}

hexagon& hexagon::move(char& Direction, int Distance) {
  for (int step = 0; step < Distance; ++step) {
    const bool odd = (X & 1) != 0;
    int dx = 0, dy = 0;
    switch (Direction) {
      case 0: dy = -1; break;                         // north
      case 1: dx = 1; dy = odd ? 0 : -1; break;       // north-east
      case 2: dx = 1; dy = odd ? 1 : 0; break;        // south-east
      case 3: dy = 1; break;                          // south
      case 4: dx = -1; dy = odd ? 1 : 0; break;       // south-west
      case 5: dx = -1; dy = odd ? 0 : -1; break;      // north-west
      default: return *this;
    }
    X = Wrap16(X + dx);
    Y = Wrap16(Y + dy);
  }
  return *this;
}

void fast_mem_copy(char* Source, char* Destination, unsigned int Length) {
  unsigned int at = 0;
  for (unsigned int i = 0; i < Length / 4; ++i, at += 4) std::memcpy(Destination + at, Source + at, 4);
  if (Length & 2) {
    std::memcpy(Destination + at, Source + at, 2);
    at += 2;
  }
  if (Length & 1) Destination[at] = Source[at];
}

void fraction::simplify() {
  if (Whole == 0 && Numerator == 0) Denominator = 1;
  // Without a denominator there is nothing to reduce (and halving a zero
  // denominator would never end).
  if (Denominator == 0) return;
  const bool sign = Numerator < 0;
  if (sign) {
    Numerator = Wrap16(-Numerator);
    Whole = Wrap16(-Whole);
  }
  if (Numerator >= Denominator) {
    Whole = Wrap16(Whole + Numerator / Denominator);
    Numerator = Wrap16(Numerator % Denominator);
  }
  while (Numerator % 2 == 0 && Denominator % 2 == 0) {
    Numerator = Wrap16(Numerator / 2);
    Denominator = Wrap16(Denominator / 2);
  }
  for (int i = 3; i <= Denominator / 2; i += 2) {
    if (Numerator % i != 0 || Denominator % i != 0) continue;
    int multiplier = i;
    while (Numerator % (multiplier * i) == 0 && Denominator % (multiplier * i) == 0) multiplier *= i;
    Numerator = Wrap16(Numerator / multiplier);
    Denominator = Wrap16(Denominator / multiplier);
  }
  if (sign) {
    Numerator = Wrap16(-Numerator);
    Whole = Wrap16(-Whole);
  }
}

namespace {
long long Gcd(long long a, long long b) {
  while (b != 0) {
    long long t = a % b;
    a = b;
    b = t;
  }
  return a;
}
bool Fits16(long long v) { return v >= -32768 && v <= 32767; }
}  // namespace

char fraction::LCD(fraction& Second) {
  if (Denominator == Second.Denominator) return 1;
  if (Whole == 0 && Numerator == 0) Denominator = 1;
  if (Second.Whole == 0 && Second.Numerator == 0) Second.Denominator = 1;
  const long long d1 = Denominator, d2 = Second.Denominator;
  if (d1 == d2) return 1;
  if (d1 == 0 || d2 == 0) return 0;
  // The first multiple of both denominators counted up from the larger one
  // is their least common multiple. When only one is negative no such
  // multiple lies on the way and their product serves; two negative ones
  // share a positive multiple (zero, which both divide, is no denominator).
  long long d;
  if ((d1 < 0) != (d2 < 0)) {
    d = d1 * d2;
  } else {
    const long long a = d1 < 0 ? -d1 : d1, b = d2 < 0 ? -d2 : d2;
    d = a / Gcd(a, b) * b;
  }
  // All in 64 bits: a result that a 16-bit field cannot hold is refused
  // instead of wrapping into a different value.
  const long long n1 = Numerator * (d / d1), n2 = Second.Numerator * (d / d2);
  if (!Fits16(d) || !Fits16(n1) || !Fits16(n2)) return 0;
  Numerator = static_cast<Integer>(n1);
  Second.Numerator = static_cast<Integer>(n2);
  Denominator = static_cast<Integer>(d);
  Second.Denominator = static_cast<Integer>(d);
  return 1;
}

}  // namespace tools
