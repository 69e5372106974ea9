#pragma once

#include <array>

#include "ui/Names.h"
#include "ui/WindowNames.h"

// The controls of the exam module's windows, by the names the layout gives them. Every
// declaration, handler and test writes these constants, never the name's text.
namespace ardo::exam {

namespace form1 {
using ui::ControlName;
// Decoration: the blue panels, the cyan marks beside the question number, the corners.
inline constexpr ControlName Label6{"Label6"};
inline constexpr ControlName Label9{"Label9"};
inline constexpr ControlName Label11{"Label11"};
inline constexpr ControlName Label12{"Label12"};
inline constexpr ControlName Label13{"Label13"};
inline constexpr ControlName Label14{"Label14"};
inline constexpr ControlName Label15{"Label15"};
inline constexpr ControlName Picture1{"Picture1"};
inline constexpr ControlName Picture2{"Picture2"};
inline constexpr ControlName Picture3{"Picture3"};
inline constexpr ControlName Picture4{"Picture4"};
inline constexpr ControlName Picture5{"Picture5"};
inline constexpr ControlName Picture6{"Picture6"};
inline constexpr ControlName Picture7{"Picture7"};
inline constexpr ControlName Picture8{"Picture8"};
inline constexpr ControlName Command5{"Command5"};  // the hidden Cancel button
// Title, question number and points.
inline constexpr ControlName Text2 = ui::windows::kExamTestNameBox;  // the test's name
inline constexpr ControlName Label3{"Label3"};
inline constexpr ControlName Label4{"Label4"};  // number of the question on screen
inline constexpr ControlName Label7{"Label7"};
inline constexpr ControlName Label8{"Label8"};  // points of the question on screen
// The question, its answers and their buttons "a)" to "d)".
inline constexpr ControlName RichTextBox1{"RichTextBox1"};
inline constexpr ControlName RichTextBox2{"RichTextBox2"};
inline constexpr ControlName RichTextBox3{"RichTextBox3"};
inline constexpr ControlName RichTextBox4{"RichTextBox4"};
inline constexpr ControlName RichTextBox5{"RichTextBox5"};
inline constexpr ControlName Label10{"Label10"};
inline constexpr ControlName Command1{"Command1"};
inline constexpr ControlName Command2{"Command2"};
inline constexpr ControlName Command3{"Command3"};
inline constexpr ControlName Command4{"Command4"};
// Navigation and tagging.
inline constexpr ControlName Label20{"Label20"};  // "<< Previous Question"
inline constexpr ControlName Label21{"Label21"};  // "Next Question >>"
inline constexpr ControlName Label22{"Label22"};  // "Tag / Clear"
// The question list: Text7(0) to Text7(95).
inline constexpr ControlName Text7{"Text7"};
// The tutorial panel and the figure list.
inline constexpr ControlName Label1{"Label1"};
inline constexpr ControlName Text1{"Text1"};
inline constexpr ControlName Text3{"Text3"};
inline constexpr ControlName Text4{"Text4"};
inline constexpr ControlName Text5{"Text5"};
inline constexpr ControlName Text6{"Text6"};
inline constexpr ControlName Combo1{"Combo1"};
// Start, Finish, the minutes remaining, the time used.
inline constexpr ControlName Label16{"Label16"};  // " Start"
inline constexpr ControlName Label18{"Label18"};  // the strip left of Start
inline constexpr ControlName Label17{"Label17"};  // "Finish"
inline constexpr ControlName Label19{"Label19"};  // the strip left of Finish
inline constexpr ControlName Picture9{"Picture9"};
inline constexpr ControlName Label2{"Label2"};
inline constexpr ControlName Label5{"Label5"};  // minutes remaining
inline constexpr ControlName ProgressBar1{"ProgressBar1"};
inline constexpr ControlName Timer1{"Timer1"};  // the exam clock
inline constexpr ControlName Timer2{"Timer2"};  // the flashing of Start

// The corner pieces: the tutorial panel's (1 to 4), then the Start panel's (5 to 8).
inline constexpr std::array<ControlName, 8> kCornerPictures{Picture1, Picture2, Picture3, Picture4,
                                                            Picture5, Picture6, Picture7, Picture8};

// The answer layout: answer slot a to d is shown in its box, chosen with its button.
struct AnswerSlot {
    const char* letter;   // "a" to "d", as UserAnswer and CorrectSlot hold it
    const char* caption;  // the button's caption
    ControlName box;
    ControlName button;
};
inline constexpr std::array<AnswerSlot, 4> kAnswerSlots{{
    {"a", "a)", RichTextBox2, Command1},
    {"b", "b)", RichTextBox3, Command2},
    {"c", "c)", RichTextBox4, Command3},
    {"d", "d)", RichTextBox5, Command4},
}};
}  // namespace form1

// The two confirmations, Dialog1 ("Get Result") and Dialog2 ("Cancel all Tags"), share
// one layout.
namespace confirmation {
using ui::ControlName;
inline constexpr ControlName Label1{"Label1"};  // "Are you sure?"
inline constexpr ControlName Text1{"Text1"};    // the message
inline constexpr ControlName CancelButton{"CancelButton"};
inline constexpr ControlName OKButton{"OKButton"};
}  // namespace confirmation

// The five-minute warning Dialog4.
namespace dialog4 {
using ui::ControlName;
inline constexpr ControlName Label1{"Label1"};
inline constexpr ControlName Command1{"Command1"};
}  // namespace dialog4

}  // namespace ardo::exam
