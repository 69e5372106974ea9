#pragma once

namespace ardo::data {
class DataRoot;
}

namespace ardo::state {

struct TestState;

// Reads and deciphers the six texts of every drawn question into QuestionText,
// AnswerTextA..D and CorrectLetter. Loading pass: positions 0 up to the first empty
// TestQuestionLevel, files in the order Question, Answera..d, Correct, stored still
// enciphered. Deciphering pass: positions 0 up to the first empty QuestionText.
// A missing file throws FileError at that file; the texts read before it stay.
void LoadQuestionTexts(TestState& s, const data::DataRoot& root);

}  // namespace ardo::state
