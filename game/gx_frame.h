// The frame loop: the logical step of a frame, frame and sub-frame pacing on
// the game clock, the time of day taken at launch, the sub-frame
// interpolation between two logical frames, and the battle camera with its
// automatic zoom.
#pragma once

#include "game/gxtypes.h"

namespace gx {

// The logical frame period in seconds (12.8 frames per second).
constexpr Real FramePeriod = 0.078125L;

// The logical step of a frame on the logical stream: control and movement of
// every vessel, device, object and payload, the global control, then the
// frame count and the saved logical seed.
void LogicalFrame();

// LastUlvoTime := the game clock now (the start of a frame).
void StartTime();
// Waits on the game clock for the end of the frame and revises the estimate
// of sub-frames this machine can draw; holding A (Key[30]) ends the wait at
// once and sets the estimate to 1.
void StopTime();
// Waits for the end of sub-frame i of Subframes (nothing for the last one).
void StopSubTime(int i);
// The end of a frame: in automatic mode (setting 0) Subframes takes the
// estimate when it lies within 1..5; then the estimate starts from Subframes.
void AdoptSubframeEstimate();

// The camera step of a frame: zoom keys, the automatic zoom, the lead ahead
// of the screen vessel, and panning once it is gone.
void AdjustWindow();

// LastTime := the time of day in hundredths of a second.
void OldStartTime();

// Sub-frames: SubframesStart keeps every pose drawn last and the new one;
// ReadySubframe(i, n) sets pose i of n between them (the shorter way round
// for headings); SubframesStop puts the true poses back.
void SubframesStart();
void ReadySubframe(int i, int n);
void SubframesStop();

// The zoom step the automatic zoom wants for the screen vessel against the
// vessels of the other side (-1: every side); 100 when none is near.
Longint AutoZoom(int side);

}  // namespace gx
