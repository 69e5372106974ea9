/*
 * Loads the drawn questions' six texts from their question files, then deciphers every loaded text
 * in a second pass.
 */
#include "state/QuestionTexts.h"

#include "data/Cipher.h"
#include "data/Numbers.h"
#include "data/QuestionFiles.h"
#include "state/TestState.h"

namespace ardo::state {

void LoadQuestionTexts(TestState& s, const data::DataRoot& root) {
    using data::TextFile;
    // Loading stops at the first empty level, so positions after a gap stay unloaded.
    for (int i = 0; i <= StrArray<100>::kUpper && !s.TestQuestionLevel[i].empty(); ++i) {
        const std::string& set = s.TestQuestionSet[i];
        // File keys count from 0 and question numbers from 1: question 5 reads key "4".
        const std::string k = data::IntText(s.TestQuestionNo[i] - 1);
        s.QuestionText[i] = data::ReadQuestionFile(root, set, TextFile::Question, k);
        s.AnswerTextA[i] = data::ReadQuestionFile(root, set, TextFile::AnswerA, k);
        s.AnswerTextB[i] = data::ReadQuestionFile(root, set, TextFile::AnswerB, k);
        s.AnswerTextC[i] = data::ReadQuestionFile(root, set, TextFile::AnswerC, k);
        s.AnswerTextD[i] = data::ReadQuestionFile(root, set, TextFile::AnswerD, k);
        s.CorrectLetter[i] = data::ReadQuestionFile(root, set, TextFile::Correct, k);
    }
    // This pass stops at the first empty question text, which can come before the last loaded
    // position.
    for (int j = 0; !s.QuestionText[j].empty(); ++j) {
        data::CipherText(s.QuestionText[j]);
        data::CipherText(s.AnswerTextA[j]);
        data::CipherText(s.AnswerTextB[j]);
        data::CipherText(s.AnswerTextC[j]);
        data::CipherText(s.AnswerTextD[j]);
        data::CipherText(s.CorrectLetter[j]);
    }
}

}  // namespace ardo::state
