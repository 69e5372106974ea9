#pragma once

#include <cstdint>
#include <string>

#include "state/BoundedArray.h"

namespace ardo::state {

using Str = std::string;
template <int Upper>
using StrArray = BoundedArray<std::string, Upper>;
template <int Upper>
using Int16Array = BoundedArray<int16_t, Upper>;

// The shared test state: every program-wide variable of the windows and procedures, with
// its type and declared bounds. It is the only channel between the windows. Everything
// starts empty or zero. Large (about 15 000 strings): hold it on the heap.
struct TestState {
    // Catalogue and dialog.
    StrArray<200> CategoryName{"CategoryName"};
    StrArray<200> TestName{"TestName"};
    Str ChosenCategory;
    int16_t BackWidth = 0;
    int16_t BackHeight = 0;

    // Test definition.
    Str TestDataField1;
    Str HighPercent;
    Str MediumPercent;
    Str LowPercent;
    Str TestLengthCode;
    int16_t PassMark = 0;
    int16_t TestLengthClass = 0;
    int16_t TestMinutes = 0;

    // Question links, disabled list and pools.
    Int16Array<2000> LinkField1{"LinkField1"};
    StrArray<2000> LinkQuestionSet{"LinkQuestionSet"};
    Int16Array<2000> LinkQuestionNo{"LinkQuestionNo"};
    Int16Array<2000> LinkField4{"LinkField4"};
    StrArray<1500> LinkLevel{"LinkLevel"};
    StrArray<1500> LinkPoints{"LinkPoints"};
    int16_t HighPointsAvailable = 0;
    int16_t MediumPointsAvailable = 0;
    int16_t LowPointsAvailable = 0;
    Int16Array<1500> DisabledQuestionNo{"DisabledQuestionNo"};
    StrArray<1500> DisabledQuestionSet{"DisabledQuestionSet"};
    int16_t IsDisabled = 0;
    StrArray<500> HighPoolLevel{"HighPoolLevel"};
    StrArray<500> HighPoolPoints{"HighPoolPoints"};
    StrArray<500> HighPoolSet{"HighPoolSet"};
    Int16Array<500> HighPoolNo{"HighPoolNo"};
    int16_t HighPoolCount = 0;
    StrArray<500> MediumPoolLevel{"MediumPoolLevel"};
    StrArray<500> MediumPoolPoints{"MediumPoolPoints"};
    StrArray<500> MediumPoolSet{"MediumPoolSet"};
    Int16Array<500> MediumPoolNo{"MediumPoolNo"};
    int16_t MediumPoolCount = 0;
    StrArray<500> LowPoolLevel{"LowPoolLevel"};
    StrArray<500> LowPoolPoints{"LowPoolPoints"};
    StrArray<500> LowPoolSet{"LowPoolSet"};
    Int16Array<500> LowPoolNo{"LowPoolNo"};
    int16_t LowPoolCount = 0;

    // Draw working values.
    double HighTarget = 0;
    double MediumTarget = 0;
    double LowTarget = 0;
    int16_t TargetExcess = 0;
    Int16Array<100> HighPick{"HighPick"};
    Int16Array<100> MediumPick{"MediumPick"};
    Int16Array<100> LowPick{"LowPick"};
    int16_t HighRetries = 0;
    int16_t MediumRetries = 0;
    int16_t LowRetries = 0;
    double HighSum = 0;
    double MediumSum = 0;
    double LowSum = 0;
    double LowOvershoot = 0;
    double MediumOvershoot = 0;
    double Overshoot = 0;
    double HighDrawn = 0;
    double MediumDrawn = 0;
    double LowDrawn = 0;
    double LowFirstHalf = 0;
    double LowSecondHalf = 0;
    int16_t LastTestIndex = 0;
    int16_t TrimLastIndex = 0;
    double TrimRemoved = 0;
    int16_t ShiftIndex = 0;
    Str LevelFilePath;
    Str ShortageLevel;

    // The drawn test and its texts.
    StrArray<100> TestQuestionLevel{"TestQuestionLevel"};
    StrArray<100> TestQuestionPoints{"TestQuestionPoints"};
    StrArray<100> TestQuestionSet{"TestQuestionSet"};
    Int16Array<100> TestQuestionNo{"TestQuestionNo"};
    StrArray<1500> QuestionText{"QuestionText"};
    StrArray<1500> AnswerTextA{"AnswerTextA"};
    StrArray<1500> AnswerTextB{"AnswerTextB"};
    StrArray<1500> AnswerTextC{"AnswerTextC"};
    StrArray<1500> AnswerTextD{"AnswerTextD"};
    StrArray<1500> CorrectLetter{"CorrectLetter"};
    StrArray<500> CorrectSlot{"CorrectSlot"};
    int32_t TotalPoints = 0;

    // Exam run, clock and figures.
    StrArray<100> UserAnswer{"UserAnswer"};
    int16_t CurrentQuestion = 0;
    int16_t ShownQuestion = 0;
    Int16Array<75> QuestionMark{"QuestionMark"};
    int32_t ScreenWidth = 0;
    StrArray<500> QuestionFigure{"QuestionFigure"};
    StrArray<500> AnswerFigure{"AnswerFigure"};
    Str FigureChoice;
    int16_t FigureSource = 0;
    int16_t TestStarted = 0;
    int16_t StartFlashOn = 0;
    int16_t WarningShown = 0;
    double ElapsedMinutes = 0;
    int16_t TimeUp = 0;

    // Results and review.
    StrArray<500> QuestionResult{"QuestionResult"};
    StrArray<100> ReviewUserAnswer{"ReviewUserAnswer"};
    StrArray<500> ReviewCorrectSlot{"ReviewCorrectSlot"};
    int16_t ResultCount = 0;
    int16_t MarksObtained = 0;
    StrArray<500> AreaName{"AreaName"};
    Str AreaText;
    int16_t ReviewIndex = 0;
    int16_t ResultPage = 0;
    int16_t ThirdPagePending = 0;
    int16_t ReviewRow = 0;
    Str CommentText;
    Str ReviewQuestionText;
    Str ReviewAnswerA;
    Str ReviewAnswerB;
    Str ReviewAnswerC;
    Str ReviewAnswerD;
    int16_t PrintedRowCount = 0;

    // Shared loop counters.
    int16_t LoopIndex = 0;
    int LoopVar = 0;
    int LoopVar2 = 0;
};

// Calls f(name, variable) for every shared variable, in declaration order. Used by the
// script driver's `state` verb and by tests that compare whole states.
template <typename State, typename F>
void ForEachVariable(State& s, F&& f);

// Returns every variable to its starting value except those that outlive a test: the
// figure lists and choice, ReviewIndex, ResultPage, BackWidth, BackHeight, the pick arrays
// (only their element 100 is set to 0), LoopVar and LoopVar2.
void ResetTestState(TestState& s);

// What a new start of a test clears: everything ResetTestState clears except the
// catalogue (CategoryName, TestName) and the dialog's own variables (ChosenCategory and
// the test definition the start handler has just read).
void ClearForNewStart(TestState& s);

}  // namespace ardo::state

#include "state/TestStateVariables.inl"
