#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>
#include <string>

#include "ui/Control.h"

namespace ardo::qtui {

// Twips to logical pixels (15 twips a pixel), rounded to the nearest pixel.
int ToPixels(int twips);
// A rectangle in twips as logical pixels; a negative size counts as 0.
QRect ToPixelRect(int left, int top, int width, int height);

// The colour of the model on the application's palette. The window background colour is
// the palette's `windowRole` colour (Base for text boxes and lists, Window elsewhere); the
// button-text colour is the palette's ButtonText.
QColor ToQColor(const ui::Color& color, QPalette::ColorRole windowRole);

// Text for a box of several lines: decoded, with CR LF and lone CR as line breaks.
QString ToLines(const std::string& bytes);
// The inverse: line breaks become CR LF, characters outside the code page '?'.
std::string FromLines(const QString& text);

}  // namespace ardo::qtui
