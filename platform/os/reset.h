// The whole of the operating-system layer back to where a program starts.
#pragma once

namespace os {

// Every window, class, message, key, box, recording, clock and setting of this layer back to
// program start; SDL video is quit, to be started afresh. Safe when nothing was started.
void ResetState();

}  // namespace os
