// The DirectDraw layer: every header of draw/.
#pragma once
#include "draw/blit.h"
#include "draw/effects.h"
#include "draw/gdi.h"
#include "draw/picture.h"
#include "draw/rotate.h"
#include "draw/screen.h"
#include "draw/text.h"
#include "draw/transition.h"
