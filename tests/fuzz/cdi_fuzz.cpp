// Any bytes as a disc's GX.CDI: the track list takes only the disc's name
// and its track keys, each within its width, and the settings table is
// never touched.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/gxCDRom.h"
#include "game/ini.h"
#include "platform/dosfile.h"
#include "tests/support/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gxtest::EnterScratchFolder("gxfuzz-cdi");
  if (platform::WriteBinaryFile("GX.CDI", data, size) != 0) std::abort();
  gx::IniInitialization();
  gx::SetIniString("Sound", "ON");
  gx::CDTracks = gx::CDTrackTable{};
  if (gx::LoadCDTrackList("GX.CDI") != 0) std::abort();
  if (gx::IniStrings->Index != 1 || gx::GetIniString("Sound") != "ON") std::abort();
  if (gx::CDTracks.CDNAME.view().size() > 80) std::abort();
  for (int n = 1; n <= gx::MaxCDTracks; ++n)
    if (gx::CDTracks.Track[n].view().size() > 80) std::abort();
  return 0;
}
