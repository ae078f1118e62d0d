#include "platform/vesa.h"

namespace platform {
namespace {
std::function<VesaInfo()> g_info;
std::function<int(int)> g_granularity;
}  // namespace

VesaInfo VesaControllerInfo() {
  if (g_info) return g_info();
  return VesaInfo{true, "Graxor 256-colour display"};
}

int VesaWindowGranularityKB(int mode) {
  if (g_granularity) return g_granularity(mode);
  return 64;
}

void SetVesaProvider(std::function<VesaInfo()> info, std::function<int(int)> granularity) {
  g_info = std::move(info);
  g_granularity = std::move(granularity);
}

}  // namespace platform
