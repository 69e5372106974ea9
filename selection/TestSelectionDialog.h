#pragma once

#include "ui/Context.h"

namespace ardo::ui {
class Window;
}

namespace ardo::selection {

inline constexpr const char* kNoTestsMessage = "There are no Tests entered for this Phase.";
inline constexpr const char* kNoSelectionMessage = "Click a test before clicking OK.";
inline constexpr const char* kNotPreparedMessage =
    "A Test-set has not been prepared for this test!";

// Declares the test selection dialog "Dialog": the start-up window with the category box
// and the test list, whose OK and double click start the chosen test.
void DeclareTestSelectionDialog(ui::Window& w, ui::Context& ctx);

}  // namespace ardo::selection
