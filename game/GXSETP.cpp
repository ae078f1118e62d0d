#include "game/GXSETP.h"

#include <cstdint>

#include "game/GXvar.h"

namespace gx {

void InitSetup() { VideoResolution = 2; }

void RefreshDesignations() {
  constexpr std::uint32_t kDefault = 0x00020100;  // colour 2, subgroup 1, number 0
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    std::uint32_t d = static_cast<std::uint32_t>(Vessel[i]->Designation) & ~0xFFu;
    std::uint32_t colour = (d >> 16) & 0xFF, subgroup = (d >> 8) & 0xFF;
    // Designations from another machine's file may name colours and
    // subgroups that the tables do not have.
    if (d == 0 || colour == 0 || subgroup == 0 || (d >> 24) != 0 ||
        !MissionColors.InRange(colour) || !MissionSubGroups.InRange(subgroup))
      d = kDefault;
    Vessel[i]->Designation = static_cast<Longint>(d);
  }
  for (int j = 1; j <= TrueVesselIndex; ++j) {
    if ((Vessel[j]->Designation & 0xFF) != 0) continue;
    const Longint d = Vessel[j]->Designation;
    const Byte side = Vessel[j]->Side;
    Longint n = 0;
    for (int k = 1; k <= TrueVesselIndex; ++k) {
      if (Vessel[k]->Designation == d && Vessel[k]->Side == side) {
        ++n;
        Vessel[k]->Designation = d + n;
      }
    }
  }
}

}  // namespace gx
