// Stand-ins for the entry points of the chat, the network screens, the
// handshakes, the sound system and CD audio that the menus call, until
// those units provide them.
#pragma once

#include <string_view>

#include "game/gxtypes.h"

namespace gx {

void ChatEnterLine();
void NetworkSetup();
void UnlockGameHosts();
Boolean FileCopy(std::string_view source, std::string_view destination);
void ReInitMorvikUlvo(Boolean soundOn, Integer driver, Integer voices, Word port, Integer irq, Integer dma);
void CDinit();
extern Boolean CDaudioInitialized;
// The menus' keys come through the network's key reading.
void ConnectMenuKeys();

}  // namespace gx
