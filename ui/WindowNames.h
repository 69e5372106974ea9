#pragma once

#include "ui/Names.h"

// Every window of the program, by the name the desktop knows it by. Windows reach each
// other only by these names, through the Desktop.
namespace ardo::ui::windows {

inline constexpr WindowName kSelectionDialog{"Dialog"};  // the test selection dialog
inline constexpr WindowName kExamWindow{"Form1"};
inline constexpr WindowName kResultsWindow{"Form2"};
inline constexpr WindowName kReferencesWindow{"Form3"};
inline constexpr WindowName kFigureWindow{"Form4"};
inline constexpr WindowName kBackgroundWindow{"Form5"};
inline constexpr WindowName kFinishDialog{"Dialog1"};   // "Get Result"
inline constexpr WindowName kTagsDialog{"Dialog2"};     // "Cancel all Tags"
inline constexpr WindowName kWarningDialog{"Dialog4"};  // the five-minute warning
inline constexpr WindowName kCopyNotice{"Dialog5"};

// The one control that another window's module reads: the exam window's test-name box,
// printed on the result report.
inline constexpr ControlName kExamTestNameBox{"Text2"};

}  // namespace ardo::ui::windows
