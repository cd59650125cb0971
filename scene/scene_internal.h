// Helpers shared by the files of the Direct3D layer.
#pragma once
#include "app/application.h"
#include "platform/rm/math.h"

namespace rm {
class Light;
}

namespace Direct3D {

// The light object of light 0..3 once it exists; null otherwise.
rm::Light* LightObject(int32_t light);

// The parts of ResetState, one per file of the layer: each releases what its
// tables hold and sets them back to program start.
void ReleaseModelsAndTextures();  // every handle still out, and the load options
void ReleaseCameras();            // the frame and viewport of every entry, in use or not
void ReleaseLights();             // the frame and light of every entry
void ResetMotion();               // every slot at rest, both counters 0, the spare record empty

// FrameSeconds over one sixtieth of a second: 1.0 at 60 frames per second.
inline float FrameRatio() { return FrameSeconds / 0.016666668f; }

inline float Radians(float degrees) {
  return static_cast<float>(degrees * 3.141592653589793 / 180.0f);
}

// A game point (x right, y down, z toward the viewer) in scene axes.
inline rm::Vector ScenePoint(float x, float y, float z) { return {x, -y, -z}; }

// The axis of the rate and flag turns: x for the second value, y for the first, z for the third.
inline rm::Vector FlaggedAxis(float y, float x, float z) {
  return {x != 0 ? 1.0f : 0.0f, y != 0 ? 1.0f : 0.0f, z != 0 ? 1.0f : 0.0f};
}

}  // namespace Direct3D
