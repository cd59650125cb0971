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
  Device* CreateDevice(
      int device_id,
      RenderTarget* target);  // a device drawing into target; one reference for the caller
  void SetDefaultTextureColors(int colors) { texture_colors_ = colors; }  // kept for the program
  void SetDefaultTextureShades(int shades) { texture_shades_ = shades; }  // kept for the program
  int DefaultTextureColors() const { return texture_colors_; }
  int DefaultTextureShades() const { return texture_shades_; }
  // One frame: every device clears its viewports, draws them and finishes. The
  // scene holds no motion of its own, so the time step moves nothing.
  void Tick(float delta);

 private:
  System() = default;
  std::vector<Ref<Device>> devices_;
  int texture_colors_ = 8, texture_shades_ = 16;
};

}  // namespace rm
