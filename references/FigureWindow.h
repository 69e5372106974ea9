#pragma once

#include "ui/Context.h"

namespace ardo::ui {
struct Control;
class Desktop;
class Window;
}  // namespace ardo::ui

namespace ardo::references {

// The two forms in which the program writes a figure's path; both name the same file.
enum class FigurePath {
    Backslash,  // "\Ardo\FigFiles\" + name + ".jpg": the exam window's list
    Slash,      // "/Ardo/FigFiles/" + name + ".jpg": the references window's lists
};

// Declares the figure window Form4 "Figure": Image1 at (0, 0), 5520 x 3975 twips, centred
// when it is created; keys in it are refused by the keyboard lock.
void DeclareFigureWindow(ui::Window& w, ui::Desktop& desktop);

// Shows the figure of the selected entry of a figure list in the figure window: the name
// kept with that entry (ReadFigureEntries), read and unmasked in memory (the file is never
// written), the window created if needed, set to normal, the picture at its natural size,
// the window fitted to it (picture + 20 twips wide, + 500 high; its top-left corner stays)
// and shown modeless. A figure that is missing or does not decode shows
// `The figure "NAME" cannot be shown.` and changes nothing else: an open figure window keeps
// its picture and size, a closed one stays closed. Does nothing when no entry is selected.
void ShowFigure(ui::Context& ctx, const ui::Control& list, FigurePath path);

}  // namespace ardo::references
