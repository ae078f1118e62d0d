// Fuzz target of the report viewer: any bytes as a report file are loaded,
// scrolled by the viewer's keys (taken from the input's first bytes) and
// drawn, without a crash or a sanitizer report.
#include <cstdint>
#include <cstdlib>

#include "game/GXdraw.h"
#include "game/gx_report.h"
#include "platform/graph.h"
#include "tests/support/scratch_folder.h"

namespace {

bool Setup() {
  gxtest::EnterScratchFolder("gxfuzz-reportview");
  platform::bgi::InitGraph(platform::bgi::kMode640x480);
  gx::SetFont(2, 4);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Setup();
  (void)ready;
  gxtest::WriteScratchFile("VICTORY.REP", data, size);
  gx::ReportView view;
  view.Load("VICTORY.REP");
  if (view.lines.size() > gx::ReportView::MaxLines) std::abort();
  // Up to eight scroll keys from the input's first bytes.
  static const char kKeys[] = {'2', '8', '4', '6'};
  for (std::size_t k = 0; k < size && k < 8; ++k) view.Key(kKeys[data[k] % 4]);
  if (view.firstLine < 1 || view.firstColumn < 1 || view.firstColumn > gx::ReportView::MaxColumn) std::abort();
  view.Draw();
  return 0;
}
