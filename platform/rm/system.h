// The retained-mode root: the devices it has made and the per-frame tick
// that renders them all.
#pragma once
#include <vector>

#include "platform/rm/device.h"
#include "platform/rm/object.h"

namespace rm {

class System : public Object {
 public:
  static System* Create() { return new System; }  // one reference for the caller
  // A device drawing into target, the same whichever driver is named; one reference for the caller.
  Device* CreateDevice(int device_id, RenderTarget* target);
  void SetDefaultTextureColors(int) {}  // accepted; the renderer keeps textures in true colour
  void SetDefaultTextureShades(int) {}  // accepted; the renderer shades texels in full precision
  // One frame: every device clears its viewports, draws them and finishes. The
  // scene holds no motion of its own, so the time step moves nothing.
  void Tick(float delta);

 private:
  System() = default;
  std::vector<Ref<Device>> devices_;
};

}  // namespace rm
