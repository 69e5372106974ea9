/*
 * Raises the figure window, then the finish dialog, so the finish dialog is raised last.
 */
#include "ui/WindowStacking.h"

#include "ui/Desktop.h"
#include "ui/WindowNames.h"

namespace ardo::ui {

void BringFiguresToFront(Desktop& desktop) {
    desktop.BringToFront(windows::kFigureWindow);
    desktop.BringToFront(windows::kFinishDialog);
}

}  // namespace ardo::ui
