#pragma once

#include "results/ResultsNames.h"
#include "ui/Context.h"
#include "ui/WindowNames.h"

namespace ardo::ui {
class Desktop;
class Window;
}  // namespace ardo::ui
namespace ardo::state {
struct TestState;
}

namespace ardo::results {

using ui::windows::kResultsWindow;

// The pages there are, of kRowsPerPage rows each: questions beyond the third page (index
// 81 and up) are marked and counted but never listed.
inline constexpr int kPages = 3;
// The last test position the marking visits.
inline constexpr int kLastPosition = 100;

// The close box of the results window says this and keeps the window: End leaves it.
inline constexpr const char* kClickEndMessage = "Please click End to leave the results.";

// Declares the results window Form2 on `w`: its controls in their design state and the
// handlers of its load, "Next Page", "First Page", "End" and "Print " (PrintReport); the
// keyboard lock holds in the window itself.
void DeclareResultsWindow(const ui::Context& ctx, ui::Window& w);

// The first test position of the page after page 1 that ResultPage names: 27 for page 2
// (ResultPage 1), 54 for page 3 (ResultPage 2 or more). Never fails.
int LaterPageBase(const state::TestState& s);

// Fills row `row` (0 to 26) of the results window from test position `q`: its result,
// topic and bank number, and, when `writeNumber`, its No. cell (q + 1). A position without
// a result empties the row's cells, the No. cell included. Throws IndexError for a row or
// position outside its array.
void FillResultRow(const state::TestState& s, ui::Window& w, int row, int q, bool writeNumber);

// "Next Page": shows page 2 after page 1, page 3 after a full page 2. Fails only when an
// index leaves its bounds (not on valid state).
void NextPage(ui::Context& ctx);

// "First Page": numbers the rows "1" to "27" and runs ShowResults again.
void FirstPage(ui::Context& ctx);

// "End": clears the shared test state, closes the exam window, the results window and the
// test selection dialog and opens the dialog afresh. The references and figure windows stay
// as they are.
void EndTest(ui::Context& ctx);

// Hides the finish, tags and warning dialogs (Dialog1, Dialog2, Dialog4) so that none of
// them can act once the test has been handed to the results. Does nothing for a dialog
// that is not loaded.
void HideTestDialogs(ui::Desktop& desktop);

}  // namespace ardo::results
