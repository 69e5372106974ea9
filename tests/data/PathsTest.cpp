/*
 * Checks that each path builder of data/Paths.h returns its fixed Windows-style path with the
 * category, test, file number or name pasted in as given. No trimming, case change or separator
 * fixing is expected.
 */
#include "data/Paths.h"

#include <gtest/gtest.h>

namespace ardo::data::paths {
namespace {

TEST(Paths, areThePlainConcatenationsOfTheirPieces) {
    // Answer files use folders Ansa to Ansd and a lower-case letter in the name. Reference files
    // go under the category plus "Ref", then "Q" and the number, so an empty category gives plain
    // "Ref". Figure paths have no drive letter and come in a backslash form and a slash form.
    const std::pair<std::string, const char*> cases[] = {
        {PrimaryList(), "C:\\Ardo\\TestSets\\Categories\\Primary.txt"},
        {CategoryTestList("Law"), "C:\\Ardo\\TestSets\\Categories\\Law.txt"},
        {TestData("Law", "Air Law 1"), "C:\\Ardo\\TestSets\\Law\\Air Law 1Set\\TestData.txt"},
        {QuestionLink("Law", "Air Law 1"),
         "C:\\Ardo\\TestSets\\Law\\Air Law 1Set\\QuestionLink.txt"},
        {LevelFile("Met", "11"), "C:\\Ardo\\QuestionSet\\Met\\Level\\Level11.txt"},
        {PointsFile("Met", "0"), "C:\\Ardo\\QuestionSet\\Met\\Points\\Points0.txt"},
        {DisabledList(), "C:\\Ardo\\History\\Disabled.txt"},
        {QuestionTextFile("S", TextFile::Question, "6"),
         "C:\\Ardo\\QuestionSet\\S\\Ques\\Question6.txt"},
        {QuestionTextFile("S", TextFile::AnswerA, "6"),
         "C:\\Ardo\\QuestionSet\\S\\Ansa\\Answera6.txt"},
        {QuestionTextFile("S", TextFile::AnswerB, "6"),
         "C:\\Ardo\\QuestionSet\\S\\Ansb\\Answerb6.txt"},
        {QuestionTextFile("S", TextFile::AnswerC, "6"),
         "C:\\Ardo\\QuestionSet\\S\\Ansc\\Answerc6.txt"},
        {QuestionTextFile("S", TextFile::AnswerD, "6"),
         "C:\\Ardo\\QuestionSet\\S\\Ansd\\Answerd6.txt"},
        {QuestionTextFile("S", TextFile::Correct, "6"),
         "C:\\Ardo\\QuestionSet\\S\\Correct\\Correct6.txt"},
        {RefFile("S", "7", kFigArray), "C:\\Ardo\\Refs\\SRef\\Q7\\FigArray.txt"},
        {RefFile("S", "7", kAnsFigArray), "C:\\Ardo\\Refs\\SRef\\Q7\\AnsFigArray.txt"},
        {RefFile("S", "12", kArea), "C:\\Ardo\\Refs\\SRef\\Q12\\Area.txt"},
        {RefFile("S", "12", kComments), "C:\\Ardo\\Refs\\SRef\\Q12\\Comments.txt"},
        {RefFile("", "0", kArea), "C:\\Ardo\\Refs\\Ref\\Q0\\Area.txt"},
        {FigureFileBackslash("vor 1"), "\\Ardo\\FigFiles\\vor 1.jpg"},
        {FigureFileSlash("vor 1"), "/Ardo/FigFiles/vor 1.jpg"},
    };
    // Each path is compared whole, so one extra or missing separator fails its case.
    for (const auto& [built, expected] : cases)
        EXPECT_EQ(built, expected);
}

}  // namespace
}  // namespace ardo::data::paths
