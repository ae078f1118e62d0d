#include "game/gx_standins.h"

#include "game/gxnet.h"
#include "platform/dosfile.h"
#include "platform/keyboard.h"

namespace gx {

Boolean CDaudioInitialized = false;

void ChatEnterLine() {}
void NetworkSetup() {}
void UnlockGameHosts() {
  for (int i = GXFPPhosts(); i >= 1; --i) GXFPPunlockgamehost(GXFPPhostname(static_cast<Integer>(i)));
}
Boolean FileCopy(std::string_view source, std::string_view destination) {
  return platform::CopyFileKeepDate(source, destination) == 0;
}
void ReInitMorvikUlvo(Boolean, Integer, Integer, Word, Integer, Integer) {}
void CDinit() {}
void ConnectMenuKeys() {
  NetHook.keyPressed = [] { return platform::KeyPressed() || !platform::KeyInputCanArrive(); };
  NetHook.readKey = [] { return static_cast<char>(platform::ReadKey()); };
}

}  // namespace gx
