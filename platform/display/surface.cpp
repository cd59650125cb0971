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
}

Surface::~Surface() { SettleKeptFrame(); }

PixelBuffer Surface::View() {
  return PixelBuffer{memory_.data(), pitch_, width_, height_, format_};
}

PixelBuffer Surface::Pixels() {
  SettleKeptFrame();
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
  out = Pixels();  // the kept picture is copied before the lock writes over it
  return kDisplayOk;
}

void Surface::Unlock() {
  if (!locked_) return;
  locked_ = false;
  ShowIfPrimary(nullptr);
}

bool Surface::TakeDc() {
  if (Usable() != kDisplayOk) return false;
  SettleKeptFrame();
  dc_out_ = true;
  return true;
}

void Surface::GiveBackDc() {
  if (!dc_out_) return;
  dc_out_ = false;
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
  const Rect area = rect != nullptr ? *rect : Rect{0, 0, width_, height_};
  FillPixels(View(), area.left, area.top, area.right, area.bottom,
             CutToDepth(value, format_.bits_per_pixel));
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
  const int bytes = format_.BytesPerPixel();
  if (src.format_.BytesPerPixel() != bytes) return kNotSupported;
  if (src_rect.Width() == 0 || src_rect.Height() == 0) return kDisplayOk;

  BlitJob job;
  job.dst = memory_.data() + size_t(y) * pitch_ + size_t(x) * bytes;
  job.dst_pitch = pitch_;
  job.src = src.memory_.data() + size_t(src_rect.top) * src.pitch_ + size_t(src_rect.left) * bytes;
  job.src_pitch = src.pitch_;
  job.width = src_rect.Width();
  job.height = src_rect.Height();
  job.bytes_per_pixel = bytes;
  job.keyed = keyed && src.keyed_;
  job.key_low = src.key_low_;
  job.key_high = src.key_high_;
  std::vector<uint8_t> copy;
  if (&src == this && dst_rect.Overlaps(src_rect)) {  // copy from a snapshot of the source rows
    copy.assign(job.src, job.src + size_t(job.height - 1) * pitch_ + size_t(job.width) * bytes);
    job.src = copy.data();
  }
  RunBlit(job);
  ShowIfPrimary(&dst_rect);
  return kDisplayOk;
}

DisplayResult Surface::Flip() {
  if (back_buffer_ == nullptr) return kNotSupported;
  if (DisplayResult r = Usable()) return r;
  if (DisplayResult r = back_buffer_->Usable()) return r;
  std::swap(memory_, back_buffer_->memory_);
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
