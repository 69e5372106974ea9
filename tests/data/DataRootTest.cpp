#include "data/DataRoot.h"

#include <gtest/gtest.h>

#include "data/Errors.h"
#include "data/QuestionFiles.h"
#include "tests/data/TempFolder.h"

namespace ardo::data {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

class DataRootTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    DataRoot root{folder.Path() / "Ardo"};
    fs::path Under(const std::string& relative) const { return folder.Path() / "Ardo" / relative; }
};

TEST_F(DataRootTest, threePrefixesInAnyCase_mapToTheRoot) {
    folder.Write("Ardo/FigFiles/f1.jpg", "x");
    for (const char* path :
         {"C:\\Ardo\\FigFiles\\f1.jpg", "c:\\ARDO\\FigFiles\\f1.jpg", "\\Ardo\\FigFiles\\f1.jpg",
          "/Ardo/FigFiles/f1.jpg", "/ardo/FigFiles\\f1.jpg", "C:/Ardo/FigFiles/f1.jpg"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(root.Resolve(path), Under("FigFiles/f1.jpg"));
    }
}

TEST_F(DataRootTest, namesKeepTheirBlanksAndDots) {
    folder.Write("Ardo/TestSets/Law/Air Law 1Set/TestData.txt", "x");
    EXPECT_EQ(root.Resolve("C:\\Ardo\\TestSets\\Law\\Air Law 1Set\\TestData.txt"),
              Under("TestSets/Law/Air Law 1Set/TestData.txt"));
    // Not found as written: the trailing blank is not trimmed away.
    EXPECT_FALSE(fs::exists(*root.Resolve("C:\\Ardo\\TestSets\\Law \\Air Law 1Set\\TestData.txt")));
}

TEST_F(DataRootTest, missingExactName_isFoundIgnoringCase) {
    folder.Write("Ardo/TestSets/Categories/Primary.txt", "x");
    EXPECT_EQ(root.Resolve("C:\\Ardo\\testsets\\CATEGORIES\\primary.TXT"),
              Under("TestSets/Categories/Primary.txt"));
    // Only missing pieces are looked up: the part below a missing folder stays as written.
    EXPECT_EQ(root.Resolve("C:\\Ardo\\TestSets\\Nowhere\\Primary.txt"),
              Under("TestSets/Nowhere/Primary.txt"));
}

TEST_F(DataRootTest, exactNameWins_overAnotherCase) {
    folder.Write("Ardo/Refs/a.txt", "lower");
    folder.Write("Ardo/Refs/A.txt", "upper");
    EXPECT_EQ(root.Resolve("C:\\Ardo\\Refs\\A.txt"), Under("Refs/A.txt"));
    EXPECT_EQ(root.Resolve("C:\\Ardo\\Refs\\a.txt"), Under("Refs/a.txt"));
}

TEST_F(DataRootTest, windows1252Name_findsItsUtf8Copy) {
    folder.Write("Ardo/TestSets/Categories/M\xC3\xA9t\xC3\xA9o.txt", "x");
    EXPECT_EQ(root.Resolve("C:\\Ardo\\TestSets\\Categories\\M\xE9t\xE9o.txt"),
              Under("TestSets/Categories/M\xC3\xA9t\xC3\xA9o.txt"));
}

// Windows compares names with its own case folding of Windows-1252 letters, whether the
// copy keeps the names as Windows-1252 bytes or as UTF-8.
TEST_F(DataRootTest, lettersBeyondAscii_areFoldedAsWindowsFoldsThem) {
    struct Case {
        const char* onDisk;
        const char* asWritten;
    };
    const Case cases[] = {
        {"M\xC3\x89T\xC3\x89O", "M\xE9t\xE9o"},              // MÉTÉO (UTF-8) for Météo
        {"CAF\xC9", "caf\xE9"},                              // CAFÉ (Windows-1252) for café
        {"\xC5\xA0KODA \xC5\x92UVRE", "\x9Akoda \x9Cuvre"},  // ŠKODA ŒUVRE for škoda œuvre
        {"\xC5\xB8", "\xFF"},                                // Ÿ for ÿ
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onDisk);
        folder.Write(std::string("Ardo/QuestionSet/") + c.onDisk + "/Level/Level0.txt", "x");
        EXPECT_EQ(root.Resolve(std::string("C:\\Ardo\\QuestionSet\\") + c.asWritten +
                               "\\Level\\Level0.txt"),
                  Under(std::string("QuestionSet/") + c.onDisk + "/Level/Level0.txt"));
    }
    // The multiplication and division signs are no letters.
    folder.Write(
        "Ardo/Refs/a\xD7"
        "b.txt",
        "x");
    EXPECT_FALSE(
        fs::exists(*root.Resolve("C:\\Ardo\\Refs\\a\xF7"
                                 "b.txt")));
}

// A folder is listed once; a change to it (its modification time) makes a fresh listing.
TEST_F(DataRootTest, listingKeptPerFolder_isRenewedWhenTheFolderChanges) {
    // Two changes within one tick of the file system's clock can share a time: each change
    // here gets a time of its own.
    const auto base = fs::file_time_type::clock::now();
    int change = 0;
    auto changed = [&] {
        fs::last_write_time(Under("Refs"), base + std::chrono::seconds(++change));
    };
    folder.Write("Ardo/Refs/AREA.TXT", "x");
    changed();
    EXPECT_EQ(root.Resolve("C:\\Ardo\\Refs\\area.txt"), Under("Refs/AREA.TXT"));
    fs::rename(Under("Refs/AREA.TXT"), Under("Refs/Area.Txt"));
    changed();
    EXPECT_EQ(root.Resolve("C:\\Ardo\\Refs\\area.txt"), Under("Refs/Area.Txt"));
    folder.Write("Ardo/Refs/AREA.txt", "x");  // sorts first
    changed();
    EXPECT_EQ(root.Resolve("C:\\Ardo\\Refs\\area.txt"), Under("Refs/AREA.txt"));
}

TEST_F(DataRootTest, pathsThatCouldLeaveTheRoot_doNotExist) {
    folder.Write("secret.txt", "outside");
    for (const std::string& path : {
             "C:\\Ardo\\..\\secret.txt"s,
             "C:\\Ardo\\TestSets\\..\\..\\secret.txt"s,
             "/Ardo/QuestionSet/../../secret.txt"s,
             "C:\\Ardo\\.\\secret.txt"s,
             "C:\\Ardo\\TestSets\\D:\\secret.txt"s,
             "C:\\Ardo\\QuestionSet\\\\Level\\Level0.txt"s,  // empty set name
             "C:\\Ardo\\\\secret.txt"s,
             "C:\\Ardo\\x\0y.txt"s,
             "D:\\Ardo\\secret.txt"s,
             "C:\\Other\\secret.txt"s,
             "Ardo\\secret.txt"s,
             "C:\\Ardo"s,
             ""s,
         }) {
        SCOPED_TRACE(path);
        EXPECT_EQ(root.Resolve(path), std::nullopt);
    }
    EXPECT_THROW(ReadWholeFile(root, "C:\\Ardo\\..\\secret.txt"), FileError);
}

}  // namespace
}  // namespace ardo::data
