/*
 * Tests ShowFigure on a headless desktop with a recording platform. The fixture builds a bank
 * whose one question lists the figures "chart" and "wide". Prepare writes that bank to a temporary
 * folder, opens it as the data root and registers the windows. Each test then fills a list control
 * with figure names and calls ShowFigure inside Dispatch. It checks the figure window's size,
 * place and picture, the messages the platform recorded, and that no byte under the data root
 * changed. Files a test adds must be written before Prepare, and Prepare must run before any Show,
 * since it creates the context.
 */
#include "references/FigureWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "data/DataRoot.h"
#include "data/Figure.h"
#include "references/FigureLists.h"
#include "references/ReferencesNames.h"
#include "references/Windows.h"
#include "state/TestState.h"
#include "tests/data/TempFolder.h"
#include "tests/support/RecordingPlatform.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankWriter.h"
#include "tools/bank/JpegEncoder.h"
#include "ui/Desktop.h"
#include "ui/RandomSource.h"

namespace ardo::references {
namespace {

namespace fs = std::filesystem;

// Every file under a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // Keys are paths relative to the folder and values are whole file contents. Comparing two
    // snapshots therefore catches any file that was added, removed or changed.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files[fs::relative(entry.path(), folder).string()] = bytes.str();
        }
    }
    return files;
}

// A figure list on a headless desktop with the real figure window. The bank holds the
// figure "chart" (40 x 30 pixels) and whatever a test adds to FigFiles.
class FigureWindowTest : public ::testing::Test {
  protected:
    FigureWindowTest() {
        bank::BankQuestion q = bank::GeneratedQuestion("Law", 1, "Low", "1", "a");
        // The question lists chart before wide. Prepare points test slot 0 at this question (set
        // "Law", number 1).
        q.figures = {"chart", "wide"};
        bank.questions.push_back(q);
        bank.figures.push_back({"chart", bank::MakeFigureJpeg("chart", 40, 30)});
        bank.figures.push_back({"wide", bank::MakeFigureJpeg("wide", 100, 20)});
    }

    // The bank is written first, then the data root is opened over the folder, and only then can
    // the context and the windows be set up.
    void Prepare() {
        bank::WriteBank(bank, folder.Path());
        root = std::make_unique<data::DataRoot>(folder.Path());
        ctx = std::make_unique<ui::Context>(ui::Context{desktop, state, *root});
        RegisterWindows(*ctx, [](int) { return std::string("1"); });
        state.TestQuestionSet[0] = "Law";
        state.TestQuestionNo[0] = 1;
    }

    // A list whose entries name the given figures, with entry `entry` selected.
    ui::Control& ListOf(std::initializer_list<std::string> names, int entry) {
        // The same list control is reused by every call, so its old entries are cleared before the
        // new ones are added.
        list.Clear();
        for (const std::string& name : names)
            list.AddItem("Fig.", name);
        list.selected = entry;
        return list;
    }

    void Show(ui::Control& l) {
        desktop.Dispatch([&] { ShowFigure(*ctx, l, FigurePath::Backslash); });
    }
    ui::Window* Figure() { return desktop.FindLoaded(kFigureWindow); }

    data::testing::TempFolder folder;
    bank::Bank bank;
    testing::RecordingPlatform platform;
    ui::MixedRandom random{1};
    ui::Desktop desktop{platform, random};
    state::TestState state;
    std::unique_ptr<data::DataRoot> root;
    std::unique_ptr<ui::Context> ctx;
    ui::Control list;
};

TEST_F(FigureWindowTest, showFigure_fitsWindowToPictureAndKeepsItsCorner) {
    Prepare();
    Show(ListOf({"chart", "wide"}, 0));
    ui::Window* w = Figure();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible);
    EXPECT_EQ(w->caption, "Figure");
    // Created centred for its design size (5520 x 3975) on the 12000 x 9000 screen.
    EXPECT_EQ(w->left, (12000 - 5520) / 2);
    EXPECT_EQ(w->top, (9000 - 3975) / 2);
    const ui::Control& image = (*w)(form4::Image1);
    ASSERT_NE(image.picture, nullptr);
    EXPECT_EQ(image.picture->widthPx, 40);
    EXPECT_EQ(image.picture->heightPx, 30);
    EXPECT_FALSE(image.stretch);
    // At 15 twips a pixel, the unstretched 40 x 30 figure is 600 x 450 twips. The window adds 20
    // to the width and 500 to the height: 620 x 950.
    EXPECT_EQ(image.width, 600);
    EXPECT_EQ(image.height, 450);
    EXPECT_EQ(w->width, 620);
    EXPECT_EQ(w->height, 950);

    // Moving and maximising the window before the second Show checks that the loaded window is
    // reused and set back to Normal. It keeps its corner and is resized to wide's 100 x 20 pixels:
    // 1500 + 20 = 1520 by 300 + 500 = 800.
    w->left = 100;
    w->top = 200;
    w->state = ui::WindowState::Maximised;
    Show(ListOf({"chart", "wide"}, 1));
    EXPECT_EQ(Figure(), w);
    EXPECT_EQ(w->state, ui::WindowState::Normal);
    EXPECT_EQ(w->left, 100);
    EXPECT_EQ(w->top, 200);
    EXPECT_EQ(w->width, 1520);
    EXPECT_EQ(w->height, 800);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(FigureWindowTest, showFigure_neverWritesTheDataRoot) {
    Prepare();
    const auto before = Snapshot(folder.Path());
    const std::string stored = before.at("FigFiles/chart.jpg");
    ASSERT_EQ(stored.substr(0, 4), "aaaa");
    // Read-only as the medium would be (an owner with every right still passes the check of
    // the bytes below).
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
        // Write bits are removed for everyone. An owner with every right could still write, which
        // is why the snapshot of the bytes is compared as well.
        fs::permissions(entry.path(),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    Show(ListOf({"chart"}, 0));
    ASSERT_NE(Figure(), nullptr);
    EXPECT_NE((*Figure())(form4::Image1).picture, nullptr);
    EXPECT_EQ(Snapshot(folder.Path()), before);
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
        // Owner write is given back on every entry, because deleting a folder's entries needs
        // write permission on that folder.
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST_F(FigureWindowTest, figureThatCannotBeShown_messageAndNothingElseChanges) {
    const std::string good = bank::MakeFigureJpeg("good", 64, 48);
    // The PNG file signature followed by zeros: a file that is not a JPEG at all.
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string(64, '\0');
    // A header that claims 20000 x 20000 pixels: beyond what a figure may be.
    std::string huge = good;
    // In a JPEG frame header, the FF C0 marker is followed by two length bytes and one precision
    // byte, then the height and the width in two big-endian bytes each. Offsets 5 to 8 therefore
    // hold both dimensions.
    const size_t sof = huge.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    huge[sof + 5] = static_cast<char>(0x4E);
    huge[sof + 6] = static_cast<char>(0x20);
    huge[sof + 7] = static_cast<char>(0x4E);
    huge[sof + 8] = static_cast<char>(0x20);
    struct Case {
        const char* name;
        std::string bytes;  // written as stored (masked); nullopt-like: "-" for no file
        bool present;
    };
    // The JPEG cases go through MaskFigure on a copy, so they are written as a bank stores
    // figures. The empty and png cases are written unmasked.
    auto masked = [](std::string jpeg) {
        data::MaskFigure(jpeg);
        return jpeg;
    };
    const Case cases[] = {
        {"missing", "", false},
        {"empty", "", true},
        {"truncated", masked(good.substr(0, good.size() / 3)), true},
        {"corrupt", masked(good.substr(0, 200) + std::string(400, '\x55')), true},
        {"png", png, true},
        {"huge", masked(huge), true},
    };
    for (const Case& c : cases) {
        // The "missing" case writes no file. Every other case lands at FigFiles/<name>.jpg.
        if (c.present)
            folder.Write(std::string("FigFiles/") + c.name + ".jpg", c.bytes);
    }
    Prepare();
    // Taken after Prepare, so the final comparison covers the bank as well as the files added
    // here.
    const auto files = Snapshot(folder.Path());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The figure window closed: it stays closed.
        platform.messages.clear();
        // The messages were cleared first, so exactly this one message is expected.
        Show(ListOf({c.name}, 0));
        EXPECT_EQ(platform.messages, std::vector<std::string>{std::string("The figure \"") +
                                                              c.name + "\" cannot be shown."});
        EXPECT_EQ(Figure(), nullptr);

        // The figure window open: it keeps its picture, size and place.
        Show(ListOf({"chart"}, 0));
        ui::Window* w = Figure();
        ASSERT_NE(w, nullptr);
        // The picture is compared as a pointer: the failed figure must leave the very same picture
        // object in place.
        const auto picture = (*w)(form4::Image1).picture;
        const int width = w->width, height = w->height, left = w->left;
        platform.messages.clear();
        Show(ListOf({c.name}, 0));
        EXPECT_EQ(platform.messages.size(), 1u);
        ASSERT_EQ(Figure(), w);
        EXPECT_EQ((*w)(form4::Image1).picture, picture);
        // 600 twips is still chart's width of 40 pixels.
        EXPECT_EQ((*w)(form4::Image1).width, 600);
        EXPECT_EQ(w->width, width);
        EXPECT_EQ(w->height, height);
        EXPECT_EQ(w->left, left);
        // Unloading the window makes the next case start with the figure window closed again.
        desktop.Dispatch([&] { desktop.Unload(kFigureWindow); });
    }
    EXPECT_EQ(Snapshot(folder.Path()), files);
    // No case may end in a fatal error.
    EXPECT_TRUE(platform.fatal.empty());
}

TEST_F(FigureWindowTest, listEntry_showsItsOwnFigureWhateverTheSharedArrayHolds) {
    Prepare();
    ui::Control exam;
    // ReadFigureEntries fills exam's items, "Fig.1" and "Fig.2", and writes the figure names into
    // QuestionFigure.
    ASSERT_TRUE(ReadFigureEntries(*ctx, exam, "C:\\Ardo\\Refs\\LawRef\\Q1\\FigArray.txt",
                                  state.QuestionFigure));
    EXPECT_EQ(exam.items, (std::vector<std::string>{"Fig.1", "Fig.2"}));
    // Another list rewrites QuestionFigure (a review of another question).
    state.QuestionFigure[0] = "wide";
    state.QuestionFigure[1] = "chart";
    // Entry 0 still shows the 40-pixel chart although QuestionFigure[0] now says "wide". The
    // entry's figure therefore comes from the list itself, not from the shared array.
    exam.selected = 0;
    Show(exam);
    ASSERT_NE(Figure(), nullptr);
    EXPECT_EQ((*Figure())(form4::Image1).picture->widthPx, 40);
}

}  // namespace
}  // namespace ardo::references
