// Font files of any content: the loader either takes a sound font or ends
// with "Error: can't load font!"; it never reads or writes out of bounds.
// A font it takes is printed, and what it saves loads again unchanged.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dosfile.h"
#include "platform/exitchain.h"
#include "platform/tconsole.h"
#include "tools/screen.h"

namespace {
// The library writes "log" and the font files into the current folder.
bool Setup() {
  char tmpl[] = "/tmp/gxfuzz-font-XXXXXX";
  if (!mkdtemp(tmpl) || chdir(tmpl) != 0) std::abort();
  static std::string folder = tmpl;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  platform::ConsoleSetScript("");  // every wait for a key ends at once
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = Setup();
  (void)ready;
  platform::WriteBinaryFile("in.fnt", data, size);
  tools::font f;
  tools::string in("in.fnt");
  try {
    f.load(in);
  } catch (const platform::HaltRequest&) {
    return 0;  // rejected with its message
  }
  tools::screen s(tools::point(64, 16), 0, 1);
  s.register_font(&f);
  std::string all;
  for (int c = 1; c < 128; ++c) all += static_cast<char>(c);
  s.printxy(tools::point(-3, 2), all.c_str());
  tools::string out("out.fnt");
  f.save(out);
  // What was saved loads again and saves to the same bytes.
  tools::font g;
  g.load(out);
  tools::string out2("out2.fnt");
  g.save(out2);
  if (platform::ReadBinaryFile("out.fnt") != platform::ReadBinaryFile("out2.fnt")) std::abort();
  return 0;
}
