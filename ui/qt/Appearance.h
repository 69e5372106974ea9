#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <string>

#include "ui/Control.h"
#include "ui/qt/QtDesktop.h"

namespace ardo::qtui {

// The scale of a run: logical pixels per pixel of the layouts (15 twips). One scale holds
// for every window of the run, so a layout in twips grows with the screen as a whole.
// A fitted scale is never below this, whatever the screen: the windows stay whole.
inline constexpr double kSmallestFit = 0.1;

// The window frame the fit allows for around a window's client area (title bar and
// borders), in logical pixels; the window system draws it unscaled.
inline constexpr QMargins kFrameAllowance{8, 32, 8, 8};

// The largest scale at which a window of `layout` pixels (its size at scale 1), with the
// frame around it, fits `available` (the screen's available area, logical pixels); at most
// kMaxScale, at least kSmallestFit.
double FitScale(QSize available, QSize layout, QMargins frame = kFrameAllowance);

// Where a window of `size` (its client area) goes when the model places it at `at`: moved
// only as far as it takes to keep it, with the frame, inside `available`, so that no
// window opens partly off the screen. A window larger than `available` keeps its top left
// corner on the screen.
QPoint KeepOnScreen(QPoint at, QSize size, QRect available, QMargins frame = kFrameAllowance);

// Twips to logical pixels at `scale` (15 twips a pixel at scale 1), rounded to the
// nearest pixel.
int ToPixels(int twips, double scale);
// Logical pixels to twips at `scale`, rounded to the nearest twip.
int ToTwips(int pixels, double scale);
// A rectangle in twips as logical pixels; a negative size counts as 0.
QRect ToPixelRect(int left, int top, int width, int height, double scale);

// The windows' font at `scale`: the layouts are made for a sans-serif face of 8 points at
// 96 dots per inch (11 pixels). `points` above 0 asks for that size instead.
QFont WindowFont(double scale, double points = 0);

// The colour of the model on the application's palette. The window background colour is
// the palette's `windowRole` colour (Base for text boxes and lists, Window elsewhere); the
// button-text colour is the palette's ButtonText.
QColor ToQColor(const ui::Color& color, QPalette::ColorRole windowRole);

// Text for a box of several lines: decoded, with CR LF and lone CR as line breaks.
QString ToLines(const std::string& bytes);
// The inverse: line breaks become CR LF, characters outside the code page '?'.
std::string FromLines(const QString& text);

}  // namespace ardo::qtui
