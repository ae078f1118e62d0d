// Checked builds hold the fast paths of the logical step to their plain
// forms while a battle runs: the vessel index of the target searches is
// compared with the vessel records after every vessel's turn of the payload
// step, and every remembered free-slot answer with the walk from slot 1. A
// notice forgotten by new code then stops the first test that flies a
// battle, instead of making two machines fight different battles.
//
// The checks are on in builds without NDEBUG (the sanitizer build) and off
// in the release build, where tests may switch them on.
#pragma once

#include <string>

namespace gx {

extern bool CheckFastPaths;

// A fast path disagrees with its plain form: the reason goes to ErrText and
// the error output, and the program halts with ErrGeneral.
[[noreturn]] void FastPathFault(const std::string& why);

}  // namespace gx
