/*
 * Gives each control an accessible name for the Qt interface. AccessibleName tries four sources in
 * order. First comes a fixed role from kRoles, matched by window and control name. Next comes a
 * numbered role for elements of the exam window's Text7 array and the results window's row arrays.
 * Then it uses the trimmed caption of a label or button. Failing those, it returns "decoration"
 * for a label, picture box, image or line, and the control's kind name for anything else.
 */
#include "ui/qt/AccessibleNames.h"

#include <array>
#include <string>

#include "ui/WindowNames.h"
#include "ui/qt/Cp1252.h"

namespace ardo::qtui {
namespace {

using ui::ControlKind;

// A control whose text is the content it shows or changes while the window is open:
// named by its role.
struct Role {
    std::string_view window;
    std::string_view control;
    const char* name;
};

namespace w = ui::windows;

// Searched linearly on both window and control text, and the first match wins. These roles take
// precedence over captions and array roles.
constexpr std::array kRoles{
    // The test selection dialog.
    Role{w::kSelectionDialog.Text(), "Image1", "picture"},
    Role{w::kSelectionDialog.Text(), "Text1", "program name"},
    Role{w::kSelectionDialog.Text(), "Text3", "subtitle"},
    Role{w::kSelectionDialog.Text(), "Text2", "how to start"},
    Role{w::kSelectionDialog.Text(), "Combo1", "category"},
    Role{w::kSelectionDialog.Text(), "List1", "tests of the category"},
    // The exam window.
    Role{w::kExamWindow.Text(), "Text2", "test name"},
    Role{w::kExamWindow.Text(), "Label4", "question number"},
    Role{w::kExamWindow.Text(), "Label8", "points for this question"},
    Role{w::kExamWindow.Text(), "RichTextBox1", "question text"},
    Role{w::kExamWindow.Text(), "RichTextBox2", "answer a"},
    Role{w::kExamWindow.Text(), "RichTextBox3", "answer b"},
    Role{w::kExamWindow.Text(), "RichTextBox4", "answer c"},
    Role{w::kExamWindow.Text(), "RichTextBox5", "answer d"},
    Role{w::kExamWindow.Text(), "Command1", "choose answer a"},
    Role{w::kExamWindow.Text(), "Command2", "choose answer b"},
    Role{w::kExamWindow.Text(), "Command3", "choose answer c"},
    Role{w::kExamWindow.Text(), "Command4", "choose answer d"},
    Role{w::kExamWindow.Text(), "Text1", "help"},
    Role{w::kExamWindow.Text(), "Text3", "help"},
    Role{w::kExamWindow.Text(), "Text4", "help"},
    Role{w::kExamWindow.Text(), "Text5", "help"},
    Role{w::kExamWindow.Text(), "Text6", "help"},
    Role{w::kExamWindow.Text(), "Combo1", "figures of this question"},
    Role{w::kExamWindow.Text(), "Label5", "minutes remaining"},
    Role{w::kExamWindow.Text(), "ProgressBar1", "time used"},
    Role{w::kExamWindow.Text(), "Label18", "Start"},
    Role{w::kExamWindow.Text(), "Label19", "Finish"},
    Role{w::kExamWindow.Text(), "Picture9", "Finish"},
    // The results window.
    Role{w::kResultsWindow.Text(), "Label2", "candidate"},
    Role{w::kResultsWindow.Text(), "Label4", "unique test number"},
    Role{w::kResultsWindow.Text(), "Label9", "marks obtained"},
    Role{w::kResultsWindow.Text(), "Label11", "marks possible"},
    Role{w::kResultsWindow.Text(), "Label12", "percentage"},
    Role{w::kResultsWindow.Text(), "Label13", "result of the test"},
    // The references window.
    Role{w::kReferencesWindow.Text(), "RichTextBox3", "question text"},
    Role{w::kReferencesWindow.Text(), "RichTextBox4", "answer a"},
    Role{w::kReferencesWindow.Text(), "RichTextBox5", "answer b"},
    Role{w::kReferencesWindow.Text(), "RichTextBox6", "answer c"},
    Role{w::kReferencesWindow.Text(), "RichTextBox7", "answer d"},
    Role{w::kReferencesWindow.Text(), "Text1", "your answer"},
    Role{w::kReferencesWindow.Text(), "Text2", "correct answer"},
    Role{w::kReferencesWindow.Text(), "RichTextBox2", "background information"},
    Role{w::kReferencesWindow.Text(), "Combo1", "question graphics"},
    Role{w::kReferencesWindow.Text(), "Combo2", "answer graphics"},
    // The figure window and the small dialogs.
    Role{w::kFigureWindow.Text(), "Image1", "figure"},
    Role{w::kFinishDialog.Text(), "Text1", "message"},
    Role{w::kTagsDialog.Text(), "Text1", "message"},
};

// The rows of the results window: 27 a page; Text3 holds Topic, Result and Ques Bank No.
constexpr int kResultRows = 27;

// Turns an element index into a 1-based row within a page of 27, so index 30 gives row 4. For
// Text3 the page picks the column meaning: index 30 is "result, row 4" and index 60 is "question
// bank number, row 7". Text1 and Text2 are named by row only, and other names or index -1 get no
// role.
std::string RowRole(std::string_view control, int index) {
    if (index < 0)
        return {};
    const std::string row = ", row " + std::to_string(index % kResultRows + 1);
    if (control == "Text2")
        return "number" + row;
    if (control == "Text1")
        return "area of knowledge" + row;
    if (control == "Text3") {
        switch (index / kResultRows) {
            case 0:
                return "topic" + row;
            case 1:
                return "result" + row;
            default:
                return "question bank number" + row;
        }
    }
    return {};
}

// The role of a control array's element, "" when the control is not one.
std::string ArrayRole(std::string_view window, const ui::Control& c) {
    // Element 0 is "question 1 in the list", element 1 is "question 2", and so on.
    if (window == w::kExamWindow.Text() && c.name == "Text7")
        return "question " + std::to_string(c.index + 1) + " in the list";
    if (window == w::kResultsWindow.Text())
        return RowRole(c.name, c.index);
    return {};
}

// A caption without the spaces some captions carry at either end (" Start", "Print ").
QString Caption(const std::string& text) {
    // DecodeCp1252 turns the stored bytes into a QString; trimmed drops whitespace at both ends.
    return DecodeCp1252(text).trimmed();
}

}  // namespace

QString AccessibleName(std::string_view window, const ui::Control& control) {
    for (const Role& role : kRoles) {
        if (role.window == window && role.control == control.name)
            return QString::fromUtf8(role.name);
    }
    // An empty result from ArrayRole means no role, and the search moves on to captions.
    if (const std::string role = ArrayRole(window, control); !role.empty())
        return QString::fromStdString(role);
    switch (control.kind) {
        case ControlKind::Label:
        case ControlKind::Button:
            // A label or button whose caption is empty or all blank falls through to the
            // kind-based names below.
            if (const QString caption = Caption(control.text); !caption.isEmpty())
                return caption;
            break;
        default:
            break;
    }
    switch (control.kind) {
        case ControlKind::Label:
        case ControlKind::PictureBox:
        case ControlKind::Image:
        case ControlKind::Line:
            // Labels reach here only when they have no caption left after trimming.
            return QStringLiteral("decoration");
        default:
            // Every other kind, and a captionless button, is named by its kind.
            return QString::fromUtf8(ui::KindName(control.kind));
    }
}

}  // namespace ardo::qtui
