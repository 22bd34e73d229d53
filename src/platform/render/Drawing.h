#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

typedef struct _cairo cairo_t;

namespace render {

// The platform's own tint and its red for warnings and badges.
inline const ui::Color kSystemBlue = ui::Color::rgb(0, 122, 255);
inline const ui::Color kSystemRed = ui::Color::rgb(255, 59, 48);

// Small steps every painter takes, in points.

// Makes `color` the source (a pattern colour tiles its picture).
void setColor(cairo_t* cr, const ui::Color& color);
// Adds a rectangle with rounded corners (radius 0: a plain one) to the path.
void addRoundedRect(cairo_t* cr, const ui::Rect& rect, double radius);
void fillRect(cairo_t* cr, const ui::Rect& rect, const ui::Color& color);
void strokeLine(cairo_t* cr, ui::Point from, ui::Point to, const ui::Color& color, double width);
void fillCircle(cairo_t* cr, ui::Point centre, double radius, const ui::Color& color);
// Whether `rect` (user space) reaches into the area the clip leaves.
bool isInClip(cairo_t* cr, const ui::Rect& rect);

}  // namespace render
