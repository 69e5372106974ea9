#pragma once

#include <array>
#include <string>

#include "exam/ExamNames.h"
#include "ui/Context.h"
#include "ui/Control.h"
#include "ui/WindowNames.h"

namespace ardo::ui {
class Window;
}

// The exam window Form1: its declaration, load, Start and the flashing of Start, and what
// the other parts of the exam window share.
namespace ardo::exam {

using ui::windows::kExamWindow;
using ui::windows::kFinishDialog;
using ui::windows::kResultsWindow;
using ui::windows::kSelectionDialog;
using ui::windows::kTagsDialog;
using ui::windows::kWarningDialog;

inline constexpr const char* kClickStartMessage = "Please click 'Start' to proceed.";
inline constexpr const char* kAlreadyStartedMessage = "The exam has already started ";
// The exam window's size in its layout (twips): the largest window of the program.
inline constexpr int kExamWindowWidth = 12000;
inline constexpr int kExamWindowHeight = 9000;

inline constexpr const char* kFinishFirstMessage =
    "Please finish the test before closing this window.";

// The question list: 96 boxes, of which the first 75 carry a number; tag marks for 76.
inline constexpr int kListBoxes = 96;
inline constexpr int kNumberedBoxes = 75;
inline constexpr int kMarkUpper = 75;
inline constexpr int16_t kTagged = 9;
inline constexpr int16_t kUntagged = 8;

inline constexpr ui::Color kSteadyGreen = ui::Color::Rgb(0, 192, 0);
inline constexpr ui::Color kBrightGreen = ui::Color::Rgb(0, 255, 0);
inline constexpr ui::Color kAnsweredGreen = ui::Color::Rgb(0, 255, 0);
inline constexpr ui::Color kCurrentCyan = ui::Color::Rgb(0, 255, 255);
inline constexpr ui::Color kTagRed = ui::Color::Rgb(192, 0, 0);
inline constexpr ui::Color kChosenBlue = ui::Color::Rgb(0, 0, 255);

// The answer layouts: where the answer boxes and their buttons stand, slot a first. The
// window is declared with four answers; ShowQuestion moves them for each question, a
// three-answer question spreading a to c over the room of d.
struct AnswerPlace {
    int top, boxHeight, buttonHeight;
};
inline constexpr std::array<AnswerPlace, 4> kFourAnswerLayout{{
    {3600, 975, 975},
    {4560, 975, 975},
    {5520, 975, 975},
    {6480, 975, 975},
}};
inline constexpr std::array<AnswerPlace, 3> kThreeAnswerLayout{{
    {3600, 1335, 1300},
    {4900, 1300, 1300},
    {6200, 1300, 1300},
}};

// Declares Form1's controls, captions, layout and handlers; the keyboard lock holds in the
// window itself and in the question and answer boxes RichTextBox1 to RichTextBox5.
void DeclareExamWindow(ui::Window& w, ui::Context& ctx);

// Form1's load: tutorial, size, test name, points total, question texts, answer positions,
// question list, Start flashing. Throws Error (and so refuses the test) for a drawn test the
// window cannot run: more than 75 questions, points totalling 0 or less, an empty question
// text, or a correct letter outside a to d (a to c for a three-answer question); file and
// number failures of the question texts pass on as they are.
void LoadExamWindow(ui::Window& w, ui::Context& ctx);

// The loaded exam window (loaded first if it is not: callers run inside its own events).
ui::Window& ExamWindow(ui::Context& ctx);

// The test is running exactly while the clock Timer1 is enabled.
bool TestRunning(const ui::Window& form);

// The first two steps of every action of the running test: raise the small windows, then,
// when the test is not running, say so and return false.
bool BeginTestAction(ui::Window& form, ui::Context& ctx);

// The test is over once the results have been shown, whether the results window is still
// open or not (or once the exam window is gone): Finish and "Get Result" then do nothing.
bool TestHandedOver(ui::Context& ctx);

// Text of the allowed minutes, TotalPoints x 2, as a whole number.
std::string AllowedMinutesText(const ui::Context& ctx);

}  // namespace ardo::exam
