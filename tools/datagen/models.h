// The game's models, sized to their collision boxes (game units; the ship and the enemies
// are 0.4 across, a shot 0.2 long, a bullet 0.1) and kept to a few triangles each.
#pragma once

#include "xfile.h"

namespace datagen {

Mesh BuildShip();   // swept-wing fighter with twin fins and a nozzle, nose toward +z (away from the
                    // camera)
Mesh BuildShot();   // slim four-sided bolt along z
Mesh BuildEnemy();  // six-sided double pyramid round the vertical axis, for the textures' cylinder
                    // wrap
Mesh BuildBullet();  // octahedron, 0.1 across
Mesh BuildStar();    // tetrahedron that faces the viewer as a small diamond

}  // namespace datagen
