// The DirectDraw layer: every header of draw/.
#pragma once
#include "draw/blit.h"
#include "draw/picture.h"
#include "draw/screen.h"
#include "draw/transition.h"
