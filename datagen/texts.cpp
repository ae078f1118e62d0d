#include "datagen/datagen.h"
namespace datagen {
bool WriteTexts(const std::string& dir, std::string& err) { return true; }
}
