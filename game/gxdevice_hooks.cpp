// Stand-ins for the display, panel and computer-pilot routines that the
// device and firing code call. They are weak, so the modules that own these
// routines replace them by defining them; until then they do nothing.
#include "game/gxdevice.h"

namespace gx {

__attribute__((weak)) void EraseVessel(Integer) {}
__attribute__((weak)) void EraseDevice(Integer) {}
__attribute__((weak)) void UpdateWeapon(Integer, Integer) {}
__attribute__((weak)) void SensorScan(Integer) {}
__attribute__((weak)) void TurretFullAuto(Integer, Integer) {}

}  // namespace gx
