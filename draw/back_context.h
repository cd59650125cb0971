// The Back surface's device context, taken and given back by the text and GDI
// operations; while it is out the surface refuses blits, locks and flips.
#pragma once

namespace platform::gdi {
struct Context;
}

platform::gdi::Context* TakeBackContext();  // null when there is no Back surface or it refuses
void GiveBackContext(platform::gdi::Context* context);  // accepts null
