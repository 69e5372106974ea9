/*
 * Tests the catalogue readers on small files written under a temporary "Ardo" folder: name lists,
 * test definitions, question links, first fields of level, points and reference files, the
 * disabled list and figure lists. Files are written through the fixture and read back through a
 * DataRoot with the Windows-style paths the paths helpers build. Failures are checked by error
 * number and by a piece of the error's detail.
 */
#include "data/Catalogue.h"

#include <gtest/gtest.h>

#include "data/DataRoot.h"
#include "data/Errors.h"
#include "data/Numbers.h"
#include "data/Paths.h"
#include "tests/data/TempFolder.h"

namespace ardo::data {
namespace {

// Every relative path is written below "Ardo", the folder the DataRoot maps its paths to.
class CatalogueTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    DataRoot root{folder.Path() / "Ardo"};
    void Write(const std::string& relative, const std::string& bytes) {
        folder.Write("Ardo/" + relative, bytes);
    }
};

// Fails when call returns normally; an exception that is not an Error escapes and fails the test
// too. The detail check is a substring match, so detailPart need only be a part of it.
template <typename Call>
void ExpectError(Call call, int number, const std::string& detailPart) {
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), number) << e.what();
        EXPECT_NE(e.Detail().find(detailPart), std::string::npos) << e.Detail();
    }
}

TEST_F(CatalogueTest, nameList_readsEveryFieldUpToItsCapacity) {
    // The quoted third name keeps its comma, and the heading line is read as a name like the
    // others.
    Write("TestSets/Categories/Primary.txt", "Select primary area\r\nLaw\r\n\"Met, basic\"\r\n");
    EXPECT_EQ(ReadNameList(root, paths::PrimaryList(), 3),
              (std::vector<std::string>{"Select primary area", "Law", "Met, basic"}));
    // Three names with room for two raise error 9 naming the file.
    ExpectError([&] { ReadNameList(root, paths::PrimaryList(), 2); }, 9, "Primary.txt");
    // A missing file raises 53, with the path in the detail as written, not as resolved.
    ExpectError([&] { ReadNameList(root, paths::CategoryTestList("Nav"), 201); }, 53,
                "C:\\Ardo\\TestSets\\Categories\\Nav.txt");
}

TEST_F(CatalogueTest, testDefinition_sixLinesOrOneLine_readTheSame) {
    // Six lines, one line, and one line with blanks, quotes and extra fields all give the same six
    // values; fields past the sixth are never read.
    for (const char* bytes : {"T1\r\n33\r\n33\r\n34\r\n2\r\n75\r\n", "T1,33,33,34,2,75\r\n",
                              "T1, 33 ,33,34,\"2\",75,ignored,fields\r\n"}) {
        SCOPED_TRACE(bytes);
        Write("TestSets/Law/Air Law 1Set/TestData.txt", bytes);
        TestDefinition d = ReadTestDefinition(root, paths::TestData("Law", "Air Law 1"));
        EXPECT_EQ(d.field1, "T1");
        EXPECT_EQ(d.highPercent, "33");
        EXPECT_EQ(d.mediumPercent, "33");
        EXPECT_EQ(d.lowPercent, "34");
        EXPECT_EQ(d.lengthCode, "2");
        EXPECT_EQ(d.passMark, 75);
    }
}

TEST_F(CatalogueTest, testDefinition_failures) {
    const std::string path = paths::TestData("Law", "Air Law 1");
    Write("TestSets/Law/Air Law 1Set/TestData.txt", "T1,33,33,34,2\r\n");
    // A missing sixth field is error 62, 70000 lies past the 16-bit range (error 6) and a word is
    // error 13, each naming the file and field 6.
    ExpectError([&] { ReadTestDefinition(root, path); }, 62, path + ", field 6");
    Write("TestSets/Law/Air Law 1Set/TestData.txt", "T1,33,33,34,2,70000\r\n");
    ExpectError([&] { ReadTestDefinition(root, path); }, 6, path + ", field 6");
    Write("TestSets/Law/Air Law 1Set/TestData.txt", "T1,33,33,34,2,pass\r\n");
    ExpectError([&] { ReadTestDefinition(root, path); }, 13, path + ", field 6");
    // A spreadsheet's export of an empty pass mark: the comma opens the sixth field.
    Write("TestSets/Law/Air Law 1Set/TestData.txt", "T1,\"33\",\"33\",\"34\",\"1\",\r\n");
    // The empty sixth field reads as pass mark 0.
    EXPECT_EQ(ReadTestDefinition(root, path).passMark, 0);
    // No blank before "Set": the folder "Air Law 1 Set" is not the test's.
    ExpectError([&] { ReadTestDefinition(root, paths::TestData("Law", "Air Law 1 ")); }, 53,
                "Air Law 1 Set");
}

TEST_F(CatalogueTest, questionLinks_readRecordsUntilEndOfFile) {
    const std::string path = paths::QuestionLink("Law", "Air Law 1");
    // Four fields per record; a quoted set name may hold a comma, and an empty one reads as "".
    Write("TestSets/Law/Air Law 1Set/QuestionLink.txt",
          "1,Met,1,0\r\n2,\"Met, old\",12,0\r\n3,,0,0\r\n");
    std::vector<LinkRecord> links = ReadQuestionLinks(root, path, 2001);
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].field1, 1);
    EXPECT_EQ(links[0].questionSet, "Met");
    EXPECT_EQ(links[0].questionNo, 1);
    EXPECT_EQ(links[1].questionSet, "Met, old");
    EXPECT_EQ(links[1].questionNo, 12);
    EXPECT_EQ(links[2].questionSet, "");

    // Three records with room for two raise 9.
    ExpectError([&] { ReadQuestionLinks(root, path, 2); }, 9, path);
    Write("TestSets/Law/Air Law 1Set/QuestionLink.txt", "1,Met,1,0\r\n2,Met,2\r\n");
    // Fields are counted across the whole file, so the missing fourth field of the second record
    // is field 8.
    ExpectError([&] { ReadQuestionLinks(root, path, 2001); }, 62, path + ", field 8");
}

TEST_F(CatalogueTest, firstField_ofLevelPointsAreaAndComments) {
    // Question 1 of a set has its level in Level0.txt; the word is kept as written.
    Write("QuestionSet/Met/Level/Level0.txt", "high\r\n");
    Write("QuestionSet/Met/Points/Points0.txt", "3,extra\r\n");
    Write("Refs/MetRef/Q1/Comments.txt", "\"Winds veer, then back.\"\r\nmore\r\n");
    Write("Refs/MetRef/Q1/Area.txt", "Winds, local\r\n");
    // IntText(0) names the files of question 1.
    const std::string k = IntText(1 - 1);
    EXPECT_EQ(ReadFirstField(root, paths::LevelFile("Met", k)), "high");
    EXPECT_EQ(ReadFirstField(root, paths::PointsFile("Met", k)), "3");
    EXPECT_EQ(ReadFirstField(root, paths::RefFile("Met", "1", paths::kComments)),
              "Winds veer, then back.");
    // Unquoted, the comma ends the first field, so only "Winds" is read, while the quoted comment
    // keeps its comma.
    EXPECT_EQ(ReadFirstField(root, paths::RefFile("Met", "1", paths::kArea)), "Winds");

    Write("QuestionSet/Met/Level/Level1.txt", "");
    // An empty file has no first field (62); a missing one is 53.
    ExpectError([&] { ReadFirstField(root, paths::LevelFile("Met", "1")); }, 62, "field 1");
    ExpectError([&] { ReadFirstField(root, paths::LevelFile("Met", "2")); }, 53, "Level2.txt");
}

TEST_F(CatalogueTest, disabledRecords_neverFail) {
    const std::string path = paths::DisabledList();
    // A missing disabled list gives an empty result instead of an error.
    EXPECT_TRUE(ReadDisabledRecords(root, path, 1501).empty());

    // The reader returns every record; number 0 ending the list is for its user to see.
    Write("History/Disabled.txt", "5,Met\r\n0,Met\r\n7,Law\r\n");
    std::vector<DisabledRecord> records = ReadDisabledRecords(root, path, 1501);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].questionNo, 5);
    EXPECT_EQ(records[0].questionSet, "Met");
    EXPECT_EQ(records[1].questionNo, 0);
    EXPECT_EQ(records[2].questionSet, "Law");
    // Past its capacity this list is cut short instead of failing, unlike the name and link
    // readers.
    EXPECT_EQ(ReadDisabledRecords(root, path, 2).size(), 2u);

    // A number that does not read ends the list there, keeping earlier records; so does a record
    // cut off before its set name.
    Write("History/Disabled.txt", "5,Met\r\nxx,Met\r\n7,Law\r\n");
    EXPECT_EQ(ReadDisabledRecords(root, path, 1501).size(), 1u);
    Write("History/Disabled.txt", "5,Met\r\n6");
    EXPECT_EQ(ReadDisabledRecords(root, path, 1501).size(), 1u);
}

// All eleven slots are overwritten, the empty ones included, and the count of fields read comes
// back through the optional pointer.
TEST_F(CatalogueTest, figureList_readsElevenSlots) {
    const std::string path = paths::RefFile("S", "7", paths::kFigArray);
    std::array<std::string, kFigureSlots> slots;
    int read = -1;

    Write("Refs/SRef/Q7/FigArray.txt",
          "\"vor 1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    slots.fill("old");
    EXPECT_TRUE(ReadFigureList(root, path, slots, &read));
    EXPECT_EQ(read, 11);
    EXPECT_EQ(slots[0], "vor 1");
    for (int k = 1; k < kFigureSlots; ++k)
        EXPECT_EQ(slots[k], "") << k;

    std::string lines;
    for (int k = 1; k <= 12; ++k) {
        lines += 'f';
        lines += std::to_string(k);
        lines += "\r\n";
    }
    // Twelve one-name lines fill the eleven slots one name per line.
    Write("Refs/SRef/Q7/FigArray.txt", lines);
    EXPECT_TRUE(ReadFigureList(root, path, slots));
    EXPECT_EQ(slots[0], "f1");
    EXPECT_EQ(slots[10], "f11");  // the twelfth line is never read
}

TEST_F(CatalogueTest, figureList_shortOrMissing_keepsTheSlotsReadSoFar) {
    const std::string path = paths::RefFile("S", "7", paths::kAnsFigArray);
    std::array<std::string, kFigureSlots> slots;
    slots.fill("old");
    int read = -1;
    // Three fields fill slots 0 to 2; the rest keep what they held and the call reports false.
    Write("Refs/SRef/Q7/AnsFigArray.txt", "a,b\r\nc\r\n");
    EXPECT_FALSE(ReadFigureList(root, path, slots, &read));
    EXPECT_EQ(read, 3);
    EXPECT_EQ(slots[2], "c");
    EXPECT_EQ(slots[3], "old");

    slots.fill("old");
    // A missing list throws nothing: it reports false with no slot read or changed.
    EXPECT_FALSE(ReadFigureList(root, paths::RefFile("S", "8", paths::kFigArray), slots, &read));
    EXPECT_EQ(read, 0);
    EXPECT_EQ(slots[0], "old");
}

}  // namespace
}  // namespace ardo::data
