// Screen transitions and the end of every frame: wipes that open or close the
// picture by moving the clip rectangle, tile fades laid over the frame, the
// scroll viewer, and presenting the Back surface by flip or copy.
#pragma once
#include <cstdint>

struct WipeEdges {
  int32_t left, top, right, bottom;
};

extern int32_t WipeState;    // 0 idle, 1 opening, 2 closing, -1 closed (the clip stays collapsed)
extern int32_t WipeOpened;   // 1 once an opening wipe completed
extern int32_t WipeClosed;   // 1 once a closing wipe completed
extern WipeEdges WipeFull;   // the clip rectangle when the wipe started
extern int32_t WipePattern;  // 1..9
extern int32_t WipeClosing;  // nonzero for a closing wipe
extern float WipeSpeed;      // pixels per second
extern int32_t WipeBand;     // band width of patterns 8 and 9
extern int32_t FadeLevel;    // 0 no fade, else the mask tile 1..10 drawn next
extern int32_t FadeStep;     // -1 fading in, +1 fading out (the game is frozen), 0 none
extern int32_t ScrollOn;     // 1 while the scroll viewer is shown
extern float ScrollDriftX, ScrollDriftY;  // drift of the viewer's tiled background

namespace DirectDraw {

int32_t StartWipe(int32_t closing, int32_t pattern, float speed,
                  int32_t band);  // 1 started, 0 while one runs
int32_t StepWipe();   // moves the running wipe's edges; 1 when a step was made, 0 when none runs
void CloseWipe();     // collapses the clip rectangle at once (WipeState -1)
void StartFadeIn();   // tiles 9 down to 0, one per present
void StartFadeOut();  // tiles 0 to 9, the game frozen meanwhile, then PendingState
void ToggleScroll();  // shows the scroll viewer (when a page is loaded) or hides it
void InvertRect(int32_t left, int32_t top, int32_t right,
                int32_t bottom);  // inverts a rectangle of Back
void Present();                   // fade step, scroll viewer, then the Back surface shown

}  // namespace DirectDraw
