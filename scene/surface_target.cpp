#include "scene/surface_target.h"

#include "draw/screen.h"
#include "platform/rm/device.h"

namespace Direct3D {
namespace {

// Locks whatever the screen set-up holds as the 3D surface at the time of the
// frame, so a released or lost surface simply skips the frame.
class Surface3DTarget : public rm::RenderTarget {
 public:
  bool Lock(platform::PixelBuffer& out, platform::SurfaceContent& content) override {
    locked_ = Surface3D;
    if (locked_ && locked_->Lock(out) == platform::kDisplayOk) {
      content = locked_->Content();
      return true;
    }
    locked_ = nullptr;
    return false;
  }
  void Unlock(const platform::SurfaceContent& content) override {
    if (locked_) locked_->Unlock(&content);
    locked_ = nullptr;
  }

 private:
  platform::Surface* locked_ = nullptr;
};

}  // namespace

rm::RenderTarget* SurfaceTarget3D() {
  static Surface3DTarget target;
  return &target;
}

}  // namespace Direct3D
