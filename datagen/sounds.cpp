#include "datagen/datagen.h"
namespace datagen {
bool WriteSounds(const Options& opt, std::string& err) { return true; }
}
#include "datagen/datagen.h"
namespace datagen {
const std::vector<std::string>& SoundFiles() { static std::vector<std::string> v; return v; }
}
