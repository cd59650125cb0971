#include "platform/rm/device.h"

#include <utility>

#include "platform/rm/raster.h"
#include "platform/rm/viewport.h"

namespace rm {
namespace {

// A hardware RGB device, then the software RGB and ramp (mono) devices.
std::vector<DeviceInfo> StandardDevices() {
  constexpr uint32_t kAllRender = kDepth8 | kDepth16 | kDepth24 | kDepth32;
  constexpr uint32_t kAllZ = kDepth16 | kDepth24 | kDepth32;
  return {
      {1,
       "Hardware rasterizer",
       "RGB hardware",
       {kColorModelRgb, kDepth16 | kDepth24 | kDepth32, kAllZ},
       {}},
      {2, "Software RGB rasterizer", "RGB emulation", {}, {kColorModelRgb, kAllRender, kDepth16}},
      {3,
       "Software ramp rasterizer",
       "Ramp emulation",
       {},
       {kColorModelMono, kAllRender, kDepth16}},
  };
}

std::vector<DeviceInfo>& DeviceList() {
  static std::vector<DeviceInfo> list = StandardDevices();
  return list;
}

}  // namespace

std::vector<DeviceInfo> EnumerateDevices() { return DeviceList(); }
void SetDeviceList(std::vector<DeviceInfo> list) { DeviceList() = std::move(list); }
void ResetDeviceList() { DeviceList() = StandardDevices(); }

Device* Device::Create(RenderTarget* target) { return new Device(target); }

void Device::Render() {
  platform::PixelBuffer pixels;
  platform::SurfaceContent content;
  if (!target_ || !target_->Lock(pixels, content)) return;
  size_t needed = size_t(pixels.width) * size_t(pixels.height);
  if (depth_.size() != needed) {
    depth_.assign(needed, 0xFFFF);
    depth_drawn_ = platform::DrawnRegion({0, 0, pixels.width, pixels.height});
  }
  RasterTarget target{pixels, depth_.data(), pixels.width, 0, 0, pixels.width, pixels.height};
  if (pixels.format.bits_per_pixel == 16 || pixels.format.bits_per_pixel == 24 ||
      pixels.format.bits_per_pixel == 32) {
    for (const Viewport* viewport : viewports_)
      viewport->Draw(target, content, depth_drawn_, triangles_);
  }
  target_->Unlock(content);
}

}  // namespace rm
