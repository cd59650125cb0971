// Render devices. The enumeration offers the devices a program may choose
// from, each with a hardware and a software description (a description whose
// colour model is 0 is absent). A device draws into a render target, the
// pixels of a 3D surface, with a 16-bit depth buffer of its own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/drawn_region.h"
#include "platform/pixels.h"
#include "platform/rm/mesh.h"
#include "platform/rm/object.h"

namespace rm {

class Viewport;

enum ColorModel { kColorModelNone = 0, kColorModelMono = 1, kColorModelRgb = 2 };

// Bit depths a device renders at or keeps its depth buffer in.
enum DepthBits : uint32_t { kDepth8 = 0x800, kDepth16 = 0x400, kDepth24 = 0x200, kDepth32 = 0x100 };

struct DeviceDescription {
  int color_model = kColorModelNone;
  uint32_t render_depths = 0;   // DepthBits
  uint32_t zbuffer_depths = 0;  // DepthBits
};

struct DeviceInfo {
  int id = 0;
  std::string description, name;
  DeviceDescription hardware, software;
};

std::vector<DeviceInfo> EnumerateDevices();  // the devices on offer, in their fixed order
void SetDeviceList(
    std::vector<DeviceInfo> list);  // replaces the offer (the headless backend's tests)
void ResetDeviceList();             // back to the standard offer

// Pixels a device draws into, locked for the time of one frame, with what
// they hold: a fill value outside the rectangles drawn since the last fill.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  // The pixels and what they hold now; false when they are not available now.
  virtual bool Lock(platform::PixelBuffer& out, platform::SurfaceContent& content) = 0;
  virtual void Unlock(const platform::SurfaceContent& content) = 0;  // what they hold after it
};

enum class TextureQuality { Nearest, Linear };

struct DeviceSettings {
  int buffer_count = 1, shades = 32;
  Quality quality =
      Quality::Gouraud;  // the program's setting; each mesh is drawn at its own quality
  bool dither = true;
  TextureQuality texture_quality = TextureQuality::Nearest;
};

class Device : public Object {
 public:
  static Device* Create(RenderTarget* target);  // one reference for the caller; target outlives it,
                                                // none draws nothing

  DeviceSettings& Settings() {
    return settings_;
  }               // kept for the program; the renderer draws nearest texels, undithered
  void Render();  // clears every viewport to its scene's background, draws what each sees, finishes
                  // the frame
  uint32_t TrianglesDrawn() const { return triangles_; }                  // running count, wrapping
  const std::vector<Viewport*>& Viewports() const { return viewports_; }  // in drawing order

 private:
  friend class Viewport;
  explicit Device(RenderTarget* target) : target_(target) {}
  RenderTarget* target_;
  std::vector<Viewport*> viewports_;
  std::vector<uint16_t> depth_;
  platform::DrawnRegion depth_drawn_;  // where depth_ may hold anything but the far plane
  DeviceSettings settings_;
  uint32_t triangles_ = 0;
};

}  // namespace rm
