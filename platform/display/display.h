// The display object: drivers, cooperative level, display mode, capabilities
// and the creation of surfaces in the display's pixel format. A primary
// surface is what the window shows: whatever reaches it is presented.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/result.h"
#include "platform/display/surface.h"

namespace platform {

struct DriverId {
  int index = 0;  // 1.. for secondary drivers; the primary driver has no identifier
};

// Called once per display driver (primary first, with id null); returning 0 stops.
using DriverCallback = int (*)(const DriverId* id, const char* description, const char* name,
                               void* context);
void EnumerateDrivers(DriverCallback callback, void* context);  // runs the callback per driver

struct DisplayCaps {
  uint32_t caps = 0;          // display_caps bits
  uint32_t surface_caps = 0;  // surface_caps bits the driver offers
};

namespace display_caps {
inline constexpr uint32_t k3d = 0x1;            // 3D hardware
inline constexpr uint32_t kBltStretch = 0x200;  // scaled blits
}  // namespace display_caps

// Cooperative levels.
namespace cooperative {
inline constexpr uint32_t kFullScreen = 0x1;
inline constexpr uint32_t kAllowReboot = 0x2;
inline constexpr uint32_t kNormal = 0x8;
inline constexpr uint32_t kExclusive = 0x10;
}  // namespace cooperative

class Display {
 public:
  static Display* Create(
      const DriverId* id);   // a display object for that driver (null: primary); null on failure
  void Release();            // frees the object and every surface still alive
  static void ReleaseAll();  // releases every display object still alive

  void GetCaps(DisplayCaps* hardware, DisplayCaps* emulation) const;  // either may be null
  DisplayResult SetCooperativeLevel(const void* window,
                                    uint32_t level);  // exclusive full screen or normal
  DisplayResult SetDisplayMode(int width, int height,
                               int bits);  // kModeRefused when the display will not
  DisplayResult RestoreDisplayMode();      // back to the desktop's own mode
  DisplayResult CreateSurface(const SurfaceDesc& desc, Surface** out);  // *out null on failure
  // Does nothing and answers kDisplayOk: message boxes are windows of their own and show over
  // whichever buffer the window presents, so no buffer needs to be brought back first.
  DisplayResult FlipToGdiSurface();

  bool FullScreen() const;            // exclusive full screen with a mode set
  PixelFormat SurfaceFormat() const;  // the pixel format new surfaces get

  // Marks every surface lost (the display was taken away); done by the
  // backend and by tests on demand.
  void LoseSurfaces();
  bool Away() const;  // the full-screen display is taken away right now

 private:
  friend class Surface;
  explicit Display(int driver) : driver_(driver) {}
  void Forget(Surface* surface);
  // Presents a primary surface: in full screen all of it; in a window the
  // rectangle last copied onto it, which is the window's client area.
  void Show(Surface& primary, const Rect* written);

  int driver_;
  uint32_t level_ = 0;
  int mode_width_ = 0, mode_height_ = 0, mode_bits_ = 0;
  Rect shown_{};
  std::vector<std::unique_ptr<Surface>> surfaces_;
};

void ResetDisplayState();  // every display released; faults, blit path, region tracking, kept
                           // frame, present observer and presenter options back to program start

}  // namespace platform
