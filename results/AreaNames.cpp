#include "results/AreaNames.h"

#include <exception>

#include "data/Catalogue.h"
#include "data/Errors.h"
#include "data/Numbers.h"
#include "data/Paths.h"
#include "results/ResultsWindow.h"
#include "state/TestState.h"
#include "ui/Desktop.h"
#include "ui/Window.h"

namespace ardo::results {
namespace {

// An area cell is one line a few dozen characters wide: it shows at most this much of the
// text, so a page keeps one whole copy of each area text (in AreaName), not two.
constexpr size_t kAreaCellBytes = 1024;

// Fills one area cell from test position q: the cell is emptied first, so a row whose
// Area.txt cannot be read never shows what an earlier page or test left there. Returns
// whether the text was read.
bool FillAreaCell(ui::Context& ctx, ui::Control& cell, int q) {
    state::TestState& s = ctx.state;
    cell.text.clear();
    const std::string path = data::paths::RefFile(
        s.TestQuestionSet[q], data::IntText(s.TestQuestionNo[q]), data::paths::kArea);
    try {
        // The reader opens, reads and closes the file within the call, on failure too.
        s.AreaText = data::ReadFirstField(ctx.root, path);
    } catch (const std::exception&) {
        // A missing, empty or unreadable Area.txt (lack of memory included) never stops the
        // results; the row stays blank.
        return false;
    }
    cell.text.assign(s.AreaText, 0, kAreaCellBytes);
    return true;
}

}  // namespace

void LoadAreaNames(ui::Context& ctx) {
    ui::Window& w = ctx.desktop.Load(kResultsWindow);
    for (int r = 0; r < kRowsPerPage; ++r) {
        if (FillAreaCell(ctx, AreaCell(w, r), r))
            ctx.state.AreaName[r] = ctx.state.AreaText;
    }
}

void LoadAreaNamesPage(ui::Context& ctx) {
    ui::Window& w = ctx.desktop.Load(kResultsWindow);
    const int base = LaterPageBase(ctx.state);
    for (int r = 0; r < kRowsPerPage; ++r) {
        const int q = base + r;
        if (FillAreaCell(ctx, AreaCell(w, r), q))
            ctx.state.AreaName[q] = ctx.state.AreaText;
    }
    if (base == 2 * kRowsPerPage)
        ctx.state.ThirdPagePending = 0;
}

}  // namespace ardo::results
