#include "draw/back_context.h"

#include "draw/screen.h"
#include "platform/gdi/context.h"

platform::gdi::Context* TakeBackContext() {
  return BackSurface ? platform::gdi::OpenSurfaceContext(*BackSurface) : nullptr;
}

void GiveBackContext(platform::gdi::Context* context) { platform::gdi::CloseContext(context); }
