/*
 * Writes one parsed source into a temporary data root and reads it back through the program's own
 * data readers, so writer and readers are checked against each other. The fixture writes the root
 * in its constructor, so each TEST_F starts from a fresh write of kSource. The plain tests check
 * that writing is repeatable, how values holding double quotes are treated, and how file and
 * remove directives edit what the build wrote.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "data/Catalogue.h"
#include "data/Cipher.h"
#include "data/DataRoot.h"
#include "data/Figure.h"
#include "data/Paths.h"
#include "data/QuestionFiles.h"
#include "tests/data/TempFolder.h"
#include "tools/bank/BankError.h"
#include "tools/bank/BankSource.h"
#include "tools/bank/BankWriter.h"

namespace ardo::bank {
namespace {

namespace fs = std::filesystem;
namespace paths = data::paths;
using data::TextFile;
using data::testing::TempFolder;

// Law 1 fills every optional field, Law 2 has three answers, Met 3 is generated, chart-1 is made
// from a size rather than a file, and Law 2 and Met 3 are disabled.
constexpr const char* kSource = R"(# a small bank
category: Select primary area
category: Air Law
test Air Law / Air Law 1: passmark=75 length=1 high=20 medium=50 low=30
links Air Law / Air Law 1: Law 1-2, Met 3

question Law 1
  level: High
  points: 3
  correct: d
  text: Line one\nLine two
  a: Alpha
  b: Bravo, with a comma
  c: Charlie
  d: Delta
  area: Altimetry
  comments: Background, with commas\nand a second line.
  figures: chart-1, chart-2
  answer-figures: chart-3
end

question Law 2
  level: Low
  points: 1
  correct: c
  text: A question with three answers
  a: x
  b: y
  c: z
end

questions Met 3: level=Medium points=2 correct=a
figure chart-1 64x48
disabled: Law 2, Met 3
)";

// Maps each regular file's path relative to the folder, with forward slashes, to its bytes;
// folders are skipped, and the map's order makes the comparison independent of directory order.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

class BankWriterTest : public ::testing::Test {
  protected:
    // root is built from folder.Path() in the initializer list, which relies on folder being
    // declared, and so constructed, before root.
    BankWriterTest() : root(folder.Path()) { WriteBank(ParseBankSource(kSource), folder.Path()); }

    std::string Text(const std::string& set, TextFile file, const std::string& k) const {
        // The stored file is read and run through CipherText; the tests expect the result to be
        // the text that was written.
        std::string text = data::ReadQuestionFile(root, set, file, k);
        data::CipherText(text);
        return text;
    }

    TempFolder folder;
    data::DataRoot root;
};

TEST_F(BankWriterTest, catalogue_readsBackThroughTheCatalogueReaders) {
    EXPECT_EQ(data::ReadNameList(root, paths::PrimaryList(), 201),
              (std::vector<std::string>{"Select primary area", "Air Law"}));
    EXPECT_EQ(data::ReadNameList(root, paths::CategoryTestList("Air Law"), 201),
              std::vector<std::string>{"Air Law 1"});
    // A category without tests (the heading) has no test list.
    EXPECT_FALSE(fs::exists(*root.Resolve(paths::CategoryTestList("Select primary area"))));

    const data::TestDefinition definition =
        data::ReadTestDefinition(root, paths::TestData("Air Law", "Air Law 1"));
    EXPECT_EQ(definition.field1, "Air Law 1");
    EXPECT_EQ(definition.highPercent, "20");
    EXPECT_EQ(definition.mediumPercent, "50");
    EXPECT_EQ(definition.lowPercent, "30");
    EXPECT_EQ(definition.lengthCode, "1");
    EXPECT_EQ(definition.passMark, 75);
    // The raw line: quoted field1, the three percentages, the quoted length code and the pass
    // mark, ending in CR LF.
    EXPECT_EQ(folder.Read("TestSets/Air Law/Air Law 1Set/TestData.txt"),
              "\"Air Law 1\",20,50,30,\"1\",75\r\n");

    const auto links =
        data::ReadQuestionLinks(root, paths::QuestionLink("Air Law", "Air Law 1"), 2001);
    // Law 1-2 expands to two links, then Met 3.
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].questionSet, "Law");
    EXPECT_EQ(links[0].questionNo, 1);
    EXPECT_EQ(links[1].questionNo, 2);
    EXPECT_EQ(links[2].questionSet, "Met");
    EXPECT_EQ(links[2].questionNo, 3);
    // Fields other than set and number read back as 0.
    EXPECT_EQ(links[2].field1, 0);
    EXPECT_EQ(links[2].field4, 0);

    const auto disabled = data::ReadDisabledRecords(root, paths::DisabledList(), 1501);
    // Disabled records read back in source order.
    ASSERT_EQ(disabled.size(), 2u);
    EXPECT_EQ(disabled[0].questionNo, 2);
    EXPECT_EQ(disabled[0].questionSet, "Law");
    EXPECT_EQ(disabled[1].questionNo, 3);
    EXPECT_EQ(disabled[1].questionSet, "Met");
}

TEST_F(BankWriterTest, question_filesAreNumberedFromZeroAndDecipherToTheTexts) {
    // Question files use the number minus one as their key: Law 1 is 0, Law 2 is 1, Met 3 is 2.
    EXPECT_EQ(data::ReadFirstField(root, paths::LevelFile("Law", "0")), "High");
    EXPECT_EQ(data::ReadFirstField(root, paths::PointsFile("Law", "0")), "3");
    EXPECT_EQ(data::ReadFirstField(root, paths::LevelFile("Met", "2")), "Medium");
    EXPECT_EQ(data::ReadFirstField(root, paths::PointsFile("Met", "2")), "2");

    // The \n escape is stored as CR LF.
    EXPECT_EQ(Text("Law", TextFile::Question, "0"), "Line one\r\nLine two");
    EXPECT_EQ(Text("Law", TextFile::AnswerA, "0"), "Alpha");
    EXPECT_EQ(Text("Law", TextFile::AnswerB, "0"), "Bravo, with a comma");
    EXPECT_EQ(Text("Law", TextFile::AnswerC, "0"), "Charlie");
    EXPECT_EQ(Text("Law", TextFile::AnswerD, "0"), "Delta");
    EXPECT_EQ(Text("Law", TextFile::Correct, "0"), "d");
    EXPECT_EQ(Text("Met", TextFile::Question, "2"), "Met question 3");

    // Stored enciphered, byte for byte the same length.
    const std::string stored = folder.Read("QuestionSet/Law/Ansa/Answera0.txt");
    // Alpha is five bytes, so enciphering keeps the length while changing the bytes.
    EXPECT_EQ(stored.size(), 5u);
    EXPECT_NE(stored, "Alpha");
}

TEST_F(BankWriterTest, threeAnswerQuestion_hasAnEmptyAnswerdFile) {
    const fs::path answerD = folder.Path() / "QuestionSet/Law/Ansd/Answerd1.txt";
    // Law 2 gives only three answers, yet its Answerd1.txt exists with zero bytes and reads back
    // empty.
    ASSERT_TRUE(fs::exists(answerD));
    EXPECT_EQ(fs::file_size(answerD), 0u);
    EXPECT_EQ(Text("Law", TextFile::AnswerD, "1"), "");
    EXPECT_EQ(Text("Law", TextFile::Correct, "1"), "c");
}

TEST_F(BankWriterTest, references_readBackAndAreaOrCommentsAreOnlyWrittenWhenGiven) {
    // Refs are keyed by the question number itself, Q1 for Law 1, unlike the question files keyed
    // from zero.
    EXPECT_EQ(data::ReadFirstField(root, paths::RefFile("Law", "1", paths::kArea)), "Altimetry");
    EXPECT_EQ(data::ReadFirstField(root, paths::RefFile("Law", "1", paths::kComments)),
              "Background, with commas\r\nand a second line.");

    std::array<std::string, data::kFigureSlots> slots;
    // Every slot starts as old, so the empty strings checked below show that ReadFigureList
    // overwrote each slot.
    slots.fill("old");
    EXPECT_TRUE(data::ReadFigureList(root, paths::RefFile("Law", "1", paths::kFigArray), slots));
    EXPECT_EQ(slots[0], "chart-1");
    EXPECT_EQ(slots[1], "chart-2");
    for (int i = 2; i < data::kFigureSlots; ++i)
        EXPECT_EQ(slots[i], "") << i;
    // answer-figures is written as one CR LF line of quoted fields, chart-3 first and the rest
    // empty.
    EXPECT_EQ(folder.Read("Refs/LawRef/Q1/AnsFigArray.txt"),
              "\"chart-3\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");

    // Question 2 has no area and no comments, but empty figure lists.
    EXPECT_FALSE(fs::exists(folder.Path() / "Refs/LawRef/Q2/Area.txt"));
    EXPECT_FALSE(fs::exists(folder.Path() / "Refs/LawRef/Q2/Comments.txt"));
    slots.fill("old");
    // Law 2 gave no figures, yet its FigArray reads back with every slot empty.
    EXPECT_TRUE(data::ReadFigureList(root, paths::RefFile("Law", "2", paths::kFigArray), slots));
    for (const std::string& slot : slots)
        EXPECT_EQ(slot, "");
}

TEST_F(BankWriterTest, figure_staysMaskedOnDiskAndDecodesAfterUnmasking) {
    const std::string stored = folder.Read("FigFiles/chart-1.jpg");
    ASSERT_GT(stored.size(), 4u);
    EXPECT_EQ(stored.substr(0, 4), "aaaa");

    // LoadFigure decodes the masked file at the 64x48 size the source gave, and reading leaves the
    // stored bytes as they were.
    const data::Picture picture = data::LoadFigure(root, paths::FigureFileSlash("chart-1"));
    EXPECT_EQ(picture.widthPx, 64);
    EXPECT_EQ(picture.heightPx, 48);
    EXPECT_EQ(folder.Read("FigFiles/chart-1.jpg"), stored);

    // Figures named in lists but not defined are simply not there.
    EXPECT_FALSE(fs::exists(folder.Path() / "FigFiles/chart-2.jpg"));
}

TEST(BankWriter, sameBank_writesTheSameBytes) {
    TempFolder first, second;
    WriteBank(ParseBankSource(kSource), first.Path());
    WriteBank(ParseBankSource(kSource), second.Path());
    const auto a = FilesBelow(first.Path());
    // More than 30 files are written, and both roots must match path for path and byte for byte.
    EXPECT_GT(a.size(), 30u);
    EXPECT_EQ(a, FilesBelow(second.Path()));
}

TEST(BankWriter, valueWithDoubleQuote_isWrittenBareWhenItReadsBackElseRefused) {
    TempFolder folder;
    Bank bank;
    bank.questions.push_back(GeneratedQuestion("Law", 1, "Low", "1", "a"));
    // A double quote with no comma reads back intact through ReadFirstField; adding a comma makes
    // WriteBank throw BankError.
    bank.questions[0].comments = "The so-called \"QNH\" setting";
    WriteBank(bank, folder.Path());
    EXPECT_EQ(data::ReadFirstField(data::DataRoot(folder.Path()),
                                   paths::RefFile("Law", "1", paths::kComments)),
              "The so-called \"QNH\" setting");

    bank.questions[0].comments = "The \"QNH\", a pressure";
    EXPECT_THROW(WriteBank(bank, folder.Path()), BankError);
}

TEST(BankWriter, rawEdits_writeExactBytesAndRemoveWhatTheBuildWrote) {
    TempFolder folder;
    const Bank bank = ParseBankSource(std::string(kSource) +
                                      "file TestSets/Air Law/Air Law 1Set/TestData.txt: "
                                      "x,50,,30,1,75\\r\\n\n"
                                      "file History\\notes.txt: one\\ntwo\n"
                                      "file C:\\Ardo\\History\\empty.txt:\n"
                                      "remove QuestionSet/Law/Ansd/Answerd0.txt\n"
                                      "remove Refs\\LawRef\\Q1\n");
    WriteBank(bank, folder.Path());
    EXPECT_EQ(folder.Read("TestSets/Air Law/Air Law 1Set/TestData.txt"), "x,50,,30,1,75\r\n");
    EXPECT_EQ(folder.Read("History/notes.txt"), "one\ntwo");
    EXPECT_TRUE(fs::exists(folder.Path() / "History/empty.txt"));
    EXPECT_EQ(fs::file_size(folder.Path() / "History/empty.txt"), 0u);
    EXPECT_FALSE(fs::exists(folder.Path() / "QuestionSet/Law/Ansd/Answerd0.txt"));
    // Only the named file goes: answer c of the same question stays.
    EXPECT_TRUE(fs::exists(folder.Path() / "QuestionSet/Law/Ansc/Answerc0.txt"));
    EXPECT_FALSE(fs::exists(folder.Path() / "Refs/LawRef/Q1"));
    // Removing the Q1 folder leaves Q2's refs in place.
    EXPECT_TRUE(fs::exists(folder.Path() / "Refs/LawRef/Q2/FigArray.txt"));

    TempFolder other;
    // In an empty root the file to remove was never written, so the build throws BankError.
    EXPECT_THROW(WriteBank(ParseBankSource("remove History/Disabled.txt\n"), other.Path()),
                 BankError);
}

}  // namespace
}  // namespace ardo::bank
