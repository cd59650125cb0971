// Display surfaces of our own software engine: a block of pixels in the
// display's format with a source colour key, lockable into a PixelBuffer,
// busy while a device context is out on it, and lost when the full-screen
// display is taken away (blits then answer kSurfaceLost until Restore).
// Each surface knows what was drawn on it since it was last filled whole
// (platform/display/drawn_region.h), so fills, keyed copies and copies
// between surfaces filled alike touch only the pixels that can differ.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/drawn_region.h"
#include "platform/display/rect.h"
#include "platform/display/result.h"
#include "platform/pixels.h"

namespace platform {

// Capability bits of a surface, as the engine passes them.
namespace surface_caps {
inline constexpr uint32_t kBackBuffer = 0x4;
inline constexpr uint32_t kComplex = 0x8;
inline constexpr uint32_t kFlip = 0x10;
inline constexpr uint32_t kOffscreenPlain = 0x40;
inline constexpr uint32_t kPrimary = 0x200;
inline constexpr uint32_t kSystemMemory = 0x800;
inline constexpr uint32_t kTexture = 0x1000;
inline constexpr uint32_t k3dDevice = 0x2000;
inline constexpr uint32_t kZBuffer = 0x20000;
}  // namespace surface_caps

struct SurfaceDesc {
  uint32_t caps = 0;
  int width = 0, height = 0;  // ignored for a primary surface, which has the display's size
  int back_buffers = 0;       // a flipping primary's back buffers (one is supported)
  int zbuffer_bits = 16;      // depth of a z-buffer surface: 16, 24 or 32
};

class Display;

class Surface {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  const PixelFormat& Format() const { return format_; }

  DisplayResult Lock(
      PixelBuffer& out);  // the whole surface; kSurfaceBusy, kSurfaceLost or kStillDrawing
  // Ends a lock (a primary's new content is shown). The locker may say what
  // the surface holds now; without that it counts as drawn all over.
  void Unlock(const SurfaceContent* now = nullptr);
  bool TakeDc();  // marks a device context out; false when locked, lost or out already
  // The device context is back (a primary's content is shown); written bounds
  // what it drew, null meaning anywhere.
  void GiveBackDc(const Rect* written = nullptr);
  bool DcOut() const { return dc_out_; }  // a device context is out: blits and locks are refused
  // Raw view, unchecked (may be written). While a device context is out, what
  // it draws is told by GiveBackDc; otherwise the surface counts as drawn all over.
  PixelBuffer Pixels();
  const SurfaceContent& Content() const { return content_; }  // the fill and what was drawn since

  void SetColorKey(uint32_t low, uint32_t high);  // source key: values low..high are not copied
  bool GetColorKey(uint32_t& low, uint32_t& high) const;  // false when the surface has no key

  // Colour fill of the whole surface (rect null) or of a rectangle, with a raw
  // pixel value cut to the surface's depth; the rectangle is cut to the surface.
  DisplayResult Fill(const Rect* rect, uint32_t value);
  // Scaled opaque copy of src_rect onto dst_rect; kRectOutside when either leaves its surface.
  DisplayResult Stretch(const Rect& dst_rect, Surface& src, const Rect& src_rect);
  // Unscaled copy of src_rect to (x, y), with or without the source's key;
  // kRectOutside when either rectangle leaves its surface (a primary takes the
  // copy at its window's client area wherever that stands).
  DisplayResult BltFast(int x, int y, Surface& src, const Rect& src_rect, bool keyed);
  DisplayResult Flip();  // a flipping primary shows its back buffer; the two trade memory

  Surface* Attached(uint32_t caps);      // the attached surface with these caps, or null
  DisplayResult Attach(Surface& other);  // attaches a z-buffer to this surface

  bool IsLost() const { return lost_; }
  DisplayResult
  Restore();       // memory back, content undefined; kSurfaceLost while the display is away
  void Release();  // frees the surface (a flipping primary takes its back buffer along)
  ~Surface();      // the presented picture is copied first if it lies here

 private:
  friend class Display;
  Surface(Display& owner, uint32_t caps, int width, int height, const PixelFormat& format);
  PixelBuffer View();            // the raw view for this surface's own reads and showing writes
  void SettleKeptFrame() const;  // before the memory changes outside a showing write
  DisplayResult Usable() const;  // kDisplayOk, or why blits and locks are refused now
  void ShowIfPrimary(const Rect* written);
  void Drawn(const Rect& rect) { content_.drawn.Add(rect); }
  void CopyRect(int x, int y, const Surface& src, const Rect& src_rect, bool keyed);
  void CopyTracked(int x, int y, const Surface& src, const Rect& src_rect, bool keyed);

  Display& owner_;
  uint32_t caps_;
  int width_, height_;
  PixelFormat format_;
  int pitch_;
  std::vector<uint8_t> memory_;
  SurfaceContent content_;
  bool keyed_ = false;
  uint32_t key_low_ = 0, key_high_ = 0;
  bool locked_ = false, dc_out_ = false, lost_ = false;
  Surface* back_buffer_ = nullptr;  // of a flipping primary
  Surface* zbuffer_ = nullptr;      // attached z-buffer
  Surface* owned_by_ = nullptr;     // a back buffer belongs to its primary
};

}  // namespace platform
