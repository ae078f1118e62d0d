// The switch of the checked builds and their one way out.
#include "game/gxcheck.h"

#include <cstdio>

#include "game/GXvar.h"
#include "platform/exitchain.h"

namespace gx {

#ifdef NDEBUG
bool CheckFastPaths = false;
#else
bool CheckFastPaths = true;
#endif

void FastPathFault(const std::string& why) {
  ErrText = "Fast path fault: " + why;
  // A unit test that halts here shows no exit text: say it on the error
  // output as well.
  std::fprintf(stderr, "Fast path fault: %s\n", why.c_str());
  platform::Halt(ErrGeneral);
}

}  // namespace gx
