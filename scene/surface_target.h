// The 3D surface of the screen set-up as the render device's target.
#pragma once

namespace rm {
class RenderTarget;
}

namespace Direct3D {

rm::RenderTarget* SurfaceTarget3D();  // locks the 3D surface for each frame; always the same object

}  // namespace Direct3D
