// Entry point of GXSTART.
#include <string>
#include <vector>

#include "gxstart/gxstart.h"
#include "platform/exitchain.h"

extern char** environ;

int main() {
  std::vector<std::string> environment;
  // environ ends with a null pointer; a null environ itself leaves the list empty.
  for (char** e = environ; e && *e; ++e) environment.emplace_back(*e);
  return platform::RunProgram([&] { gxstart::GxstartMain(environment); });
}
