// One station of a headless battle: the game's own start-up without a
// window (and without sound unless asked), the scenario as the working
// copy, the other stations (if any) met over a serial line, then PlayGame
// (launch, battle, landing) with scripted keys and the fast key held,
// printing the logical state's hash and seed every K frames.
#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace gxrun {

// What the station draws at every sub-frame: nothing (the battle is the
// same, and runs faster), the battle field, or the tactical overview.
enum class DrawMode { None, Field, Overview };

struct RunOptions {
  std::string scenario;       // a scenario file (.GXB); copied to CURRENT.GXB
  long frames = 100;          // logical frames of the battle
  long every = 10;            // a hash line every that many frames
  std::string keys;           // the key script (see ParseKeyScript)
  int frameAdvance = 2;       // packets sent ahead (the input delay)
  int subframes = 1;          // the sub-frame setting, 0 automatic
  std::string name = "ALPHA"; // this station's host name
  int stations = 1;           // players of the battle
  int comPort = 0;            // 0 alone, 1..4: the line to the others (GX_COMn)
  double meetSeconds = 30;    // how long to wait for the other stations
  bool netLog = false;        // the network engine writes NET.LOG
  // The sound system with the sounds of the current folder (the card's
  // settings as GX.INI holds them), and CD audio; with sound the game
  // clock follows the battle, a frame period a frame, so that the card
  // plays the battle as it would sound. wav names a file that gets what
  // the card played.
  bool sound = false;
  bool cdAudio = false;
  std::string wav;
  DrawMode draw = DrawMode::None;  // drawing loads the data set's image sets and palette
  std::function<void()> onFrame;  // also called at the start of every frame
};

// Runs the battle through the game's launch and landing handshakes; the
// hash lines go to out. Returns 0, or an exit code with a message in
// error: 2 bad options or script, 3 no line, 4 the other stations did not
// answer or the launch was abandoned, 5 the battle ended because a
// station's packets stopped coming (the end line names it after "lost").
int RunStation(const RunOptions& opt, std::ostream& out, std::string& error);

// "frame F hash H seed S": F decimal, H 16 hex digits, S the logical seed
// as 8 hex digits.
std::string HashLine(long frame);

}  // namespace gxrun
