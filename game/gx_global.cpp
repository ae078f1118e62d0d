// Global control of a frame: the screen shake, arrivals and departures,
// the energy recharge, docking and rearming, the cockpit panels and the
// victory announcements; the side bar with the red alert before the
// drawing; and the scoring after a battle. Everything but the
// announcements and the alert belongs to the logical step; those two draw
// for this station alone and put the seed back as they found it.
#include "game/gx_global.h"

#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/gx_random.h"
#include "game/gxdevice.h"
#include "game/gxsoundfiles.h"
#include "game/gxvessel.h"

namespace gx {

namespace {

// Keeps RandSeed for the lifetime of the object: the draws made for this
// station's display never reach the stream they were made on.
class SeedKeeper {
 public:
  SeedKeeper() : saved_(RandSeed) {}
  ~SeedKeeper() { RandSeed = saved_; }
  // A copy would put the saved seed back a second time, at the end of its own lifetime.
  SeedKeeper(const SeedKeeper&) = delete;
  SeedKeeper& operator=(const SeedKeeper&) = delete;

 private:
  Longint saved_;
};

bool SmallOrMedium(const VesselRec& r) { return (r.vClass & (VCsmall | VCmedium)) != 0; }
bool LargeOrHuge(const VesselRec& r) { return (r.vClass & (VClarge | VChuge)) != 0; }

}  // namespace

// ---------------------------------------------------------------------------
// The frame's global steps

void HandleETAs() {
  // The check runs on every fourth frame, and the window below spans the 12 frames after the ETA,
  // so a due vessel is met up to three times. With an ETA of 100 the window is 101 to 112 and the
  // checks fall on 104, 108 and 112.
  if (Mod(FrameCount, 4) != 0) return;
  const long long f = FrameCount;
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    VesselRec& r = *Vessel[i];
    if (!(r.ETA < f && f < static_cast<long long>(r.ETA) + 13)) continue;
    if (r.Active) {
      // An active vessel that is not leaving passes untouched; this includes a large one whose own
      // arrival time, set below, comes due.
      if (!r.Disengaged) continue;
      EraseVessel(static_cast<Integer>(i));
      r.Active = false;
      r.WarpActive = false;
      r.WarpLevel = 0;
      // Without this the vessel, now inactive but still inside the window, would be taken for an
      // arrival at the next check.
      r.ETA = 0;
      continue;
    }
    // Only a vessel still waiting arrives: a lost or departed one has its
    // ETA at 0 and stays out, even in the first frames of a battle.
    if (r.ETA <= 0) continue;
    r.ETA = 0;
    r.Active = true;
    if (r.vClass & VClarge) {
      // Two draws of 0 to 23 plus 12 give 12 to 58 frames, with middle values the likeliest.
      Longint n = Random(24);
      n += Random(24);
      n += 12;
      r.ETA = ToLongint(f + n);
      // The vessel is set back against its heading in proportion to the delay: 12 frames give 6500
      // units, 58 give 29500.
      const Real dist = static_cast<Real>(n) * 500 + 500;
      r.x = ToLongint(static_cast<long long>(r.x) - Round(dist * CosOf(r.d)));
      r.y = ToLongint(static_cast<long long>(r.y) - Round(dist * SinOf(r.d)));
      // The old position follows the jump; otherwise SubframesStart would interpolate from the
      // former place and the vessel would slide across the field.
      r.ox = r.x;
      r.oy = r.y;
      r.WarpLevel = 1000;
      r.WarpActive = true;
    }
  }
}

void RechargeBatteries() {
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    VesselRec& r = *Vessel[i];
    const long long power = r.Power;
    const long long half = r.BatteryMax / 2;
    if (i == ScreenVessel) {
      // Announces the frame in which the charge passes half: with BatteryMax 1000, Power 480 and
      // Reactor 30, 480 < 500 < 510 holds. This has to be tested before Power is raised below.
      if (power < half && half < power + r.Reactor) bitch(SndShieldsNominal);
      const long long full = static_cast<long long>(r.BatteryMax) - r.ReactorMax;
      // The second call needs a real drain beforehand: PowerLow must have been under three
      // quarters of BatteryMax.
      if (power < full && full <= power + r.Reactor && r.PowerLow < r.BatteryMax / 4 + r.BatteryMax / 2) bitch(SndShieldsMax);
    }
    // PowerLow is the lowest charge since the battery last overflowed; the cut at the end of the
    // loop starts it anew.
    if (r.Power < r.PowerLow) r.PowerLow = r.Power;
    r.Power = ToLongint(static_cast<long long>(r.Power) + r.Reactor);
    if (r.NumberOfWeapons >= 1 && r.Payload[1] && r.Payload[1]->PayloadType == Absorber) {
      PayloadRec& a = *r.Payload[1];
      long long t = a.Ammo;
      if (t > 100) t = 100;
      // Power already includes the reactor's share here. With Battery 1000, Power 990 and Ammo
      // 300, the limit of 100 is cut to a room of 35: Ammo drops to 265, and Power reaches 1025
      // before it is cut back to 1000.
      const long long room = static_cast<long long>(r.Battery) - r.Power + 25;
      if (t > room) t = room;
      if (t < 0) t = 0;
      r.Power = ToLongint(r.Power + t);
      a.Ammo = ToLongint(a.Ammo - t);
      if (i == ScreenVessel) UpdateWeapon(StatusDisplay, 1);
    }
    if (r.Power > r.Battery) {
      r.Power = r.Battery;
      r.PowerLow = r.Battery;
    }
  }
}

// Draws random numbers without keeping the seed itself; DoVictory holds a SeedKeeper around the
// call. With ConditionGreen at 1000 the lines fall on frames 1024 and 1042.
RadioLine VictoryLine() {
  RadioLine line;
  if (!ValidVessel(ScreenVessel) || ConditionGreen == 0) return line;  // 0: not cleared yet
  const VesselRec& s = *Vessel[ScreenVessel];
  const long long f = FrameCount;
  if (f == static_cast<long long>(ConditionGreen) + 24) {
    switch (Random(3)) {
      case 0: line = {SndZoneSecured, "Zone secured!"}; break;
      case 1: line = {SndMissionComplete, "Mission complete!"}; break;
      default: line = {SndMissionComplete2, "Mission complete!"}; break;
    }
  }
  if (f == static_cast<long long>(ConditionGreen) + 42) {
    const bool carrier = (s.vClass & VCsmall) && NearestCarrier() != 0;
    // The pick of 0 or 1 is added to a sound number, so the two voices of each line must have
    // consecutive numbers.
    const Integer pick = static_cast<Integer>(Random(2));
    if (carrier) line = {static_cast<Integer>(SndReturnToCarrier + pick), "Return to carrier"};
    else line = {static_cast<Integer>(SndReturnToBase + pick), "Return to base"};
  }
  return line;
}

void DoVictory() {
  if (!ValidVessel(ScreenVessel)) return;
  SeedKeeper keep;
  const VesselRec& s = *Vessel[ScreenVessel];
  // Once set, the frame of victory is not revised here, even if enemy units are counted again
  // later.
  if (ConditionGreen == 0) {
    const int enemy = s.Side == 2 ? 1 : 2;
    long long sum = 0;
    for (const auto& size : BattleUnits[enemy])
      for (Integer n : size) sum += n;
    if (sum == 0) ConditionGreen = FrameCount;
  }
  const RadioLine line = VictoryLine();
  if (line.voice != SndNone) Comm(ScreenVessel, line.voice, line.text);
}

// Runs inside LogicalFrame before FrameCount advances, so the steps share one frame number.
// LogicalFrame saves RandSeed as LogicalSeed afterwards; the announcement's draws must be undone
// by then.
void ControlGlobal() {
  HandleScreenKnock();
  HandleETAs();
  RechargeBatteries();
  DockVessels();
  Rearmvessels();
  DoDisplayStates();
  DoVictory();
}

// ---------------------------------------------------------------------------
// The side bar and the red alert

RadioLine RedAlertLine() {
  RadioLine line;
  if (!ValidVessel(ScreenVessel) || RedAlert == 0) return line;
  const VesselRec& s = *Vessel[ScreenVessel];
  const long long f = FrameCount;
  const long long a = RedAlert;
  // Smaller vessels get up to three lines: an alert at frame 500 speaks at 512, 535 and 550. Like
  // VictoryLine, this leaves keeping the seed to its caller.
  if (SmallOrMedium(s)) {
    if (f == a + 12) {
      if (s.DockedTo != 0) {
        line = {SndScramble, "Scramble! Scramble! Scramble!"};
      } else {
        switch (Random(3)) {
          case 0: line = {SndBlips, "I've got blips!"}; break;
          case 1: line = {SndBogeys, "Bogeys! Bogeys!"}; break;
          default: line = {SndBandits, "Bandits! Bandits!"}; break;
        }
      }
    } else if (f == a + 35) {
      switch (Random(3)) {
        case 0: line = {SndGoGetEm, "Lets go get em!"}; break;
        case 1: line = {SndEngage, "Engage! Engage!"}; break;
        default: line = {SndTakeEmOut, "Take em out!"}; break;
      }
    } else if (f == a + 50) {
      switch (Random(3)) {
        case 0: line = {SndTallyHo, "Talihoo!"}; break;
        case 1: line = {SndRogerEngage, "Roger! Engage!"}; break;
        default: line = {SndEngagingTargets, "Engaging targets!"}; break;
      }
    }
  } else if (LargeOrHuge(s) && f == a + 12) {
    line = {SndBattleStations, "Engaging targets!"};
  }
  return line;
}

void Doklaxon() {
  if (!ValidVessel(ScreenVessel)) return;
  SeedKeeper keep;
  const VesselRec& s = *Vessel[ScreenVessel];
  const Integer t = s.Target;
  if (t == 0 || !ValidVessel(t)) {
    RedAlert = 0;
    return;
  }
  const bool hostile = Vessel[t]->Side != s.Side;
  // Losing range or hostility ends the alert, so a later approach begins a new one with its lines
  // from the start.
  if (s.TargetDistance >= 5000 || !hostile) RedAlert = 0;
  if (RedAlert != 0) {
    const RadioLine line = RedAlertLine();
    if (line.voice != SndNone) Comm(ScreenVessel, line.voice, line.text);
    // The alarm sounds as the alert begins and every 20 frames after.
    const long long f = FrameCount;
    if (f >= RedAlert && (f - RedAlert) % 20 == 0) {
      const Integer sound = (LargeOrHuge(s) || s.DockedTo != 0) ? SndCapitalAlarm : SndFighterAlarm;
      SoundEffect(sound, s.x, s.y);
    }
  } else if (s.TargetDistance < 5000 && hostile) {
    // Frame 0 would read as no alert; the added 1 avoids that and lets the first alarm sound when
    // the next frame is reached.
    RedAlert = ToLongint(static_cast<long long>(FrameCount) + 1);
  }
}

void UpdateConsole() {
  UpdateBar();
  Doklaxon();
  if (ValidVessel(ScreenVessel) && Vessel[ScreenVessel]->Active) {
    MakeFacing(ScreenVessel);
    MakeHeading(ScreenVessel);
  }
}

// ---------------------------------------------------------------------------
// Scoring

void CalcMission() {
  for (int m = 1; m <= MissionIndex && m <= MaxMissions; ++m) {
    MissionRec& ms = *Mission[m];
    if (ms.mType != mDestroy && ms.mType != mDisengage) continue;  // not scored
    int total = 0, done = 0;
    // The target list ends at the first 0 or when the array is full.
    for (int i = 1; i <= MaxMissionTargets && ms.Target[i] != 0; ++i) {
      ++total;
      const Integer t = ms.Target[i];
      // An invalid target stays in the total without counting as done, which favours the blocking
      // side.
      if (!ValidVessel(t)) continue;
      if (ms.mType == mDisengage ? Vessel[t]->Disengaged : Vessel[t]->Armor <= 0) ++done;
    }
    if (total > 0) {
      // With 3 of 4 targets done, 100 mission points and 60 block points at most, this yields 75
      // and 15. The cast comes before the division, as whole numbers would round 3 / 4 down to 0.
      ms.MissionPoints = Round(static_cast<Real>(done) / total * ms.MaxMissionPoints);
      ms.BlockPoints = Round(static_cast<Real>(total - done) / total * ms.MaxBlockPoints);
    } else {
      ms.MissionPoints = 0;
      ms.BlockPoints = 0;
    }
  }
}

void CalcCarnagePoints() {
  CarnagePoints[1] = 0;
  CarnagePoints[2] = 0;
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    const VesselRec& r = *Vessel[i];
    if (r.Armor != 0) continue;
    // The loss is credited to the opponent: side 1's losses go to side 2, those of any other side
    // to side 1.
    const int side = r.Side == 1 ? 2 : 1;
    CarnagePoints[side] = ToLongint(static_cast<long long>(CarnagePoints[side]) + r.ePoints);
  }
}

void CalcVictoryPoints() {
  // Both calculations must come first, since the sums below read their results. The totals are
  // assigned before missions are added, so a repeated call does not count anything twice.
  CalcCarnagePoints();
  CalcMission();
  VictoryPoints[1] = CarnagePoints[1];
  VictoryPoints[2] = CarnagePoints[2];
  for (int m = 1; m <= MissionIndex && m <= MaxMissions; ++m) {
    const MissionRec& ms = *Mission[m];
    // A mission of a side that does not exist scores for nobody.
    if (VictoryPoints.InRange(ms.MissionSide))
      VictoryPoints[ms.MissionSide] = ToLongint(static_cast<long long>(VictoryPoints[ms.MissionSide]) + ms.MissionPoints);
    if (VictoryPoints.InRange(ms.BlockSide))
      VictoryPoints[ms.BlockSide] = ToLongint(static_cast<long long>(VictoryPoints[ms.BlockSide]) + ms.BlockPoints);
  }
}

}  // namespace gx
