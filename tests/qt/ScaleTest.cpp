#include <gtest/gtest.h>

#include "ui/qt/Appearance.h"

namespace ardo::qtui {
namespace {

// The exam window's layout at scale 1: 12000 x 9000 twips.
constexpr QSize kExamLayout{800, 600};

TEST(ScaleTest, fitScale_isTheLargestAtWhichTheFramedWindowFitsTheAvailableArea) {
    struct Case {
        const char* screen;
        QSize available;  // logical pixels
    };
    const Case cases[] = {
        {"800 x 600", {800, 600}},
        {"1280 x 1024", {1280, 1024}},
        {"1920 x 1080 with a panel", {1920, 1040}},
        {"1920 x 1080 at device pixel ratio 2", {960, 540}},
        {"a tiny screen", {320, 200}},
        {"wide and low", {3000, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const double scale = FitScale(c.available, kExamLayout);
        auto framed = [](double s) {
            return QSize(ToPixels(800 * 15, s), ToPixels(600 * 15, s)).grownBy(kFrameAllowance);
        };
        EXPECT_LE(framed(scale).width(), c.available.width());
        EXPECT_LE(framed(scale).height(), c.available.height());
        // A hundredth more and it no longer fits.
        const QSize larger = framed(scale + 0.01);
        EXPECT_TRUE(larger.width() > c.available.width() || larger.height() > c.available.height());
    }
}

TEST(ScaleTest, fitScale_staysWithinItsBounds) {
    EXPECT_DOUBLE_EQ(FitScale({100000, 100000}, kExamLayout), kMaxScale);
    EXPECT_DOUBLE_EQ(FitScale({10, 10}, kExamLayout), kSmallestFit);
    EXPECT_DOUBLE_EQ(FitScale({0, 0}, kExamLayout), kSmallestFit);
    EXPECT_DOUBLE_EQ(FitScale({1920, 1080}, {0, 0}), 1.0);
}

TEST(ScaleTest, keepOnScreen_movesAWindowOnlyAsFarAsItsFrameNeeds) {
    const QRect screen(0, 0, 1920, 1080);
    const QMargins frame(8, 32, 8, 8);
    // Inside already: stays.
    EXPECT_EQ(KeepOnScreen({100, 60}, {1000, 900}, screen, frame), QPoint(100, 60));
    // Its bottom would be off the screen: moved up just enough.
    EXPECT_EQ(KeepOnScreen({96, 60}, {1731, 1040}, screen, frame), QPoint(96, 0));
    EXPECT_EQ(KeepOnScreen({400, 100}, {1600, 900}, screen, frame), QPoint(304, 100));
    // Larger than the screen: its top left corner stays on it.
    EXPECT_EQ(KeepOnScreen({50, 50}, {3000, 2000}, screen, frame), QPoint(0, 0));
    // An available area that does not start at 0 (a panel at the top).
    EXPECT_EQ(KeepOnScreen({0, 0}, {800, 600}, QRect(0, 30, 1920, 1050), frame), QPoint(0, 30));
}

TEST(ScaleTest, twipsAndPixels_convertAtTheScale) {
    EXPECT_EQ(ToPixels(12000, 1.0), 800);
    EXPECT_EQ(ToPixels(12000, 1.75), 1400);
    EXPECT_EQ(ToPixels(7, 1.0), 0);  // rounded to the nearest pixel
    EXPECT_EQ(ToPixels(8, 1.0), 1);
    EXPECT_EQ(ToTwips(1400, 1.75), 12000);
    EXPECT_EQ(ToTwips(1920, 2.0), 14400);
    EXPECT_EQ(WindowFont(1.0).pixelSize(), 11);
    EXPECT_EQ(WindowFont(2.0).pixelSize(), 22);
    EXPECT_EQ(WindowFont(1.5, 12).pixelSize(), 24);
}

}  // namespace
}  // namespace ardo::qtui
