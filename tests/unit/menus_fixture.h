// The common start of the tests of the menu screens: the modules and the
// menu mode as the start-up leaves them, headless in a scratch folder, with
// the player's keys put into the BIOS queue and the mouse moved and clicked
// one step at each event pump.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/MorvMous.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "tests/unit/graphics_fixture.h"

namespace gxtest {

// Keys as the BIOS queue holds them: a character, or 0 and the scan code of
// an extended key.
struct Keystroke {
  char ascii;
  std::uint8_t scan;
};
inline Keystroke Char(char c) { return {c, 0}; }
inline Keystroke Extended(std::uint8_t scan) { return {0, scan}; }
constexpr std::uint8_t kUp = 0x48, kDown = 0x50, kF1 = 0x3B;

inline void PushKeys(const std::vector<Keystroke>& keys) {
  for (const Keystroke& k : keys) platform::BiosPushKey(static_cast<std::uint8_t>(k.ascii), k.scan);
}
inline void TypeText(const std::string& text) {
  for (char c : text) platform::BiosPushKey(static_cast<std::uint8_t>(c), 0);
}

// The player's hand on the mouse: one step at each event pump, so that a
// wait sees every move and every change of the buttons.
class Hand {
 public:
  static constexpr char kGiveUp = 1;  // the wait then returns "~" and this
  static constexpr int kPatience = 5000;
  Hand() {
    gx::MouseX = 0;
    gx::MouseY = 0;
    hook_ = platform::AddPumpHook([this] {
      if (at_ < steps_.size()) {
        steps_[at_++]();
      } else if (++idle_ == kPatience) {
        // The wait should have ended by now: a key that no screen takes
        // ends it, so the test fails at once instead of hanging.
        platform::BiosPushKey(kGiveUp, 0);
      }
    });
  }
  ~Hand() { platform::RemovePumpHook(hook_); }
  Hand& MoveTo(int x, int y) {
    steps_.push_back([this, x, y] {
      platform::MouseInjectMotion(x - x_, y - y_);
      x_ = x;
      y_ = y;
    });
    return *this;
  }
  Hand& Buttons(int b) {
    steps_.push_back([b] { platform::MouseInjectButtons(b); });
    return *this;
  }
  Hand& Click(int x, int y) { return MoveTo(x, y).Buttons(1).Buttons(0); }

 private:
  std::vector<std::function<void()>> steps_;
  std::size_t at_ = 0;
  int idle_ = 0;
  int hook_ = -1;
  int x_ = 0, y_ = 0;
};

// The player's hand on the keys: one key into the BIOS queue whenever the
// queue is empty, at the event pumps, as a player types while the screens
// wait.
class KeyFeed {
 public:
  explicit KeyFeed(std::vector<Keystroke> keys) : keys_(std::move(keys)) {
    hook_ = platform::AddPumpHook([this] {
      if (platform::BiosQueueLength() > 0) return;
      if (at_ < keys_.size()) {
        const Keystroke& k = keys_[at_++];
        platform::BiosPushKey(static_cast<std::uint8_t>(k.ascii), k.scan);
      }
    });
  }
  ~KeyFeed() { platform::RemovePumpHook(hook_); }
  bool Done() const { return at_ == keys_.size() && platform::BiosQueueLength() == 0; }

 private:
  std::vector<Keystroke> keys_;
  std::size_t at_ = 0;
  int hook_ = -1;
};

// Keystrokes of a text, and n presses of an extended key.
inline std::vector<Keystroke> Keys(const std::string& text) {
  std::vector<Keystroke> out;
  for (char c : text) out.push_back(Char(c));
  return out;
}
inline std::vector<Keystroke> Repeat(Keystroke k, int n) { return std::vector<Keystroke>(static_cast<std::size_t>(n), k); }
inline std::vector<Keystroke> operator+(std::vector<Keystroke> a, const std::vector<Keystroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class MenuTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    // A key script with an event far ahead: input can still arrive, so the
    // menus wait for the hand and the keys as they wait for a player.
    dir_.Write("later.keys", "@999999 close\n");
    setenv("GX_KEYS", dir_.File("later.keys").c_str(), 1);
    gx::StartGraph(2);
  }
  void TearDown() override {
    unsetenv("GX_KEYS");
    GraphicsTest::TearDown();
  }
};

}  // namespace gxtest
