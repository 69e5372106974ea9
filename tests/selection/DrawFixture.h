/*
 * Gives each selection test its own temp folder and an in-memory bank with one category "Cat".
 * Tests fill the bank through AddTest, AddQuestions, Link and Disable, then call Write to put it
 * on disk under the folder. NewRun then builds a desktop, a context and a TestState that read that
 * folder with "Cat" chosen. Tests may edit the bank and Write again between runs. The folder and
 * everything in it are removed when the fixture is destroyed.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataRoot.h"
#include "selection/SelectionNames.h"
#include "state/TestState.h"
#include "tests/support/RecordingPlatform.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankWriter.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/Platform.h"
#include "ui/RandomSource.h"

namespace ardo::selection::testing {

using RecordingPlatform = ardo::testing::RecordingPlatform;

// A fresh temp folder holding a data root written from `bank`, with one category "Cat".
class DrawFixture : public ::testing::Test {
  public:
    DrawFixture() {
        // mkdtemp fills in the trailing XXXXXX in place, so the pattern must be a writable
        // std::string buffer, and folder_ takes the filled-in name.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ardo-draw-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        // This is category index 0, the one AddTest writes through categories[0] and Link finds by
        // name.
        bank.categories.push_back({"Cat", {}});
    }
    ~DrawFixture() override {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A test of category "Cat" with the TestData.txt fields given.
    bank::BankTest& AddTest(const std::string& name, const std::string& high,
                            const std::string& medium, const std::string& low,
                            const std::string& code) {
        bank::BankTest test;
        test.name = name;
        test.highPercent = high;
        test.mediumPercent = medium;
        test.lowPercent = low;
        test.lengthCode = code;
        // Every test made here gets the same pass mark, "75".
        test.passMark = "75";
        bank.categories[0].tests.push_back(test);
        return bank.categories[0].tests.back();
    }

    // Questions from..to of a set, all of one level and points, linked from `test` in order.
    void AddQuestions(const std::string& test, const std::string& set, int from, int to,
                      const std::string& level, const std::string& points) {
        for (int n = from; n <= to; ++n) {
            bank.questions.push_back(
                bank::GeneratedQuestion(set, static_cast<int16_t>(n), level, points, "a"));
            Link(test, set, n);
        }
    }

    void Link(const std::string& test, const std::string& set, int n) {
        // A link names a set and a question number; its other two fields are left at 0.
        bank.FindTest("Cat", test)->links.push_back({0, set, static_cast<int16_t>(n), 0});
    }

    void Disable(const std::string& set, int n) {
        // A disabled entry is stored as {number, set}, the reverse of Link's argument order.
        bank.disabled.push_back({static_cast<int16_t>(n), set});
    }

    void Write() { bank::WriteBank(bank, folder_); }

    // A desktop, a context and the shared state for one start.
    struct Run {
        Run(RecordingPlatform& platform, ui::RandomSource& random,
            const std::filesystem::path& folder)
            : root(folder), desktop(platform, random) {}
        data::DataRoot root;
        ui::Desktop desktop;
        std::unique_ptr<state::TestState> state = std::make_unique<state::TestState>();
        // Members initialise in declaration order, so root, desktop and state all exist before ctx
        // binds references to them.
        ui::Context ctx{desktop, *state, root};
    };

    std::unique_ptr<Run> NewRun(ui::RandomSource& random) {
        auto run = std::make_unique<Run>(platform, random, folder_);
        // The draw looks for tests in the chosen category, so each run starts with the fixture's
        // only category selected.
        run->state->ChosenCategory = "Cat";
        return run;
    }

    const std::filesystem::path& Folder() const { return folder_; }

    bank::Bank bank;
    RecordingPlatform platform;

  private:
    std::filesystem::path folder_;
};

}  // namespace ardo::selection::testing
