/*
 * Tests reading data files through a DataRoot, where program paths of the form "C:\Ardo\..." are
 * looked up under a temporary folder. Files are read byte for byte and matched without regard to
 * case. Reads are refused with a FileError that carries a number and the program path when the
 * file is missing, is not a regular file, exceeds a size limit or is reached by a link that leaves
 * the root. The fixture gives each test a fresh folder whose "Ardo" subfolder is the root.
 */
#include "data/QuestionFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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
    // The root stands for "C:\Ardo", so "C:\Ardo\Refs\x" maps to folder/Ardo/Refs/x.
    DataRoot root{folder.Path() / "Ardo"};
};

TEST_F(QuestionFilesTest, wholeFile_isItsBytesInOrderAndLength) {
    // CR LF, a NUL and a high byte, plus 40000 more bytes, show the file is read in binary, with
    // nothing translated and nothing cut at a zero byte.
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
    // The cipher is applied once before writing and once after reading, so this also relies on it
    // undoing itself.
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
    // Both "MET" and a path in another case throughout reach the file stored as
    // Met/Ques/Question0.txt.
    EXPECT_EQ(ReadQuestionFile(root, "MET", TextFile::Question, "0"), "copied from Windows");
    EXPECT_EQ(ReadWholeFile(root, "c:\\ardo\\questionset\\met\\ques\\QUESTION0.TXT"),
              "copied from Windows");
}

TEST_F(QuestionFilesTest, missingOrUnreadable_throwsFileErrorNamingTheProgramPath) {
    try {
        ReadQuestionFile(root, "S", TextFile::AnswerD, "0");
        FAIL() << "no error";
    } catch (const FileError& e) {
        // An absent file gives 53, and the detail is the program path, not the folder path it maps
        // to.
        EXPECT_EQ(e.Number(), 53);
        EXPECT_EQ(e.Detail(), "C:\\Ardo\\QuestionSet\\S\\Ansd\\Answerd0.txt");
    }
    // Writing a file inside Ques makes Ques a folder, so the read below names a directory and
    // expects 75.
    folder.Write("Ardo/QuestionSet/S/Ques/x", "");
    try {
        ReadWholeFile(root, "C:\\Ardo\\QuestionSet\\S\\Ques");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Number(), 75);
    }
}

// Returns the number of the FileError the read throws, or 0 when the read succeeds.
int ErrorNumber(const DataRoot& root, const std::string& path, size_t limit = kTextFileLimit) {
    try {
        ReadWholeFile(root, path, limit);
    } catch (const FileError& e) {
        return e.Number();
    }
    return 0;
}

// Only regular files are read: anything else where a data file should be is a file that
// cannot be read, at once, never a wait.
TEST_F(QuestionFilesTest, fifoDeviceAndSocketPlaces_cannotBeRead_withoutWaiting) {
    folder.Write("Ardo/TestSets/x", "");
    const std::filesystem::path fifo = folder.Path() / "Ardo/TestSets/QuestionLink.txt";
    // A named pipe would block a reader until some writer opened it, so a read that returns at all
    // shows the pipe was refused up front.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ErrorNumber(root, "C:\\Ardo\\TestSets\\QuestionLink.txt"), 75);
    // Also when reached through a name in another case.
    EXPECT_EQ(ErrorNumber(root, "C:\\Ardo\\testsets\\questionlink.txt"), 75);
}

TEST_F(QuestionFilesTest, fileAboveTheLimit_cannotBeRead_beforeItIsRead) {
    const std::filesystem::path huge = folder.Write("Ardo/Refs/huge.txt", "");
    std::filesystem::resize_file(huge, (kFigureFileLimit) + 1);  // sparse: costs no disk
    // One byte over the figure limit is refused under the default limit and under the figure
    // limit. At 1000 bytes a limit of 999 refuses the file while a limit of 1000 reads it, so a
    // size equal to the limit passes.
    EXPECT_EQ(ErrorNumber(root, "C:\\Ardo\\Refs\\huge.txt"), 75);
    EXPECT_EQ(ErrorNumber(root, "C:\\Ardo\\Refs\\huge.txt", kFigureFileLimit), 75);
    std::filesystem::resize_file(huge, 1000);
    EXPECT_EQ(ErrorNumber(root, "C:\\Ardo\\Refs\\huge.txt", 999), 75);
    EXPECT_EQ(ReadWholeFile(root, "C:\\Ardo\\Refs\\huge.txt", 1000).size(), 1000u);
}

// A link that leads out of the data root names a file that does not exist; a link that
// stays inside it is followed.
TEST_F(QuestionFilesTest, linkLeadingOutOfTheRoot_isAFileThatDoesNotExist) {
    folder.Write("outside/QuestionLink.txt", "0,Met,1,0");
    folder.Write("outside/Set/Level/Level0.txt", "High");
    folder.Write("Ardo/Refs/inside.txt", "inside");
    namespace fs = std::filesystem;
    fs::create_directories(folder.Path() / "Ardo/TestSets/Law");
    fs::create_directories(folder.Path() / "Ardo/QuestionSet");
    fs::create_symlink(folder.Path() / "outside/QuestionLink.txt",
                       folder.Path() / "Ardo/TestSets/Law/QuestionLink.txt");
    // This relative link resolves from Ardo/QuestionSet to folder/outside/Set, so the whole Met
    // category folder lies outside the root.
    fs::create_symlink("../../outside/Set", folder.Path() / "Ardo/QuestionSet/Met");
    // This link resolves to Ardo/Refs/inside.txt, inside the root, and is read normally.
    fs::create_symlink("../Refs/inside.txt", folder.Path() / "Ardo/TestSets/inside.txt");
    EXPECT_EQ(ErrorNumber(root, "C:\\Ardo\\TestSets\\Law\\QuestionLink.txt"), 53);
    EXPECT_EQ(ErrorNumber(root, "C:\\Ardo\\QuestionSet\\Met\\Level\\Level0.txt"), 53);
    EXPECT_EQ(ErrorNumber(root, "C:\\Ardo\\questionset\\MET\\level\\level0.txt"), 53);
    EXPECT_EQ(ReadWholeFile(root, "C:\\Ardo\\TestSets\\inside.txt"), "inside");

    // A root that is itself reached through a link still holds its own files.
    fs::create_directory_symlink(folder.Path() / "Ardo", folder.Path() / "Linked");
    const DataRoot linked(folder.Path() / "Linked");
    EXPECT_EQ(ReadWholeFile(linked, "C:\\Ardo\\Refs\\inside.txt"), "inside");
}

}  // namespace
}  // namespace ardo::data
