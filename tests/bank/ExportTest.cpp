/*
 * Tests the exporter. ExportRoot turns a data root into a bank source, figure files, a list of
 * files kept raw and a list of entries lost. The round trip writes that export, parses the source
 * against the written folder, rebuilds a root with WriteBank and compares both trees entry by
 * entry, byte for byte, in both directions. The cases cover the sample root, a hand-written
 * Windows-style root, entries that no source can hold, and how ExportCommand treats output
 * folders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "data/Cipher.h"
#include "data/Figure.h"
#include "tests/data/TempFolder.h"
#include "tools/bank/BankSource.h"
#include "tools/bank/BankWriter.h"
#include "tools/bank/Export.h"
#include "tools/bank/JpegEncoder.h"

namespace ardo::bank {
namespace {

namespace fs = std::filesystem;
using data::testing::TempFolder;

// Every entry below a folder: files with their bytes, folders with "<folder>".
std::map<std::string, std::string> Tree(const fs::path& top) {
    // Keys are generic paths relative to the top, so trees under different folders compare
    // directly. Folders are included, so an extra or missing empty folder counts as a difference.
    std::map<std::string, std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(top)) {
        std::string bytes = "<folder>";
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            // Read in binary so CR LF and any other bytes survive unchanged.
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        tree[e.path().lexically_relative(top).generic_string()] = bytes;
    }
    return tree;
}

// Export, then build the written source into a fresh folder: the same tree, byte for byte.
ExportResult ExpectRoundTrip(const fs::path& root) {
    const ExportResult result = ExportRoot(root);
    // The streamed message, including front(), is only evaluated when the expectation fails, that
    // is when lost is not empty.
    EXPECT_TRUE(result.lost.empty()) << result.lost.front();
    TempFolder exported, rebuilt;
    // The parent folder of the path WriteExport returns is passed to the parser, which resolves
    // figure lines such as figures/chart.jpg against it.
    WriteBank(ParseBankSource(result.source, WriteExport(result, exported.Path()).parent_path()),
              rebuilt.Path());
    const auto original = Tree(root);
    const auto again = Tree(rebuilt.Path());
    // Each original entry must exist in the rebuilt tree with the same bytes; the next loop
    // catches entries the rebuild adds.
    for (const auto& [path, bytes] : original) {
        EXPECT_TRUE(again.count(path) && again.at(path) == bytes) << path;
    }
    for (const auto& [path, bytes] : again)
        EXPECT_TRUE(original.count(path)) << "extra " << path;
    return result;
}

// The sample's figures come out as the JPEG files it was built from, named by figure lines.
TEST(Export, sampleRoot_buildsBackByteForByteWithItsFiguresAsFiles) {
    const ExportResult result = ExpectRoundTrip(ARDO_SAMPLE_ROOT);
    EXPECT_TRUE(result.rawFiles.empty()) << result.rawFiles.front();
    // Each of the 18 figures must match, byte for byte, the sample JPEG that has the same file
    // name.
    ASSERT_EQ(result.figures.size(), 18u);
    for (const FigureFile& figure : result.figures) {
        std::ifstream in(fs::path(ARDO_SAMPLE_FIGURES) / fs::path(figure.path).filename(),
                         std::ios::binary);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == figure.jpeg)
            << figure.path;
    }
}

// CipherText works in place, so the text is taken by value and returned enciphered.
std::string Enciphered(std::string text) {
    data::CipherText(text);
    return text;
}

// A root as copied from Windows, written file by file: Windows-1252 texts, CR LF, names in
// odd case, a six-line TestData.txt, quoted and bare fields, a three-answer question, a
// comment holding a quote and a comma, a masked figure, a disabled list and a stray file.
TEST(Export, windowsRoot_buildsBackByteForByte) {
    TempFolder root;
    const auto w = [&](const std::string& path, const std::string& bytes) {
        root.Write(path, bytes);
    };
    // \xE9 is the Windows-1252 byte for é, used both in the category name and in the folder and
    // file names built from it.
    w("TestSets/Categories/Primary.txt",
      "\"Select primary area\"\r\n\"M\xE9t\xE9o\"\r\n\"Law\"\r\n");
    w("TestSets/Categories/M\xE9t\xE9o.txt", "\"Nuages 1\"\r\n");
    // This TestData.txt holds one bare field per line instead of the one quoted record used for
    // Law.
    w("TestSets/M\xE9t\xE9o/Nuages 1Set/TestData.txt", "Nuages 1\r\n20\r\n50\r\n30\r\n4\r\n75\r\n");
    w("TestSets/M\xE9t\xE9o/Nuages 1Set/QuestionLink.txt", "0,\"Met\",1,0\r\n0,\"Met\",2,0\r\n");
    // The file name is lower case while Primary.txt names the category Law.
    w("TestSets/Categories/law.txt", "\"Air Law 1\"\r\n");
    w("TestSets/Law/Air Law 1Set/TestData.txt", "\"Air Law 1\",20,50,30,\"1\",75\r\n");
    w("TestSets/Law/Air Law 1Set/QuestionLink.txt", "0,\"Law\",1,0\r\n");
    const std::string fig = MakeFigureJpeg("chart", 16, 8);
    std::string masked = fig;
    // MaskFigure works in place on the copy, so fig keeps the plain JPEG bytes the export must
    // give back.
    data::MaskFigure(masked);
    // Two names that differ only in case. Only chart.jpg becomes a figure file; Chart.JPG is
    // expected among the raw files.
    w("FigFiles/Chart.JPG", masked);
    w("FigFiles/chart.jpg", masked);
    w("History/Disabled.txt", "2,\"Met\"\r\n");
    // The length constructor keeps the leading NUL byte, which a plain string literal conversion
    // would cut off.
    w("Thumbs.db", std::string("\x00\x01stray", 7));
    struct Q {
        std::string set, k, level, points, text, a, b, c, d, correct;
    };
    // The second question has an empty answer D, making it a three-answer question. Its answers
    // hold a tab and leading and trailing spaces that must survive.
    const Q questions[] = {
        {"Met", "0", "\"High\"\r\n", "3\r\n",
         "Temp\xE9rature \xB0"
         "C?\r\nLine two",
         "a", "b", "c", "d", "c"},
        {"Met", "1", "\"Low\"\r\n", "\"1\"\r\n", "Three answers", "x\ty", " lead", "trail ", "",
         "a"},
        {"Law", "0", "\"Medium\"\r\n", "2\r\n", "QNH # = \\ \"q\", a: b / c", "A", "B", "C", "D",
         "b"},
    };
    // k is the file number each question's files carry.
    for (const Q& q : questions) {
        const std::string base = "QuestionSet/" + q.set + "/";
        w(base + "Level/Level" + q.k + ".txt", q.level);
        w(base + "Points/Points" + q.k + ".txt", q.points);
        w(base + "Ques/Question" + q.k + ".txt", Enciphered(q.text));
        w(base + "Ansa/Answera" + q.k + ".txt", Enciphered(q.a));
        w(base + "Ansb/Answerb" + q.k + ".txt", Enciphered(q.b));
        w(base + "Ansc/Answerc" + q.k + ".txt", Enciphered(q.c));
        w(base + "Ansd/Answerd" + q.k + ".txt", Enciphered(q.d));
        w(base + "Correct/Correct" + q.k + ".txt", Enciphered(q.correct));
    }
    // A figure list has 11 fields; only the first names a figure.
    w("Refs/MetRef/Q1/FigArray.txt",
      "\"chart\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    w("Refs/MetRef/Q1/AnsFigArray.txt",
      "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    w("Refs/MetRef/Q1/Area.txt", "\"Clouds, fronts\"\r\n");
    w("Refs/MetRef/Q1/Comments.txt", "He said \"no\", twice\r\n");
    // Folder and file names in odd case and a bare, unquoted figure list.
    w("Refs/lawref/q1/FIGARRAY.TXT", "chart\r\n");
    // A figure that is not masked, and one that is masked but does not decode.
    w("FigFiles/plain.jpg", fig);
    w("FigFiles/broken.jpg", "aaaa-not-a-picture");
    const ExportResult result = ExpectRoundTrip(root.Path());
    // Only the masked JPEG named as the writer names it becomes a figure file, unmasked.
    ASSERT_EQ(result.figures.size(), 1u);
    EXPECT_EQ(result.figures[0].path, "figures/chart.jpg");
    EXPECT_TRUE(result.figures[0].jpeg == fig);
    EXPECT_NE(result.source.find("\nfigure chart: figures/chart.jpg\n"), std::string::npos);
    // The case-variant name, the figure that does not decode and the unmasked figure all stay raw
    // files instead of figure lines.
    const std::vector<std::string> raw = {"FigFiles/Chart.JPG", "FigFiles/broken.jpg",
                                          "FigFiles/plain.jpg"};
    for (const std::string& path : raw)
        EXPECT_NE(std::find(result.rawFiles.begin(), result.rawFiles.end(), path),
                  result.rawFiles.end())
            << path;
}

TEST(Export, whatNoSourceCanHold_isListed) {
    TempFolder root;
    root.Write("TestSets/Categories/Primary.txt", "\"Law\"\r\n");
    fs::create_directories(root.Path() / "Refs/Empty");
    // The link target is never read here; the test only expects the link to be listed as lost.
    fs::create_symlink("/etc/hostname", root.Path() / "FigFiles.lnk");
    root.Write("odd: name.txt", "x");
    const ExportResult result = ExportRoot(root.Path());
    const std::vector<std::string> expected = {
        "FigFiles.lnk: a symbolic link", "Refs/Empty: an empty folder",
        "odd: name.txt: a name that a file line cannot hold"};
    // Compared as a whole vector, so both the messages and their order must match.
    EXPECT_EQ(result.lost, expected);
}

TEST(Export, commandRefusesAnOccupiedOrInnerOutdir) {
    TempFolder temp;
    const fs::path root = temp.Path() / "root";
    fs::create_directories(root / "TestSets/Categories");
    temp.Write("out/keep.txt", "mine");
    struct Case {
        std::vector<std::string> args;
        int exit;
    };
    // The cases are an occupied folder without --force, a folder inside the root, and a missing
    // output folder, each refused with status 2. With --force the occupied folder is accepted.
    const std::vector<Case> cases = {
        {{root.string(), (temp.Path() / "out").string()}, 2},
        {{root.string(), (root / "inside").string()}, 2},
        {{root.string()}, 2},
        {{root.string(), (temp.Path() / "out").string(), "--force"}, 0},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(ExportCommand(c.args, out, err), c.exit) << err.str();
    }
    // keep.txt survives, so --force writes into the folder without clearing it, and the refused
    // inner folder is never created.
    EXPECT_TRUE(fs::exists(temp.Path() / "out/keep.txt"));
    EXPECT_TRUE(fs::exists(temp.Path() / "out/export.bank"));
    EXPECT_FALSE(fs::exists(root / "inside"));
}

}  // namespace
}  // namespace ardo::bank
