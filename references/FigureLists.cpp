/*
 * Fills a figure combo list from a question's figure list file. ReadFigureEntries copies the
 * shared figure array into a fixed slot array, lets the data reader fill it, copies it back and
 * adds one entry per non-empty slot read. FillFigureList empties the exam window's list, sets its
 * caption before the read and builds the path for the current question. After a failed read the
 * text therefore changes twice, and each change raises the figure windows.
 */
#include "references/FigureLists.h"

#include <array>
#include <string>

#include "data/Catalogue.h"
#include "data/Numbers.h"
#include "data/Paths.h"
#include "ui/Control.h"
#include "ui/WindowStacking.h"

namespace ardo::references {
namespace {

constexpr const char* kListCaption = "Graphic Figures";

// Sets the list's text; a change of the text is the list's change event.
void SetListText(ui::Context& ctx, ui::Control& list, const std::string& text) {
    // Unchanged text raises nothing, so repeating the caption costs no window stacking.
    if (list.text == text) {
        return;
    }
    list.text = text;
    ui::BringFiguresToFront(ctx.desktop);
}

}  // namespace

bool ReadFigureEntries(ui::Context& ctx, ui::Control& list, const std::string& path,
                       state::StrArray<500>& figures) {
    auto& s = ctx.state;
    // The reader starts from the names the array already holds, and whatever it leaves in a slot
    // is written back.
    std::array<std::string, data::kFigureSlots> slots;
    for (int k = 0; k < data::kFigureSlots; ++k) {
        slots[static_cast<size_t>(k)] = figures[k];
    }
    int slotsRead = 0;
    const bool complete = data::ReadFigureList(ctx.root, path, slots, &slotsRead);
    for (int k = 0; k < data::kFigureSlots; ++k) {
        figures[k] = slots[static_cast<size_t>(k)];
    }
    // One entry per non-empty slot read; a failure keeps the entries added before it.
    for (s.LoopIndex = 0; s.LoopIndex < slotsRead; ++s.LoopIndex) {
        const std::string& name = figures[s.LoopIndex];
        if (!name.empty()) {
            list.AddItem("Fig." + data::IntText(s.LoopIndex + 1), name);
        }
    }
    return complete;
}

void FillFigureList(ui::Context& ctx, ui::Control& list) {
    auto& s = ctx.state;
    list.Clear();
    SetListText(ctx, list, kListCaption);

    // The path is built from the current test position's question set and its bank number.
    const int c = s.CurrentQuestion;
    const std::string path = data::paths::RefFile(
        s.TestQuestionSet[c], data::IntText(s.TestQuestionNo[c]), data::paths::kFigArray);
    if (!ReadFigureEntries(ctx, list, path, s.QuestionFigure)) {
        SetListText(ctx, list, "");
    }
}

}  // namespace ardo::references
