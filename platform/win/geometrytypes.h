// The GDI geometry types in their Windows layout: points of 32-bit and of
// 16-bit coordinates, sizes and the world transform.
#pragma once

#include <cstddef>

#include "win/windows.h"
#include "win/sizetypes.h"

using FLOAT = float;

struct POINTL {
    LONG x;
    LONG y;
};
static_assert(sizeof(POINTL) == 8);

struct POINTS {
    SHORT x;
    SHORT y;
};
static_assert(sizeof(POINTS) == 4);

static_assert(sizeof(SIZE) == 8);

// x' = x * eM11 + y * eM21 + eDx, y' = x * eM12 + y * eM22 + eDy.
struct XFORM {
    FLOAT eM11;
    FLOAT eM12;
    FLOAT eM21;
    FLOAT eM22;
    FLOAT eDx;
    FLOAT eDy;
};
static_assert(sizeof(XFORM) == 24);
static_assert(offsetof(XFORM, eDx) == 16);

struct POINT {
    LONG x;
    LONG y;
};
static_assert(sizeof(POINT) == 8);

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
static_assert(sizeof(RECT) == 16);
