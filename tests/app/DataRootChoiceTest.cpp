#include "app/DataRootChoice.h"

#include <gtest/gtest.h>

#include "tests/data/TempFolder.h"

namespace ardo::app {
namespace {

using data::testing::TempFolder;

TEST(DataRootChoiceTest, withoutRoot_takesEnvironmentThenUsersCopyThenFirstSampleThere) {
    TempFolder home;
    TempFolder samples;
    samples.Write("installed/TestSets/x", "");
    samples.Write("built/TestSets/x", "");
    const std::filesystem::path installed = samples.Path() / "installed";
    const std::filesystem::path built = samples.Path() / "built";
    const std::filesystem::path missing = samples.Path() / "missing";
    const std::string homeText = home.Path().string();

    // Neither $ARDO_ROOT nor the user's copy: the first sample that is there.
    EXPECT_EQ(ChooseDataRoot({nullptr, homeText.c_str(), {missing, installed, built}}), installed);
    EXPECT_EQ(ChooseDataRoot({"", homeText.c_str(), {missing, built}}), built);
    EXPECT_EQ(ChooseDataRoot({nullptr, nullptr, {missing}}), std::filesystem::path());

    // The user's copy once it is a folder.
    home.Write(".local/share/ardo-exam/Ardo/TestSets/x", "");
    EXPECT_EQ(ChooseDataRoot({nullptr, homeText.c_str(), {installed}}),
              home.Path() / ".local/share/ardo-exam/Ardo");

    // $ARDO_ROOT before everything, even where nothing is (the caller says so).
    EXPECT_EQ(ChooseDataRoot({"/elsewhere/Ardo", homeText.c_str(), {installed}}),
              std::filesystem::path("/elsewhere/Ardo"));
}

TEST(DataRootChoiceTest, usersCopyThatIsAFile_isPassedOver) {
    TempFolder home;
    TempFolder sample;
    home.Write(".local/share/ardo-exam/Ardo", "not a folder");
    const std::string homeText = home.Path().string();
    EXPECT_EQ(ChooseDataRoot({nullptr, homeText.c_str(), {sample.Path()}}), sample.Path());
}

}  // namespace
}  // namespace ardo::app
