#pragma once

#include <string>

#include "ui/Context.h"

namespace ardo::state {
struct TestState;
}

namespace ardo::selection {

// Reads the six fields of the test's TestData.txt into TestDataField1, HighPercent,
// MediumPercent, LowPercent, TestLengthCode and PassMark. Throws FileError when the file is
// missing or short, OverflowError or ConversionError for a bad pass mark.
void ReadTestDefinition(ui::Context& ctx, const std::string& category, const std::string& testName);

// The question draw of the test named `testName` in ChosenCategory. Reads the test's
// QuestionLink.txt, every linked question's Level and Points files, History\Disabled.txt
// and the test's TestData.txt; builds the three pools, derives and fits the level targets,
// draws each level (Low, Medium, High), assembles the test (Medium, first half of Low,
// High, rest of Low) into TestQuestionLevel/Points/Set/No, trims the High overshoot and
// sets ElapsedMinutes to 0. Expects cleared state and, for a length code other than "1" to
// "6", the dialog's TestLengthClass and TestMinutes.
// Fails with FileError (a file missing), ConversionError (a percentage or a drawn or
// trimmed question's points not a number), OverflowError (a points total beyond 16 bits) or
// IndexError (a list or a draw beyond its array). A shortage of questions shows its message
// and ends the program (Desktop::End throws ui::ProgramEnd).
void DrawTest(ui::Context& ctx, const std::string& testName);

// Starts the test selected in the loaded dialog: DrawTest with the dialog's selected test
// name, then loads and shows the exam window Form1 and unloads Dialog. A failure of Form1's
// load unloads Form1 again and passes on; every failure of DrawTest passes on as well.
void PrepareTest(ui::Context& ctx);

// Fills DisabledQuestionNo and DisabledQuestionSet from History\Disabled.txt, from entry 0
// on, at most 1501 records, without clearing them first. Never fails: a missing file adds
// nothing, a fault part-way keeps the records read before it.
void ReadDisabledList(ui::Context& ctx);

// Removes the drawn question at position LoopIndex: positions LoopIndex + 1 to
// LastTestIndex + 1 move down by one, position LastTestIndex is cleared, TrimRemoved grows
// by 1 and LastTestIndex shrinks by 1. Throws IndexError when the shift reaches beyond
// position 100 (a full test of 101 questions).
void RemoveTestEntry(state::TestState& s);

}  // namespace ardo::selection
