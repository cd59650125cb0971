// The inside of a device context, shared by the drawing files of the GDI stand-in.
#pragma once
#include "platform/gdi/context.h"
#include "platform/gdi/pixel_codec.h"

namespace platform::gdi {

struct Context {
  explicit Context(const PixelBuffer& target) : codec(target) {}

  PixelCodec codec;
  Font* font = nullptr;  // null: the stock font
  Pen pen{};
  Brush brush{};
  Color text_color = 0x000000;
  Color back_color = 0xFFFFFF;
  BackMode back_mode = BackMode::Opaque;
  Point position{};
  Surface* surface = nullptr;  // given back on close, when the context came from one
};

}  // namespace platform::gdi
