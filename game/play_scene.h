// The play frame's picture: every pooled object placed as a 3D model, the
// scene rendered over the cleared back buffer, and the score display.
#pragma once

enum class ControlScheme { Easy, Standard };

void DrawPlayScene(ControlScheme scheme);  // stars, ship, camera (standard), shots, enemies, boss,
                                           // bullets, render, scores
