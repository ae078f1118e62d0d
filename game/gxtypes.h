// Scalar types, bounded arrays, short strings and the arithmetic rules that
// every module of the game shares. The game was written for a 16-bit machine:
// fields keep the widths they had there (Byte 8, Integer 16, Word 16,
// Longint 32 bits) and wrap the way those widths wrap. Every machine of a
// lock-step battle must reach identical results, so the rounding helpers
// here are the only way simulation code turns a Real into an integer.
#pragma once

#include <array>
#include <cassert>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace gx {

using Byte = std::uint8_t;
using ShortInt = std::int8_t;
using Integer = std::int16_t;
using Word = std::uint16_t;
using Longint = std::int32_t;
using Boolean = bool;  // one byte, only 0 or 1 stored
using Single = float;
// Extended precision (x87, 64-bit significand) for every Real computation.
using Real = long double;

static_assert(sizeof(Real) > sizeof(double), "Real must be the x87 80-bit long double");

// Round a value to the precision of the 6-byte Real: 40 significant bits
// (one hidden bit and 39 stored), exponent range of 8 bits, ties to even.
// The angle tables hold such values, so that every machine holds the same
// tables.
inline Real Real48(Real v) {
  if (v == 0 || !std::isfinite(v)) return v;
  int e = 0;
  Real m = std::frexp(v, &e);      // v = m * 2^e, 0.5 <= |m| < 1
  Real scaled = std::ldexp(m, 40); // 40 significant bits left of the point
  scaled = std::nearbyint(scaled); // default rounding: to nearest, ties even
  Real r = std::ldexp(scaled, e - 40);
  // The exponent byte holds 2^-128 .. 2^126 roughly; smaller values are 0.
  if (std::fabs(r) < std::ldexp(Real(1), -128)) return 0;
  return r;
}

// Round to nearest with halves to even, the way the x87 FIST instruction
// does it under the default control word. A value that does not fit in 32
// bits (or is not a number) gives the x87 "integer indefinite" 0x80000000,
// so the result is defined on every machine.
inline Longint Round(Real v) {
  if (!(v > -2147483648.5L && v < 2147483647.5L)) return INT32_MIN;
  // lrint rounds in the current mode (the default: halves to even) straight
  // into an integer, the one FIST instruction; nearbyint would save and
  // restore the floating-point environment and a cast would switch the
  // control word twice. This is the simulation's hottest call.
  long r = std::lrint(v);
  if (r > 2147483647L || r < -2147483648L) return INT32_MIN;
  return static_cast<Longint>(r);
}

// Drop the fraction (towards zero); out of range gives 0x80000000 as above.
inline Longint Trunc(Real v) {
  if (!(v > -2147483649.0L && v < 2147483648.0L)) return INT32_MIN;
  return static_cast<Longint>(v);
}

// Integer division truncating towards zero, remainder with the sign of the
// dividend; division by zero gives 0, so that a corrupt input can never
// crash a battle.
template <class A, class B>
constexpr auto Div(A a, B b) {
  using C = decltype(a / b);
  if (b == 0) return C(0);
  if constexpr (std::is_signed_v<C>) {
    if (b == B(-1)) return static_cast<C>(std::make_unsigned_t<C>(0) - static_cast<std::make_unsigned_t<C>>(a));  // wraps in the type's width
  }
  return a / b;
}
template <class A, class B>
constexpr auto Mod(A a, B b) {
  using C = decltype(a % b);
  if (b == 0) return C(0);
  if constexpr (std::is_signed_v<C>) {
    if (b == B(-1)) return C(0);
  }
  return a % b;
}

// Store into a narrower field: the value wraps in the field's width.
constexpr Integer ToInteger(long long v) { return static_cast<Integer>(static_cast<std::uint16_t>(v)); }
constexpr Word ToWord(long long v) { return static_cast<Word>(v); }
constexpr Byte ToByte(long long v) { return static_cast<Byte>(v); }
constexpr Longint ToLongint(long long v) { return static_cast<Longint>(static_cast<std::uint32_t>(v)); }

// The magnitude of a difference or sum of record fields, formed in 64 bits
// so that no field value overflows it.
constexpr long long Abs(long long v) { return v < 0 ? -v : v; }
// A sum stored into a 32-bit field: it wraps as the field does.
constexpr Longint Add(long long a, long long b) { return ToLongint(a + b); }

// An array with the bounds the data model gives (for example 1..30). Indices
// are checked in checked builds (tests, sanitizers), so that a slot rule that
// goes wrong shows up as a failure and not as a silent overwrite.
template <class T, int Lo, int Hi>
struct Arr {
  static_assert(Hi >= Lo);
  static constexpr int low = Lo;
  static constexpr int high = Hi;
  static constexpr int count = Hi - Lo + 1;
  std::array<T, count> a{};

  T& operator[](long long i) {
#ifdef GX_CHECKED
    if (i < Lo || i > Hi) BoundsFault(i);
#endif
    return a[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator[](long long i) const {
#ifdef GX_CHECKED
    if (i < Lo || i > Hi) BoundsFault(i);
#endif
    return a[static_cast<std::size_t>(i - Lo)];
  }
  static constexpr bool InRange(long long i) { return i >= Lo && i <= Hi; }
  T* begin() { return a.data(); }
  T* end() { return a.data() + count; }
  const T* begin() const { return a.data(); }
  const T* end() const { return a.data() + count; }
  void Fill(const T& v) { a.fill(v); }

 private:
  [[noreturn]] static void BoundsFault(long long i) {
    (void)i;
    assert(!"array index outside its bounds");
    __builtin_trap();
  }
};

// A length-prefixed text of at most N characters. Longer assignments are cut
// at N.
template <int N>
class PStr {
  static_assert(N >= 1 && N <= 255);

 public:
  PStr() = default;
  PStr(std::string_view s) { Assign(s); }  // NOLINT: implicit, as every text converts to it
  PStr(const char* s) { Assign(s ? std::string_view(s) : std::string_view()); }
  PStr(const std::string& s) { Assign(s); }
  template <int M>
  PStr(const PStr<M>& o) { Assign(o.view()); }

  PStr& operator=(std::string_view s) { Assign(s); return *this; }
  PStr& operator=(const char* s) { Assign(s ? std::string_view(s) : std::string_view()); return *this; }
  PStr& operator=(const std::string& s) { Assign(s); return *this; }
  template <int M>
  PStr& operator=(const PStr<M>& o) { Assign(o.view()); return *this; }

  void Assign(std::string_view s) {
    len_ = static_cast<Byte>(s.size() > N ? N : s.size());
    if (len_) std::memcpy(d_.data(), s.data(), len_);
  }
  std::string_view view() const { return std::string_view(d_.data(), len_); }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT
  int size() const { return len_; }
  int length() const { return len_; }
  bool empty() const { return len_ == 0; }
  static constexpr int capacity() { return N; }
  // 1-based character access; 0 past the end.
  char at1(int i) const { return (i >= 1 && i <= len_) ? d_[i - 1] : '\0'; }
  const char* data() const { return d_.data(); }

  friend bool operator==(const PStr& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const PStr& a, const PStr& b) { return a.view() == b.view(); }

 private:
  Byte len_ = 0;
  std::array<char, N> d_{};
};

}  // namespace gx
