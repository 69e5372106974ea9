#include "data/QuestionFiles.h"

#include <gtest/gtest.h>

#include "data/Cipher.h"
#include "data/DataRoot.h"
#include "data/Errors.h"
#include "data/Numbers.h"
#include "tests/data/TempFolder.h"

namespace ardo::data {
namespace {

using namespace std::string_literals;

class QuestionFilesTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    DataRoot root{folder.Path() / "Ardo"};
};

TEST_F(QuestionFilesTest, wholeFile_isItsBytesInOrderAndLength) {
    std::string bytes = "a\r\nb\0c\xFF"s;
    for (int i = 0; i < 40000; ++i)
        bytes.push_back(static_cast<char>(i * 7));
    folder.Write("Ardo/Refs/blob.bin", bytes);
    EXPECT_EQ(ReadWholeFile(root, "C:\\Ardo\\Refs\\blob.bin"), bytes);
    folder.Write("Ardo/Refs/empty.txt", "");
    EXPECT_EQ(ReadWholeFile(root, "C:\\Ardo\\Refs\\empty.txt"), "");
}

TEST_F(QuestionFilesTest, questionNumberSeven_readsTheFilesNumberedSix) {
    std::string text = "What is QNH?";
    CipherText(text);
    folder.Write("Ardo/QuestionSet/S/Ques/Question6.txt", text);
    folder.Write("Ardo/QuestionSet/S/Correct/Correct6.txt", "\x0A");  // 'a' ^ 'k'
    const std::string k = IntText(7 - 1);
    std::string read = ReadQuestionFile(root, "S", TextFile::Question, k);
    CipherText(read);
    EXPECT_EQ(read, "What is QNH?");
    std::string letter = ReadQuestionFile(root, "S", TextFile::Correct, k);
    CipherText(letter);
    EXPECT_EQ(letter, "a");
}

TEST_F(QuestionFilesTest, nameInAnotherCase_isReadFromTheFileThatExists) {
    folder.Write("Ardo/QuestionSet/Met/Ques/Question0.txt", "copied from Windows");
    EXPECT_EQ(ReadQuestionFile(root, "MET", TextFile::Question, "0"), "copied from Windows");
    EXPECT_EQ(ReadWholeFile(root, "c:\\ardo\\questionset\\met\\ques\\QUESTION0.TXT"),
              "copied from Windows");
}

TEST_F(QuestionFilesTest, missingOrUnreadable_throwsFileErrorNamingTheProgramPath) {
    try {
        ReadQuestionFile(root, "S", TextFile::AnswerD, "0");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Number(), 53);
        EXPECT_EQ(e.Detail(), "C:\\Ardo\\QuestionSet\\S\\Ansd\\Answerd0.txt");
    }
    folder.Write("Ardo/QuestionSet/S/Ques/x", "");
    try {
        ReadWholeFile(root, "C:\\Ardo\\QuestionSet\\S\\Ques");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Number(), 75);
    }
}

}  // namespace
}  // namespace ardo::data
