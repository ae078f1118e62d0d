// The file names of the game's sounds in their order: sound k (1..74) is
// file SoundFileList[k - 1]. The game loads them at start-up and the data
// set generator writes them, so both take the names from here.
#pragma once

namespace gx {

constexpr int GameSounds = 74;

inline constexpr const char* SoundFileList[GameSounds] = {
    "MACHGN3.VOC",  "WHOOSH4.VOC",  "RICHOCHE.VOC", "MILIFRT3.VOC", "BLUEANGL.VOC", "M1RIFLE.VOC",
    "CLICK.VOC",    "GLAUNCH.VOC",  "DBARREL.VOC",  "IMPL.VOC",     "CANNON.VOC",   "PHOTON2.VOC",
    "LRASLT.VOC",   "TANKGUN.VOC",  "FTRALARM.VOC", "WARP2.VOC",    "WARP3.VOC",    "PDPB.VOC",
    "M16.VOC",      "NIE.VOC",      "FANFARE.VOC",  "SCRAMBLE.VOC", "GOTHIM.VOC",   "YEHA.VOC",
    "BANDITS.VOC",  "BOGEYS.VOC",   "TALIHOO.VOC",  "BLIPS.VOC",    "ENGAGE.VOC",   "GOGETEM.VOC",
    "TAKEMOUT.VOC", "RENGAGE.VOC",  "ENGTARGS.VOC", "BATLSTAT.VOC", "GTHMGTHM.VOC", "YEHA2.VOC",
    "FTRDSTRY.VOC", "IMHIT.VOC",    "AAGH.VOC",     "AAGH2.VOC",    "MAYDAY.VOC",   "ABANDON.VOC",
    "VSSLDOWN.VOC", "BREAKUP.VOC",  "WARDEST.VOC",  "ZONESCRE.VOC", "COMPLETE.VOC", "COMPLET2.VOC",
    "RETURNC.VOC",  "RETURNC2.VOC", "RETURNB.VOC",  "RETURNB2.VOC", "AMMOLOW.VOC",  "AMMOOUT.VOC",
    "DOORAJAR.VOC", "MSSLLOW.VOC",  "MSSLOUT.VOC",  "OPERABLE.VOC", "SHLDDOWN.VOC", "SHLDFAIL.VOC",
    "SHLDMAX.VOC",  "SHLDNOM.VOC",  "STRCLOW.VOC",  "SYSFAIL.VOC",  "WEAPFAIL.VOC", "LRKAPOW.VOC",
    "MILIFRT2.VOC", "SHEXPL.VOC",   "DBOOM.VOC",    "CAPALARM.VOC", "DOMM.VOC",     "BEEP.VOC",
    "BZAP.VOC",     "REPULSE.VOC",
};

}  // namespace gx
