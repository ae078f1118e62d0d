// Fuzz target of the picture unit showing a picture: any bytes as a PCX
// file are shown or end in the unit's error report, without a crash or a
// sanitizer report, and no file is left open either way.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/PCX.h"
#include "game/PCX_file.h"
#include "platform/exitchain.h"
#include "platform/graph.h"
#include "platform/video.h"

namespace {

std::string g_dir;

void RemoveDir() {
  ::unlink((g_dir + "/FUZZ.PCX").c_str());
  ::rmdir(g_dir.c_str());
}

bool Setup() {
  ::setenv("GX_HEADLESS", "1", 1);
  char tmpl[] = "/tmp/gxpcxfuzz-XXXXXX";
  if (!::mkdtemp(tmpl)) std::abort();
  g_dir = tmpl;
  if (::chdir(g_dir.c_str()) != 0) std::abort();
  std::atexit(RemoveDir);
  // The error report's lines would fill the fuzzer's log.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Setup();
  (void)ready;
  if (std::FILE* f = std::fopen("FUZZ.PCX", "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  // A report leaves the text screen: every picture starts in graphics.
  if (!platform::VideoInGraphics()) platform::bgi::InitGraph(platform::bgi::kMode640x480);
  try {
    gx::BGI_ShowPCX("FUZZ");
  } catch (const platform::HaltRequest& h) {
    if (h.code != 1100) std::abort();
  }
  if (gx::pcx::Unit.BlockFile) {
    std::fprintf(stderr, "picture unit: the file was left open\n");
    std::abort();
  }
  return 0;
}
