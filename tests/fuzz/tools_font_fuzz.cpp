// Font files of any content: the loader either takes a sound font or ends
// with "Error: can't load font!"; it never reads or writes out of bounds.
// A font it takes is printed, and what it saves loads again unchanged.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dosfile.h"
#include "platform/exitchain.h"
#include "platform/tconsole.h"
#include "tests/fuzz/tool_files.h"
#include "tools/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  toolfuzz::EnterScratchFolder();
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
