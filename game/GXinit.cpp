#include "game/GXinit.h"

#include "game/GXvar.h"
#include "game/gxvessel.h"

namespace gx {

void GXinitInitialization() {
  VesselIndex = 0;
  OldVesselIndex = 0;
}

void InitializeGeneralRecords() {
  LoadRandomNames();
  for (auto*& v : Vessel) {
    if (v) ClearVesselRecord(*v);
    else v = new VesselRec{};
  }
  for (auto*& d : Device) {
    delete d;
    d = new DeviceRec{};
  }
  for (auto*& o : Objects) {
    delete o;
    o = new ObjectRec{};
  }
  for (auto*& m : Mission) {
    delete m;
    m = new MissionRec{};
  }
  for (auto*& s : StarPlane) {
    delete s;
    s = new StarPlaneType{};
  }
  for (auto*& f : Formation) {
    delete f;
    f = new FormationType{};
  }
  InitFormation();
  wm = 0;
  wmauto = true;
  RedAlert = 0;
  ConditionGreen = 0;
  ScreenVessel = 1;
}

// Loading steps that come with the image, sound and angle-table modules.
void InitializeSound() {}
void InitializeBitMappedImages() {}
void InitCalculations() {}
void InitFormation() {}

}  // namespace gx
