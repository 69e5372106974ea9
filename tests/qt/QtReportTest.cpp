// The result report printed from the results window on the Qt desktop, to a PDF
// (--print-pdf): the user's click on "Print " reaches the report and the file holds it as
// text.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "data/DataRoot.h"
#include "results/ResultsNames.h"
#include "results/ShowResults.h"
#include "results/Windows.h"
#include "state/TestState.h"
#include "tests/support/PdfWords.h"
#include "tests/support/ScriptedRandom.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/RandomSource.h"
#include "ui/WindowNames.h"
#include "ui/qt/QtPlatform.h"

namespace ardo::qtui {
namespace {

// The desktop is built by hand around a QtPlatform whose options carry printPdf, so printing from
// the results window writes to the temporary PDF instead of a printer.
TEST(QtReportTest, printButton_writesTheReportToThePdfOfTheCommandLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path pdf = dir.filePath("report.pdf").toStdString();
    QtOptions options;
    options.printPdf = pdf;
    QtPlatform platform(options);
    ardo::testing::ScriptedRandom random;
    ui::Desktop desktop(platform, random);
    platform.Attach(desktop);
    auto state = std::make_unique<state::TestState>();
    data::DataRoot root(dir.path().toStdString());
    ui::Context ctx{desktop, *state, root};
    results::RegisterWindows(ctx);
    // The exam window here holds only the test name box. The expected report carries "Full Law" as
    // its title, so the name printed is the text of this box.
    desktop.RegisterWindow(ui::windows::kExamWindow, [](ui::Window& w) {
        w.Add(ui::ControlKind::TextBox, ui::windows::kExamTestNameBox).text = "Full Law";
    });

    // Two questions, the second answered wrongly.
    for (int i = 0; i < 2; ++i) {
        state->TestQuestionSet[i] = "Law";
        // The questions get numbers 7 and 8. Only the wrongly answered one appears in the report,
        // as row 2 with number 8.
        state->TestQuestionNo[i] = static_cast<int16_t>(7 + i);
        state->TestQuestionPoints[i] = "1";
        state->CorrectSlot[i] = "a";
        state->UserAnswer[i] = i == 0 ? "a" : "c";
    }
    // One point right out of TotalPoints 2 gives 50 %, which is below PassMark 75, hence "Failed"
    // in the expected text.
    state->TotalPoints = 2;
    state->PassMark = 75;
    desktop.Dispatch([&] {
        desktop.Show(ui::windows::kExamWindow);
        results::ShowResults(ctx);
    });

    ui::Window& w = *desktop.FindLoaded(ui::windows::kResultsWindow);
    // qobject_cast yields nullptr if the widget behind Command1 is missing or is not a push
    // button, and the ASSERT stops the test before the click.
    auto* print = qobject_cast<QPushButton*>(platform.WidgetOf(w, &w(results::form2::Command1)));
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);

    // Every word is followed by one space, so the expected string ends in a space. The C++ literal
    // "Q\\Bank" stands for the single word Q\Bank.
    std::string text;
    for (const ardo::testing::PdfWord& word : ardo::testing::ReadPdfWords(pdf))
        text += word.text + " ";
    EXPECT_EQ(text,
              "Result Statistics Full Law Test Percentage = 50 % Failed No. Description Topic "
              "Reason Q\\Bank 2 Law Wrong 8 ");
}

}  // namespace
}  // namespace ardo::qtui
