// The Cairo entry points the painting code calls, mapped on the first path
// painted into a bitmap (see win/lazylibrary.h): call them as
// libcairo::cairo_create() and so on, after libcairo::Load.
#pragma once

#include <cairo.h>

#include "win/lazylibrary.h"

#define TAVIK_LIBCAIRO_ENTRIES(X)                                                                          \
    X(cairo_image_surface_create) X(cairo_image_surface_get_data) X(cairo_image_surface_get_stride)        \
    X(cairo_surface_flush) X(cairo_surface_destroy) X(cairo_create) X(cairo_destroy) X(cairo_set_antialias) \
    X(cairo_set_fill_rule) X(cairo_set_operator) X(cairo_set_line_width) X(cairo_move_to) X(cairo_line_to) \
    X(cairo_curve_to) X(cairo_close_path) X(cairo_fill) X(cairo_stroke) X(cairo_paint)

TAVIK_LAZY_LIBRARY(libcairo, TAVIK_LIBCAIRO_SONAME, TAVIK_LIBCAIRO_ENTRIES)
