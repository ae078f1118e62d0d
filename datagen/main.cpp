// gxdatagen: writes the game's data set into a folder.
//   gxdatagen --out DIR [--contact DIR] [--espeak PROGRAM] [--verbose]
#include <cstdio>
#include <cstring>
#include <string>

#include "datagen/datagen.h"

// Exit codes: 2 for a bad command line, 1 when the generation fails, 0 on success.
int main(int argc, char** argv) {
  datagen::Options opt;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the value and moves i past it, so that the loop does not read it
    // as an option; i is captured by reference for that. An option given last has no value and
    // fails.
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "gxdatagen: %s needs a value\n", a.c_str());
        return false;
      }
      dst = argv[++i];
      return true;
    };
    if (a == "--out") {
      if (!value(opt.outDir)) return 2;
    } else if (a == "--contact") {
      if (!value(opt.contactDir)) return 2;
    } else if (a == "--espeak") {
      if (!value(opt.espeak)) return 2;
    } else if (a == "--verbose") {
      opt.verbose = true;
    } else {
      std::fprintf(stderr, "gxdatagen: unknown argument %s\n", a.c_str());
      std::fprintf(stderr, "usage: gxdatagen --out DIR [--contact DIR] [--espeak PROGRAM] [--verbose]\n");
      return 2;
    }
  }
  // MakeDir accepts an empty name, so a missing --out has to be caught here.
  if (opt.outDir.empty()) {
    std::fprintf(stderr, "usage: gxdatagen --out DIR [--contact DIR] [--espeak PROGRAM] [--verbose]\n");
    return 2;
  }
  std::string err;
  if (!datagen::Generate(opt, err)) {
    std::fprintf(stderr, "gxdatagen: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
