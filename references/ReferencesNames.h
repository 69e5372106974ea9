#pragma once

#include "ui/Names.h"
#include "ui/WindowNames.h"

// The controls of the references window Form3 and the figure window Form4, by the names
// the layout gives them.
namespace ardo::references {

using ui::windows::kFigureWindow;
using ui::windows::kReferencesWindow;

namespace form3 {
using ui::ControlName;
inline constexpr ControlName Label3{"Label3"};              // "Question"
inline constexpr ControlName RichTextBox3{"RichTextBox3"};  // the question text
inline constexpr ControlName Combo1{"Combo1"};              // "Question Graphics"
inline constexpr ControlName Label5{"Label5"};              // "a)"
inline constexpr ControlName RichTextBox4{"RichTextBox4"};  // the answer shown in slot a
inline constexpr ControlName Label6{"Label6"};              // "b)"
inline constexpr ControlName RichTextBox5{"RichTextBox5"};
inline constexpr ControlName Label7{"Label7"};  // "c)"
inline constexpr ControlName RichTextBox6{"RichTextBox6"};
inline constexpr ControlName Label8{"Label8"};  // "d)"
inline constexpr ControlName RichTextBox7{"RichTextBox7"};
inline constexpr ControlName Text1{"Text1"};                // the candidate's answer
inline constexpr ControlName Text2{"Text2"};                // the correct answer
inline constexpr ControlName Command1{"Command1"};          // "Close"
inline constexpr ControlName Label2{"Label2"};              // "Background information "
inline constexpr ControlName RichTextBox2{"RichTextBox2"};  // Comments.txt
inline constexpr ControlName Combo2{"Combo2"};              // "Answer Graphics"
}  // namespace form3

namespace form4 {
inline constexpr ui::ControlName Image1{"Image1"};
}  // namespace form4

}  // namespace ardo::references
