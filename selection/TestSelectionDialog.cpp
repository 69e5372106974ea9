#include "selection/TestSelectionDialog.h"

#include <algorithm>
#include <exception>

#include "data/Catalogue.h"
#include "data/Errors.h"
#include "data/Paths.h"
#include "selection/DialogPicture.h"
#include "selection/PrepareTest.h"
#include "selection/SelectionNames.h"
#include "selection/TestLength.h"
#include "state/TestState.h"
#include "ui/Desktop.h"
#include "ui/Window.h"

namespace ardo::selection {
namespace {

using ui::Color;
using ui::ControlKind;

constexpr const char* kHeading = "Select primary area";
constexpr int kMaxTwips16 = 32767;

// Puts a list read from a file into a list array from entry 0 on.
template <typename Array>
void CopyList(const std::vector<std::string>& names, Array& list) {
    for (size_t i = 0; i < names.size(); ++i)
        list[static_cast<long long>(i)] = names[i];
}

// Form_Load: the background over the whole screen, then the category box from Primary.txt.
// No trap: a missing or over-long category list is the fatal report.
void LoadDialog(ui::Window& w, ui::Context& ctx) {
    auto& s = ctx.state;
    ui::Window& back = ctx.desktop.Load(ui::windows::kBackgroundWindow);
    back.top = 0;
    back.left = 0;
    // Both are 16-bit; a screen beyond 32767 twips (2184 pixels) is clamped to fit.
    s.BackWidth = static_cast<int16_t>(std::min(ctx.desktop.ScreenWidthTwips(), kMaxTwips16));
    s.BackHeight = static_cast<int16_t>(std::min(ctx.desktop.ScreenHeightTwips(), kMaxTwips16));
    back.width = s.BackWidth;
    back.height = s.BackHeight;
    ctx.desktop.Show(ui::windows::kBackgroundWindow);

    CopyList(data::ReadNameList(ctx.root, data::paths::PrimaryList(), s.CategoryName.kSize),
             s.CategoryName);
    auto& combo = w(dialog::Combo1);
    for (s.LoopIndex = 0; s.LoopIndex <= 200; ++s.LoopIndex) {
        if (s.CategoryName[s.LoopIndex].empty())
            break;
        combo.AddItem(s.CategoryName[s.LoopIndex]);
    }
}

// Combo1_Click: the tests of the chosen category.
void ChooseCategory(ui::Window& w, ui::Context& ctx) {
    auto& s = ctx.state;
    const std::string category = w(dialog::Combo1).text;
    if (category == kHeading)
        return;
    try {
        s.TestName.Clear();
        CopyList(
            data::ReadNameList(ctx.root, data::paths::CategoryTestList(category), s.TestName.kSize),
            s.TestName);
        auto& list = w(dialog::List1);
        list.Clear();
        for (s.LoopIndex = 0; s.LoopIndex <= 200; ++s.LoopIndex) {
            if (s.TestName[s.LoopIndex].empty())
                break;
            list.AddItem(s.TestName[s.LoopIndex]);
        }
    } catch (const std::exception&) {
        // Any failure of reading the list, lack of memory included.
        ctx.desktop.MessageBox(kNoTestsMessage);
    }
}

// OKButton_Click (checkSelection) and List1_DblClick: start the selected test.
void StartTest(ui::Window& w, ui::Context& ctx, bool checkSelection) {
    auto& s = ctx.state;
    if (checkSelection && w(dialog::List1).SelectedText().empty()) {
        ctx.desktop.MessageBox(kNoSelectionMessage);
        return;
    }
    w.pointer = ui::MousePointer::Hourglass;
    try {
        // Nothing of an earlier or failed attempt may reach the new test.
        state::ClearForNewStart(s);
        const std::string category = w(dialog::Combo1).text;
        const std::string test = w(dialog::List1).SelectedText();
        ReadTestDefinition(ctx, category, test);
        s.ChosenCategory = category;
        const TestLength length = TestLengthFor(s.TestLengthCode);
        s.TestLengthClass = length.lengthClass;
        s.TestMinutes = length.minutes;
        PrepareTest(ctx);
    } catch (const std::exception& e) {
        // Any failure of the start, lack of memory included. The dialog stays open with its
        // choices; the pointer comes back; standard error says why.
        w.pointer = ui::MousePointer::Normal;
        ctx.desktop.SayWhy(e);
        ctx.desktop.MessageBox(kNotPreparedMessage);
    }
}

ui::Control& AddText(ui::Window& w, ui::ControlName name, std::string text, int left, int top,
                     int width, int height, int tab) {
    auto& c = w.Add(ControlKind::TextBox, name).Place(left, top, width, height);
    c.text = std::move(text);
    c.tabIndex = tab;
    c.fore = ui::kBlack;
    return c;
}

}  // namespace

void DeclareTestSelectionDialog(ui::Window& w, ui::Context& ctx) {
    w.caption = "Test Selection";
    w.width = 6600;
    w.height = 7200;
    w.centred = true;
    w.back = Color::Rgb(232, 238, 246);

    auto& image = w.Add(ControlKind::Image, dialog::Image1).Place(120, 120, 6240, 1500);
    image.stretch = true;
    image.picture = MakeDialogPicture();

    const Color panel = Color::Rgb(232, 238, 246);
    auto& t1 = AddText(w, dialog::Text1, "Ardo Exam", 120, 1740, 6240, 375, 5);
    t1.bold = true;
    t1.fontSize = 12;
    t1.back = panel;
    auto& t3 = AddText(w, dialog::Text3, "Pilot Licence Theory\r\nMock Examinations", 120, 2160,
                       6240, 600, 6);
    t3.back = panel;
    auto& t2 = AddText(w, dialog::Text2,
                       "Choose a category, then a test. Every sitting draws a fresh set of "
                       "questions.",
                       120, 2820, 6240, 375, 4);
    t2.back = panel;

    auto& combo = w.Add(ControlKind::ComboBox, dialog::Combo1).Place(120, 3300, 6240, 315);
    combo.text = "Select a Category";
    combo.tabIndex = 2;
    combo.fore = ui::kBlack;

    auto& list = w.Add(ControlKind::ListBox, dialog::List1).Place(120, 3720, 6240, 2550);
    list.tabIndex = 3;
    list.fore = ui::kBlack;

    auto& cancel = w.Add(ControlKind::Button, dialog::CancelButton).Place(120, 6420, 1500, 420);
    cancel.text = "End";
    cancel.tabIndex = 1;

    auto& ok = w.Add(ControlKind::Button, dialog::OKButton).Place(4860, 6420, 1500, 420);
    ok.text = "OK";
    ok.tabIndex = 0;
    ok.isDefault = true;
    // The three texts of the dialog are for reading only.
    for (ui::Control* text : {&t1, &t2, &t3})
        text->locked = true;

    w.onLoad = [&w, &ctx] { LoadDialog(w, ctx); };
    combo.onClick = [&w, &ctx] { ChooseCategory(w, ctx); };
    ok.onClick = [&w, &ctx] { StartTest(w, ctx, true); };
    list.onDblClick = [&w, &ctx] { StartTest(w, ctx, false); };
    cancel.onClick = [&ctx] { ctx.desktop.End(); };
}

}  // namespace ardo::selection
