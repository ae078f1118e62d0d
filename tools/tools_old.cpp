#include "tools/tools_old.h"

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
