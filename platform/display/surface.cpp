// Surfaces: memory, keys, locks, device contexts, blits, flips and loss.
#include "platform/display/surface.h"

#include <algorithm>
#include <utility>

#include "platform/display/blitter.h"
#include "platform/display/display.h"
#include "platform/display/fault_state.h"
#include "platform/display/kept_frame.h"

namespace platform {

namespace {

uint32_t CutToDepth(uint32_t value, int bits) {
  return bits >= 32 ? value : value & ((1u << bits) - 1);
}

}  // namespace

Surface::Surface(Display& owner, uint32_t caps, int width, int height, const PixelFormat& format)
    : owner_(owner), caps_(caps), width_(width), height_(height), format_(format) {
  pitch_ = (width * format.BytesPerPixel() + 3) & ~3;
  memory_.assign(size_t(pitch_) * size_t(height), 0);
  content_.drawn = DrawnRegion({0, 0, width, height});
}

Surface::~Surface() { SettleKeptFrame(); }

PixelBuffer Surface::View() {
  return PixelBuffer{memory_.data(), pitch_, width_, height_, format_};
}

PixelBuffer Surface::Pixels() {
  SettleKeptFrame();
  if (!dc_out_) content_.drawn.AddAll();
  return View();
}

void Surface::SettleKeptFrame() const { kept_frame::Settle(memory_.data(), memory_.size()); }

DisplayResult Surface::Usable() const {
  if (!lost_ && owner_.Away()) owner_.LoseSurfaces();
  if (lost_) return kSurfaceLost;
  if (locked_ || dc_out_) return kSurfaceBusy;
  return kDisplayOk;
}

void Surface::ShowIfPrimary(const Rect* written) {
  if (caps_ & surface_caps::kPrimary) owner_.Show(*this, written);
}

DisplayResult Surface::Lock(PixelBuffer& out) {
  if (DisplayResult r = Usable()) return r;
  if (display_faults::Current().still_drawing_locks > 0) {
    --display_faults::Current().still_drawing_locks;
    return kStillDrawing;
  }
  locked_ = true;
  SettleKeptFrame();  // the kept picture is copied before the lock writes over it
  out = View();       // what the lock draws is told at Unlock
  return kDisplayOk;
}

void Surface::Unlock(const SurfaceContent* now) {
  if (!locked_) return;
  locked_ = false;
  if (now != nullptr) {
    content_.fill = now->fill;
    content_.drawn.Clear();
    content_.drawn.Add(now->drawn, 0, 0);
  } else {
    content_.drawn.AddAll();
  }
  ShowIfPrimary(nullptr);
}

bool Surface::TakeDc() {
  if (Usable() != kDisplayOk) return false;
  SettleKeptFrame();
  dc_out_ = true;
  return true;
}

void Surface::GiveBackDc(const Rect* written) {
  if (!dc_out_) return;
  dc_out_ = false;
  if (written != nullptr)
    Drawn(*written);
  else
    content_.drawn.AddAll();
  ShowIfPrimary(nullptr);
}

void Surface::SetColorKey(uint32_t low, uint32_t high) {
  keyed_ = true;
  key_low_ = low;
  key_high_ = high;
}

bool Surface::GetColorKey(uint32_t& low, uint32_t& high) const {
  if (!keyed_) return false;
  low = key_low_;
  high = key_high_;
  return true;
}

DisplayResult Surface::Fill(const Rect* rect, uint32_t value) {
  if (DisplayResult r = Usable()) return r;
  const uint32_t v = CutToDepth(value, format_.bits_per_pixel);
  const Rect whole{0, 0, width_, height_};
  if (rect == nullptr) {
    if (RegionTracking() && v == content_.fill) {  // only what was drawn differs from v
      for (const Rect& r : content_.drawn.Rects())
        FillPixels(View(), r.left, r.top, r.right, r.bottom, v);
    } else {
      FillPixels(View(), 0, 0, width_, height_, v);
    }
    content_.fill = v;
    content_.drawn.Clear();
  } else {
    const Rect area = Intersection(*rect, whole);
    if (!area.Empty()) FillPixels(View(), area.left, area.top, area.right, area.bottom, v);
    if (v != content_.fill) Drawn(area);
  }
  ShowIfPrimary(nullptr);
  return kDisplayOk;
}

DisplayResult Surface::Stretch(const Rect& dst_rect, Surface& src, const Rect& src_rect) {
  if (DisplayResult r = Usable()) return r;
  if (&src != this)
    if (DisplayResult r = src.Usable()) return r;
  if (!dst_rect.Within(width_, height_) || !src_rect.Within(src.width_, src.height_))
    return kRectOutside;
  if (src.format_.BytesPerPixel() != format_.BytesPerPixel()) return kNotSupported;
  if (dst_rect.Width() == 0 || dst_rect.Height() == 0 || src_rect.Width() == 0 ||
      src_rect.Height() == 0)
    return kDisplayOk;
  PixelBuffer from = src.View();
  std::vector<uint8_t> copy;
  if (&src == this && dst_rect.Overlaps(src_rect)) {  // scale from a copy of the source
    copy = memory_;
    from.pixels = copy.data();
  }
  StretchPixels(View(), dst_rect, from, src_rect);
  Drawn(dst_rect);
  ShowIfPrimary(&dst_rect);
  return kDisplayOk;
}

DisplayResult Surface::BltFast(int x, int y, Surface& src, const Rect& src_rect, bool keyed) {
  if (DisplayResult r = Usable()) return r;
  // A primary is the window's client area wherever the window stands (on any
  // monitor, partly off the desktop, or full screen where a window manager
  // placed it): the point only says where that is.
  if (caps_ & surface_caps::kPrimary) x = y = 0;
  if (&src != this)
    if (DisplayResult r = src.Usable()) return r;
  const Rect dst_rect{x, y, x + src_rect.Width(), y + src_rect.Height()};
  if (!src_rect.Within(src.width_, src.height_) || !dst_rect.Within(width_, height_))
    return kRectOutside;
  if (src.format_.BytesPerPixel() != format_.BytesPerPixel()) return kNotSupported;
  if (src_rect.Width() == 0 || src_rect.Height() == 0) return kDisplayOk;
  keyed = keyed && src.keyed_;
  if (RegionTracking() && &src != this) {
    CopyTracked(x, y, src, src_rect, keyed);
  } else {
    CopyRect(x, y, src, src_rect, keyed);
    Drawn(dst_rect);
  }
  ShowIfPrimary(&dst_rect);
  return kDisplayOk;
}

// Copies only what can differ. Keyed from a source whose fill value is key:
// the source's drawn rectangles. Opaque between surfaces filled alike: where
// either has been drawn, after which the destination's drawn rectangles inside
// the copy are the source's. Otherwise all of src_rect.
void Surface::CopyTracked(int x, int y, const Surface& src, const Rect& src_rect, bool keyed) {
  const int dx = x - src_rect.left, dy = y - src_rect.top;
  const Rect dst_rect = Moved(src_rect, dx, dy);
  const uint32_t fill = src.content_.fill;
  if (keyed && fill - src.key_low_ <= src.key_high_ - src.key_low_) {
    for (const Rect& r : src.content_.drawn.Rects()) {
      const Rect part = Intersection(r, src_rect);
      if (part.Empty()) continue;
      CopyRect(part.left + dx, part.top + dy, src, part, true);
      Drawn(Moved(part, dx, dy));
    }
    return;
  }
  if (keyed || fill != content_.fill) {
    CopyRect(x, y, src, src_rect, keyed);
    if (!keyed) content_.drawn.DropInside(dst_rect);
    Drawn(dst_rect);
    return;
  }
  // Where both were drawn the copy is made twice, which is cheaper than merging the two lists.
  auto copy = [&](const Rect& to) {
    if (!to.Empty()) CopyRect(to.left, to.top, src, Moved(to, -dx, -dy), false);
  };
  for (const Rect& r : content_.drawn.Rects()) copy(Intersection(r, dst_rect));
  content_.drawn.DropInside(dst_rect);
  for (const Rect& r : src.content_.drawn.Rects()) {
    const Rect to = Moved(Intersection(r, src_rect), dx, dy);
    copy(to);
    Drawn(to);
  }
}

// One unscaled copy of src_rect to (x, y), both inside their surfaces; a copy
// within one surface reads from a snapshot of the source rows.
void Surface::CopyRect(int x, int y, const Surface& src, const Rect& src_rect, bool keyed) {
  const int bytes = format_.BytesPerPixel();
  BlitJob job;
  job.dst = memory_.data() + size_t(y) * pitch_ + size_t(x) * bytes;
  job.dst_pitch = pitch_;
  job.src = src.memory_.data() + size_t(src_rect.top) * src.pitch_ + size_t(src_rect.left) * bytes;
  job.src_pitch = src.pitch_;
  job.width = src_rect.Width();
  job.height = src_rect.Height();
  job.bytes_per_pixel = bytes;
  job.keyed = keyed;
  job.key_low = src.key_low_;
  job.key_high = src.key_high_;
  std::vector<uint8_t> copy;
  const Rect dst_rect{x, y, x + job.width, y + job.height};
  if (&src == this && dst_rect.Overlaps(src_rect)) {
    copy.assign(job.src, job.src + size_t(job.height - 1) * pitch_ + size_t(job.width) * bytes);
    job.src = copy.data();
  }
  RunBlit(job);
}

DisplayResult Surface::Flip() {
  if (back_buffer_ == nullptr) return kNotSupported;
  if (DisplayResult r = Usable()) return r;
  if (DisplayResult r = back_buffer_->Usable()) return r;
  std::swap(memory_, back_buffer_->memory_);
  std::swap(content_, back_buffer_->content_);
  ShowIfPrimary(nullptr);
  return kDisplayOk;
}

Surface* Surface::Attached(uint32_t caps) {
  if (back_buffer_ != nullptr && (back_buffer_->caps_ & caps) == caps) return back_buffer_;
  if (zbuffer_ != nullptr && (zbuffer_->caps_ & caps) == caps) return zbuffer_;
  return nullptr;
}

DisplayResult Surface::Attach(Surface& other) {
  if (!(other.caps_ & surface_caps::kZBuffer) || &other.owner_ != &owner_) return kNotSupported;
  if (other.width_ < width_ || other.height_ < height_) return kNotSupported;
  zbuffer_ = &other;
  return kDisplayOk;
}

DisplayResult Surface::Restore() {
  if (owner_.Away()) return kSurfaceLost;
  if (lost_) {
    lost_ = false;
    SettleKeptFrame();
    std::fill(memory_.begin(), memory_.end(), 0);
    content_.fill = 0;
    content_.drawn.Clear();
  }
  if (back_buffer_ != nullptr) back_buffer_->Restore();
  return kDisplayOk;
}

void Surface::Release() {
  if (owned_by_ != nullptr) return;  // a back buffer goes with its primary
  if (back_buffer_ != nullptr) owner_.Forget(back_buffer_);
  owner_.Forget(this);
}

}  // namespace platform
