// The display object: drivers, modes, capabilities and surface creation.
#include "platform/display/display.h"

#include <algorithm>

#include "platform/display/fault_state.h"
#include "platform/display/window_backend.h"

namespace platform {

namespace {

constexpr int kPrimaryDriver = 0, kSecondaryDriver = 1;
constexpr int kMaxSurfaceSide = 16384;

std::vector<Display*>& LiveDisplays() {
  static std::vector<Display*> displays;
  return displays;
}

DisplayCaps DriverCaps(int driver) {
  if (driver == kSecondaryDriver)
    return {display_caps::k3d | display_caps::kBltStretch,
            surface_caps::kTexture | surface_caps::k3dDevice | surface_caps::kZBuffer};
  return {display_caps::kBltStretch, surface_caps::kZBuffer};
}

bool SizeSupported(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide;
}

bool DepthSupported(int bits) { return bits == 16 || bits == 24 || bits == 32; }

PixelFormat FormatOfDepth(int bits) {
  if (bits == 24) return kFormat888;
  if (bits == 32) return kFormat8888;
  return display_faults::Current().format16;
}

PixelFormat ZBufferFormat(int bits) { return PixelFormat{bits == 16 ? 16 : 32, 0, 0, 0}; }

}  // namespace

void display_faults::LoseEverySurface() {
  for (Display* display : LiveDisplays()) display->LoseSurfaces();
}

void EnumerateDrivers(DriverCallback callback, void* context) {
  if (callback(nullptr, "Primary Display Driver", "display", context) == 0) return;
  if (display_faults::Current().secondary_driver) {
    const DriverId secondary{kSecondaryDriver};
    callback(&secondary, "3D Accelerator", "accel3d", context);
  }
}

Display* Display::Create(const DriverId* id) {
  if (display_faults::Current().fail_display) return nullptr;
  int driver = kPrimaryDriver;
  if (id != nullptr) {
    if (id->index != kSecondaryDriver || !display_faults::Current().secondary_driver)
      return nullptr;
    driver = kSecondaryDriver;
  }
  Display* display = new Display(driver);
  LiveDisplays().push_back(display);
  return display;
}

void Display::Release() {
  surfaces_.clear();
  auto& live = LiveDisplays();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (live.empty()) window_backend::Close();
  delete this;
}

void Display::ReleaseAll() {
  while (!LiveDisplays().empty()) LiveDisplays().back()->Release();
}

void Display::GetCaps(DisplayCaps* hardware, DisplayCaps* emulation) const {
  if (hardware) *hardware = DriverCaps(driver_);
  if (emulation) *emulation = DriverCaps(kPrimaryDriver);
}

DisplayResult Display::SetCooperativeLevel(const void*, uint32_t level) {
  if (display_faults::Current().fail_cooperative) return kDisplayFailed;
  level_ = level;
  return kDisplayOk;
}

DisplayResult Display::SetDisplayMode(int width, int height, int bits) {
  const uint32_t exclusive = cooperative::kExclusive | cooperative::kFullScreen;
  if ((level_ & exclusive) != exclusive) return kNotSupported;
  if (!SizeSupported(width, height) || !DepthSupported(bits) || display_faults::DepthRefused(bits))
    return kModeRefused;
  mode_width_ = width;
  mode_height_ = height;
  mode_bits_ = bits;
  return kDisplayOk;
}

DisplayResult Display::RestoreDisplayMode() {
  mode_width_ = mode_height_ = mode_bits_ = 0;
  return kDisplayOk;
}

bool Display::FullScreen() const { return mode_bits_ != 0; }

PixelFormat Display::SurfaceFormat() const { return FormatOfDepth(FullScreen() ? mode_bits_ : 16); }

bool Display::Away() const {
  return display_faults::Current().away || (FullScreen() && window_backend::Minimised());
}

DisplayResult Display::CreateSurface(const SurfaceDesc& desc, Surface** out) {
  *out = nullptr;
  if (display_faults::SurfaceCreationFails()) return kDisplayFailed;
  int width = desc.width, height = desc.height;
  PixelFormat format = SurfaceFormat();
  if (desc.caps & surface_caps::kPrimary) {
    if (level_ == 0) return kNotSupported;
    if (FullScreen()) {
      width = mode_width_;
      height = mode_height_;
    } else {
      window_backend::DesktopSize(width, height);
    }
  } else if (desc.caps & surface_caps::kZBuffer) {
    if (!DepthSupported(desc.zbuffer_bits)) return kNotSupported;
    format = ZBufferFormat(desc.zbuffer_bits);
  }
  if (!SizeSupported(width, height)) return kNotSupported;

  const bool flipping = (desc.caps & surface_caps::kPrimary) && (desc.caps & surface_caps::kFlip);
  if (flipping && (!FullScreen() || desc.back_buffers != 1)) return kNotSupported;

  surfaces_.push_back(
      std::unique_ptr<Surface>(new Surface(*this, desc.caps, width, height, format)));
  Surface* surface = surfaces_.back().get();
  if (flipping) {
    const uint32_t back_caps = surface_caps::kBackBuffer | (desc.caps & surface_caps::k3dDevice);
    surfaces_.push_back(
        std::unique_ptr<Surface>(new Surface(*this, back_caps, width, height, format)));
    surface->back_buffer_ = surfaces_.back().get();
    surface->back_buffer_->owned_by_ = surface;
  }
  *out = surface;
  return kDisplayOk;
}

DisplayResult Display::FlipToGdiSurface() { return kDisplayOk; }

void Display::Show(Surface& primary, const Rect* written) {
  PixelBuffer all = primary.View();
  if (FullScreen()) {
    window_backend::Show(all);
    return;
  }
  if (written != nullptr) shown_ = *written;
  if (shown_.Width() <= 0 || shown_.Height() <= 0) return;
  PixelBuffer region = all;
  region.pixels = all.At(shown_.left, shown_.top);
  region.width = shown_.Width();
  region.height = shown_.Height();
  window_backend::Show(region);
}

void Display::LoseSurfaces() {
  for (auto& surface : surfaces_) surface->lost_ = true;
}

void Display::Forget(Surface* surface) {
  for (auto& other : surfaces_)
    if (other->zbuffer_ == surface) other->zbuffer_ = nullptr;
  surfaces_.erase(std::remove_if(surfaces_.begin(), surfaces_.end(),
                                 [surface](const auto& s) { return s.get() == surface; }),
                  surfaces_.end());
}

}  // namespace platform
