#include "exam/ExamWindow.h"

#include <array>
#include <memory>

#include "data/Errors.h"
#include "data/Figure.h"
#include "data/Numbers.h"
#include "exam/Answering.h"
#include "exam/ExamClock.h"
#include "exam/Finish.h"
#include "exam/ShowQuestion.h"
#include "references/FigureLists.h"
#include "references/FigureWindow.h"
#include "selection/SelectionNames.h"
#include "state/QuestionTexts.h"
#include "state/TestState.h"
#include "ui/Desktop.h"
#include "ui/KeyboardLock.h"
#include "ui/Window.h"
#include "ui/WindowStacking.h"

namespace ardo::exam {
namespace {

using ui::Color;
using ui::ControlKind;

constexpr Color kPanelBlue = Color::Rgb(0, 0, 160);
constexpr Color kFinishAmber = Color::Rgb(255, 192, 0);

constexpr int kWindowWidth = kExamWindowWidth;
constexpr int kWindowHeight = kExamWindowHeight;
constexpr int kStartFlashMs = 300;
constexpr int kClockMs = 7500;

constexpr const char* kTutorialAnswer = "Answer by clicking the button on the right of the answer.";
constexpr const char* kTutorialSteps =
    "Step through the questions by clicking the 'Next' and 'Previous' Question buttons. Go "
    "directly to a question by clicking the question number on the left.";
constexpr const char* kTutorialFigures =
    "Graphic figs can be found in the drop-down list below this tutorial.";
constexpr const char* kTutorialTags =
    "The 'Tag/Clear' button marks/un-marks a question for later recall.";
constexpr const char* kTutorialStart =
    "Start the test by clicking the flashing green start button. ";

ui::Control& AddAt(ui::Window& w, ControlKind kind, ui::ControlName name, int left, int top,
                   int width, int height, int index = -1) {
    return w.Add(kind, name, index).Place(left, top, width, height);
}

// A 9 x 9 pixel corner of a blue panel: blue inside the quarter circle, white outside it.
// `corner` 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
std::shared_ptr<const data::Picture> CornerPiece(int corner) {
    auto p = std::make_shared<data::Picture>();
    p->widthPx = 9;
    p->heightPx = 9;
    p->rgb.reserve(9 * 9 * 3);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const int dx = (corner % 2 == 0) ? 8 - x : x;
            const int dy = (corner < 2) ? 8 - y : y;
            const bool inside = dx * dx + dy * dy <= 81;
            p->rgb.push_back(inside ? kPanelBlue.r : 255);
            p->rgb.push_back(inside ? kPanelBlue.g : 255);
            p->rgb.push_back(inside ? kPanelBlue.b : 255);
        }
    }
    return p;
}

// The decoration: blue bars and panels with rounded corners, cyan marks at both ends of
// the question-number row, and the hidden Cancel button. A click on any of it only raises
// the small windows.
void DeclareDecoration(ui::Window& w, const ui::Handler& raise) {
    struct Panel {
        ui::ControlName name;
        int left, top, width, height;
    };
    const std::array<Panel, 5> panels{{
        {form1::Label11, 9240, 2940, 2655, 4335},  // behind the tutorial and the figure list
        {form1::Label12, 1800, 60, 10095, 495},    // behind the test name
        {form1::Label13, 360, 240, 1335, 7965},    // behind the question list
        {form1::Label14, 1800, 7500, 7455, 495},   // behind the navigation row
        {form1::Label15, 9240, 7320, 2655, 1080},  // behind Start, Finish and the minutes
    }};
    for (const Panel& p : panels) {
        auto& bar = AddAt(w, ControlKind::Label, p.name, p.left, p.top, p.width, p.height);
        bar.back = kPanelBlue;
        bar.onClick = raise;
    }
    // Corner pieces of the tutorial panel (Picture1 to 4) and of the Start panel (5 to 8).
    const std::array<std::array<int, 2>, 8> corners{{
        {9240, 2940},
        {11760, 2940},
        {9240, 7140},
        {11760, 7140},
        {9240, 7320},
        {11760, 7320},
        {9240, 8265},
        {11760, 8265},
    }};
    for (int i = 0; i < 8; ++i) {
        auto& piece = w.Add(ControlKind::PictureBox, form1::kCornerPictures[static_cast<size_t>(i)])
                          .Place(corners[static_cast<size_t>(i)][0],
                                 corners[static_cast<size_t>(i)][1], 135, 135);
        piece.picture = CornerPiece(i % 4);
        piece.onClick = raise;
    }
    auto& markLeft = AddAt(w, ControlKind::Label, form1::Label6, 1800, 720, 90, 285);
    auto& markRight = AddAt(w, ControlKind::Label, form1::Label9, 11685, 720, 90, 285);
    markLeft.back = kCurrentCyan;
    markRight.back = kCurrentCyan;
    markLeft.onClick = raise;
    markRight.onClick = raise;

    auto& cancel = AddAt(w, ControlKind::Button, form1::Command5, 120, 8520, 855, 315);
    cancel.text = "Cancel";
    cancel.visible = false;
}

ui::Control& AddTutorialText(ui::Window& w, ui::ControlName name, int top, int height) {
    auto& t = AddAt(w, ControlKind::TextBox, name, 9360, top, 2415, height);
    t.fore = ui::kBlack;
    t.back = ui::kWhite;
    t.fontSize = 7;  // the panel is narrow: a smaller face keeps each hint whole
    return t;
}

// White bold text on the panel blue: the title, the tutorial heading, the navigation row.
void PaintOnPanel(ui::Control& c) {
    c.fore = ui::kWhite;
    c.back = kPanelBlue;
    c.bold = true;
}

ui::Control& AddCaption(ui::Window& w, ui::ControlName name, const char* text, int left, int top,
                        int width, int height) {
    auto& c = AddAt(w, ControlKind::Label, name, left, top, width, height);
    c.text = text;
    c.fore = ui::kBlack;
    return c;
}

// Flash tick (Timer2, every 300 ms for the life of the window).
void FlashStart(ui::Window& form, ui::Context& ctx) {
    auto& s = ctx.state;
    Color colour = kSteadyGreen;
    if (s.TestStarted != 0) {
        colour = kSteadyGreen;
    } else if (s.StartFlashOn != 0) {
        colour = kSteadyGreen;
        s.StartFlashOn = 0;
    } else {
        colour = kBrightGreen;
        s.StartFlashOn = 1;
    }
    form(form1::Label16).back = colour;
    form(form1::Label18).back = colour;
}

// Start (Label16 or Label18).
void StartTest(ui::Window& form, ui::Context& ctx) {
    auto& s = ctx.state;
    ui::BringFiguresToFront(ctx.desktop);
    if (s.TestStarted == 1) {
        ctx.desktop.MessageBox(kAlreadyStartedMessage);
        return;
    }
    s.TestStarted = 1;
    s.WarningShown = 0;
    ShowQuestion(ctx);
    form(form1::Label5).text = AllowedMinutesText(ctx);
    form(form1::Text7, s.CurrentQuestion).back = kCurrentCyan;
    references::FillFigureList(ctx, form(form1::Combo1));
    auto& clock = form(form1::Timer1);
    clock.interval = kClockMs;
    clock.enabled = true;
}

// A choice in the figure list: the list position and its source are recorded and the
// entry's figure is shown in the figure window.
void ChooseFigure(ui::Window& form, ui::Context& ctx) {
    ui::BringFiguresToFront(ctx.desktop);
    const ui::Control& list = form(form1::Combo1);
    if (list.selected == -1) {
        return;
    }
    ctx.state.FigureChoice = data::IntText(list.selected);
    ctx.state.FigureSource = 1;
    references::ShowFigure(ctx, list, references::FigurePath::Backslash);
}

[[noreturn]] void Refuse(const std::string& why) {
    throw Error(5, "Invalid procedure call or argument", "Form1 cannot run this test: " + why);
}

// Positions of the drawn test: 0 up to the first empty TestQuestionLevel.
int DrawnQuestionCount(const state::TestState& s) {
    int n = 0;
    while (n <= state::StrArray<100>::kUpper && !s.TestQuestionLevel[n].empty()) {
        ++n;
    }
    return n;
}

// Every drawn question must show in clear text and name one of its own answers as correct.
void CheckQuestionTexts(const state::TestState& s, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string number = data::IntText(i + 1);
        if (s.QuestionText[i].empty()) {
            Refuse("question " + number + " has no text");
        }
        if (s.AnswerTextA[i].empty() || s.AnswerTextB[i].empty() || s.AnswerTextC[i].empty()) {
            Refuse("question " + number + " has an empty answer a, b or c");
        }
        const std::string& letter = s.CorrectLetter[i];
        const bool threeAnswers = s.AnswerTextD[i].empty();
        const bool valid =
            letter == "a" || letter == "b" || letter == "c" || (letter == "d" && !threeAnswers);
        if (!valid) {
            Refuse("question " + number + " names \"" + letter + "\" as its correct answer");
        }
    }
}

// The slot at which each question's correct answer will be shown, drawn once per test.
void DrawAnswerPositions(ui::Context& ctx) {
    auto& s = ctx.state;
    ctx.desktop.Reseed();
    for (int i = 0; i <= state::StrArray<500>::kUpper; ++i) {
        if (s.CorrectLetter[i].empty()) {
            break;
        }
        ctx.desktop.Reseed();
        int slots = 4;
        if (s.AnswerTextD[i].empty()) {
            ctx.desktop.Reseed();
            slots = 3;
        }
        const int r = static_cast<int>(ctx.desktop.Random() * slots);
        if (r < 0 || r >= slots) {
            throw IndexError("answer slot " + data::IntText(r));
        }
        s.CorrectSlot[i] = form1::kAnswerSlots[static_cast<size_t>(r)].letter;
    }
}

}  // namespace

ui::Window& ExamWindow(ui::Context& ctx) {
    return ctx.desktop.Load(kExamWindow);
}

bool TestRunning(const ui::Window& form) {
    return form(form1::Timer1).enabled;
}

bool BeginTestAction(ui::Window& form, ui::Context& ctx) {
    ui::BringFiguresToFront(ctx.desktop);
    if (!TestRunning(form)) {
        ctx.desktop.MessageBox(kClickStartMessage);
        return false;
    }
    return true;
}

bool TestHandedOver(ui::Context& ctx) {
    // Only the hand-over stops the clock of a started test, so a started test whose clock
    // stands has been marked, whatever became of the results window since.
    const ui::Window* form = ctx.desktop.FindLoaded(kExamWindow);
    return form == nullptr || ctx.desktop.IsLoaded(kResultsWindow) ||
           (ctx.state.TestStarted != 0 && !TestRunning(*form));
}

std::string AllowedMinutesText(const ui::Context& ctx) {
    return data::IntText(
        data::ToInt32(static_cast<double>(ctx.state.TotalPoints) * 2, "allowed minutes"));
}

void LoadExamWindow(ui::Window& w, ui::Context& ctx) {
    auto& s = ctx.state;

    w(form1::Text1).text = kTutorialAnswer;
    w(form1::Text4).text = kTutorialSteps;
    w(form1::Text5).text = kTutorialFigures;
    w(form1::Text6).text = kTutorialTags;
    w(form1::Text3).text = kTutorialStart;

    s.StartFlashOn = 0;
    s.TestStarted = 0;

    s.ScreenWidth = ctx.desktop.WorkAreaWidthTwips();
    if (s.ScreenWidth == kWindowWidth) {
        w.state = ui::WindowState::Maximised;
    } else {
        w.width = kWindowWidth;
        w.height = kWindowHeight;
    }

    std::string testName;
    if (ui::Window* dialog = ctx.desktop.FindLoaded(kSelectionDialog)) {
        if (const ui::Control* list = dialog->Find(selection::dialog::List1)) {
            testName = list->SelectedText();
        }
    }
    w(form1::Text2).text = testName;

    const int count = DrawnQuestionCount(s);
    if (count > kNumberedBoxes) {
        Refuse(data::IntText(count) + " questions, the window numbers at most 75");
    }
    s.TotalPoints = 0;
    s.LinkLevel.ClearRange(0, 500);
    s.LinkPoints.ClearRange(0, 500);
    for (int i = 0; i < count; ++i) {
        const double points = data::StrictNumber(s.TestQuestionPoints[i], "TestQuestionPoints");
        s.TotalPoints = data::ToInt32(static_cast<double>(s.TotalPoints) + points, "TotalPoints");
    }
    if (s.TotalPoints <= 0) {
        Refuse("its points total " + data::IntText(s.TotalPoints));
    }

    state::LoadQuestionTexts(s, ctx.root);
    CheckQuestionTexts(s, count);

    DrawAnswerPositions(ctx);

    w(form1::Label5).text = AllowedMinutesText(ctx);
    s.CurrentQuestion = 0;

    for (int i = 0; i < kListBoxes; ++i) {
        auto& box = w(form1::Text7, i);
        if (!s.QuestionText[i].empty()) {
            box.enabled = true;
        } else {
            box.text = "";
            box.enabled = false;
        }
    }

    for (ui::ControlName name :
         {form1::Label20, form1::Label16, form1::Label18, form1::Label21, form1::Label22}) {
        w(name).enabled = true;
    }

    auto& flash = w(form1::Timer2);
    flash.interval = kStartFlashMs;
    flash.enabled = true;
}

namespace {

// What the candidate cannot change and what acts on a click: the texts shown are locked
// (the test name, the tutorial, the question numbers); the labels and boxes that do
// something on a click show a pointing hand. The close box keeps a running test open.
void DeclareCandidateBehaviour(ui::Window& w, ui::Context& ctx) {
    for (ui::ControlName name :
         {form1::Text1, form1::Text2, form1::Text3, form1::Text4, form1::Text5, form1::Text6}) {
        w(name).locked = true;
    }
    for (int i = 0; i < kListBoxes; ++i) {
        w(form1::Text7, i).locked = true;
        w(form1::Text7, i).handPointer = true;
    }
    for (ui::ControlName name : {form1::Label16, form1::Label18, form1::Label17, form1::Label19,
                                 form1::Picture9, form1::Label20, form1::Label21, form1::Label22}) {
        w(name).handPointer = true;
    }
    w.onQueryClose = [&ctx] {
        if (ctx.state.TestStarted != 0 && !TestHandedOver(ctx)) {
            ctx.desktop.MessageBox(kFinishFirstMessage);
            return false;
        }
        return true;
    };
}

// Title bar (the name of the test being sat), and the number and points of the question on
// screen.
void DeclareTitle(ui::Window& w, const ui::Handler& raise) {
    auto& title = AddAt(w, ControlKind::TextBox, form1::Text2, 1920, 120, 9855, 375);
    title.text = "Radio Aids to Navigation";
    PaintOnPanel(title);
    title.onClick = raise;

    AddCaption(w, form1::Label3, "Question Number:", 1920, 720, 1695, 285).onClick = raise;
    AddCaption(w, form1::Label4, "1", 3660, 720, 615, 285).onClick = raise;
    AddCaption(w, form1::Label7, "Points for this Question:", 4800, 720, 2295, 285).onClick = raise;
    AddCaption(w, form1::Label8, "1", 7140, 720, 615, 285).onClick = raise;
}

// The question and its answers, each answer with its button at the right, in the
// four-answer layout.
void DeclareQuestionAndAnswers(ui::Window& w, ui::Context& ctx, const ui::Handler& raise) {
    auto& question =
        AddAt(w, ControlKind::RichTextBox, form1::RichTextBox1, 1920, 1200, 9855, 1695);
    question.back = ui::kWhite;
    AddCaption(w, form1::Label10, "Select the correct answer from those below", 1920, 3060, 6615,
               285)
        .onClick = raise;
    for (size_t slot = 0; slot < form1::kAnswerSlots.size(); ++slot) {
        const form1::AnswerSlot& layout = form1::kAnswerSlots[slot];
        const AnswerPlace& place = kFourAnswerLayout[slot];
        auto& answer = w.Add(ControlKind::RichTextBox, layout.box)
                           .Place(1920, place.top, 6615, place.boxHeight);
        answer.back = ui::kWhite;
        auto& b = w.Add(ControlKind::Button, layout.button)
                      .Place(8520, place.top, 615, place.buttonHeight);
        b.text = layout.caption;
        const char* letter = layout.letter;
        b.onClick = [&w, &ctx, letter] { AnswerClicked(w, ctx, letter); };
        answer.onClick = raise;
        ui::AttachKeyboardLock(ctx.desktop, answer);
    }
    question.onClick = raise;
    // Keys in the window itself and in the question and answer boxes are refused.
    ui::AttachKeyboardLock(ctx.desktop, w);
    ui::AttachKeyboardLock(ctx.desktop, question);
}

// Previous, Tag / Clear and Next under the answers.
void DeclareNavigation(ui::Window& w, ui::Context& ctx) {
    auto& previous = AddCaption(w, form1::Label20, "<< Previous Question", 1920, 7560, 2295, 375);
    auto& tag = AddCaption(w, form1::Label22, "Tag / Clear", 4560, 7560, 1695, 375);
    auto& next = AddCaption(w, form1::Label21, "Next Question >>", 6600, 7560, 2295, 375);
    for (ui::Control* c : {&previous, &tag, &next}) {
        PaintOnPanel(*c);
    }
    previous.onClick = [&w, &ctx] { PreviousQuestion(w, ctx); };
    next.onClick = [&w, &ctx] { NextQuestion(w, ctx); };
    tag.onClick = [&w, &ctx] { TagOrClear(w, ctx); };
}

// The question list: three columns of 32 boxes down the left edge.
void DeclareQuestionList(ui::Window& w, ui::Context& ctx) {
    for (int i = 0; i < kListBoxes; ++i) {
        auto& box = AddAt(w, ControlKind::TextBox, form1::Text7, 480 + (i / 32) * 360,
                          360 + (i % 32) * 240, 375, 285, i);
        box.text = i < kNumberedBoxes ? data::IntText(i + 1) : "";
        box.fore = ui::kBlack;
        box.back = Color::Window();
        box.onClick = [&w, &ctx, i] { GoToQuestion(w, ctx, i); };
    }
}

// The tutorial panel at the right, with the figure list under it.
void DeclareTutorialPanel(ui::Window& w, ui::Context& ctx, const ui::Handler& raise) {
    auto& heading = AddAt(w, ControlKind::Label, form1::Label1, 9360, 3000, 2415, 285);
    heading.text = "Tutorial";
    PaintOnPanel(heading);
    heading.onClick = raise;
    AddTutorialText(w, form1::Text1, 3300, 600).onClick = raise;
    AddTutorialText(w, form1::Text4, 3915, 1185).onClick = raise;
    AddTutorialText(w, form1::Text5, 5115, 600).onClick = raise;
    AddTutorialText(w, form1::Text6, 5730, 600).onClick = raise;
    AddTutorialText(w, form1::Text3, 6345, 480);

    auto& figures = AddAt(w, ControlKind::ComboBox, form1::Combo1, 9360, 6840, 2415, 315);
    figures.text = "Graphic Figures";
    figures.fore = ui::kWhite;
    figures.back = kPanelBlue;
    figures.onChange = raise;
    figures.onClick = [&w, &ctx] { ChooseFigure(w, ctx); };
}

// Start, Finish and the minutes remaining at the bottom right, the time used along the
// bottom edge.
void DeclareStartFinishAndTime(ui::Window& w, ui::Context& ctx, const ui::Handler& raise) {
    auto& startStrip = AddAt(w, ControlKind::Label, form1::Label18, 9360, 7380, 120, 375);
    auto& start = AddCaption(w, form1::Label16, " Start", 9480, 7380, 975, 375);
    start.bold = true;
    start.alignment = ui::Alignment::Centre;
    for (ui::Control* c : {&startStrip, &start}) {
        c->back = kSteadyGreen;
        c->onClick = [&w, &ctx] { StartTest(w, ctx); };
    }
    auto& finishStrip = AddAt(w, ControlKind::Label, form1::Label19, 10560, 7380, 120, 375);
    auto& finishPicture = AddAt(w, ControlKind::PictureBox, form1::Picture9, 10680, 7380, 375, 375);
    auto& finish = AddCaption(w, form1::Label17, "Finish", 11055, 7380, 720, 375);
    finish.bold = true;
    finish.alignment = ui::Alignment::Centre;
    for (ui::Control* c : {&finishStrip, &finishPicture, &finish}) {
        c->back = kFinishAmber;
        c->onClick = [&ctx] { Finish(ctx); };
    }
    auto& minutesCaption = AddCaption(w, form1::Label2, "Minutes Remaining", 9360, 7920, 1575, 285);
    auto& minutes = AddCaption(w, form1::Label5, "", 10980, 7920, 795, 285);
    for (ui::Control* c : {&minutesCaption, &minutes}) {
        c->fore = ui::kWhite;
        c->back = kPanelBlue;
        c->onClick = raise;
    }

    auto& bar = AddAt(w, ControlKind::ProgressBar, form1::ProgressBar1, 120, 8280, 9135, 195);
    bar.onClick = raise;
}

// The exam clock (Timer1) and the flashing of Start (Timer2), both stopped until the load.
void DeclareTimers(ui::Window& w, ui::Context& ctx) {
    auto& clock = w.Add(ControlKind::Timer, form1::Timer1);
    clock.enabled = false;
    clock.onTimer = [&w, &ctx] { ClockTick(w, ctx); };
    auto& flash = w.Add(ControlKind::Timer, form1::Timer2);
    flash.enabled = false;
    flash.onTimer = [&w, &ctx] { FlashStart(w, ctx); };
}

}  // namespace

void DeclareExamWindow(ui::Window& w, ui::Context& ctx) {
    w.caption = "Form1";
    w.width = kWindowWidth;
    w.height = kWindowHeight;

    const ui::Handler raise = [&ctx] { ui::BringFiguresToFront(ctx.desktop); };

    // The order of declaration is the order of the controls in the window.
    DeclareDecoration(w, raise);
    DeclareTitle(w, raise);
    DeclareQuestionAndAnswers(w, ctx, raise);
    DeclareNavigation(w, ctx);
    DeclareQuestionList(w, ctx);
    DeclareTutorialPanel(w, ctx, raise);
    DeclareStartFinishAndTime(w, ctx, raise);
    DeclareTimers(w, ctx);

    w.onLoad = [&w, &ctx] { LoadExamWindow(w, ctx); };
    w.onClick = raise;
    DeclareCandidateBehaviour(w, ctx);
}

}  // namespace ardo::exam
