// The figure window on the Qt desktop: a figure chosen in the references window's list shows
// at its natural size, one screen pixel per picture pixel.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>

#include "data/DataRoot.h"
#include "data/Figure.h"
#include "references/ReferencesNames.h"
#include "references/Windows.h"
#include "state/TestState.h"
#include "tests/support/ScriptedRandom.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankWriter.h"
#include "tools/bank/JpegEncoder.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/RandomSource.h"
#include "ui/qt/QtPlatform.h"

namespace ardo::qtui {
namespace {

// Writes a one-question bank whose figure chart is a 64 by 48 JPEG into a temp folder, then
// registers only the references windows on a Qt desktop.
TEST(FigureWindowQtTest, chosenFigure_showsAtItsNaturalSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    bank::Bank bank;
    bank::BankQuestion q = bank::GeneratedQuestion("Law", 1, "Low", "1", "a");
    q.figures = {"chart"};
    bank.questions.push_back(q);
    bank.figures.push_back({"chart", bank::MakeFigureJpeg("chart", 64, 48)});
    bank::WriteBank(bank, dir.path().toStdString());

    QtPlatform platform;
    ardo::testing::ScriptedRandom random;
    ui::Desktop desktop(platform, random);
    platform.Attach(desktop);
    auto state = std::make_unique<state::TestState>();
    state->TestQuestionSet[0] = "Law";
    data::DataRoot root(dir.path().toStdString());
    ui::Context ctx{desktop, *state, root};
    references::RegisterWindows(ctx, [](int) { return std::string("1"); });

    // Shown through Dispatch; entry 0 of Form3's list is then chosen, and processEvents lets the
    // figure window appear before it is looked up.
    desktop.Dispatch([&] { desktop.Show(references::kReferencesWindow); });
    ui::Window& form3 = *desktop.FindLoaded(references::kReferencesWindow);
    ASSERT_TRUE(desktop.Choose(form3, form3(references::form3::Combo1), 0));
    QCoreApplication::processEvents();

    ui::Window* form4 = desktop.FindLoaded(references::kFigureWindow);
    ASSERT_NE(form4, nullptr);
    QWidget* window = platform.WidgetOf(*form4);
    auto* image =
        qobject_cast<QLabel*>(platform.WidgetOf(*form4, &(*form4)(references::form4::Image1)));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(image->isVisible());
    // The picture sits at the label's origin at its own 64 by 48, and the window is at least that
    // large.
    EXPECT_EQ(image->geometry(), QRect(0, 0, 64, 48));
    EXPECT_EQ(image->pixmap().size(), QSize(64, 48));
    EXPECT_GE(window->width(), 64);
    EXPECT_GE(window->height(), 48);

    // What the label draws is the decoded picture, pixel for pixel.
    const data::Picture picture = data::LoadFigure(root, "\\Ardo\\FigFiles\\chart.jpg");
    const QImage shown = image->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(64, 48));
    for (const QPoint at : {QPoint(0, 0), QPoint(20, 17), QPoint(63, 47)}) {
        // The picture is row-major with three bytes per pixel: point (20, 17) starts at (17 * 64 +
        // 20) * 3 = 3324.
        const size_t i = (static_cast<size_t>(at.y()) * 64 + static_cast<size_t>(at.x())) * 3;
        EXPECT_EQ(shown.pixelColor(at),
                  QColor(picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]))
            << at.x() << "," << at.y();
    }
}

}  // namespace
}  // namespace ardo::qtui
