#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/DataRoot.h"
#include "results/ResultsNames.h"
#include "results/ShowResults.h"
#include "results/Windows.h"
#include "selection/SelectionNames.h"
#include "state/TestState.h"
#include "tests/data/TempFolder.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/support/ScriptedRandom.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankWriter.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/Platform.h"
#include "ui/RandomSource.h"
#include "ui/Window.h"
#include "ui/WindowNames.h"

namespace ardo::results::testing {

using FakePlatform = ardo::testing::RecordingPlatform;

// The results window on a headless desktop, with tiny stand-ins for the windows it meets:
// the exam window Form1, the selection dialog Dialog (its load fills Combo1 and is counted),
// the small dialogs of the exam and the references window Form3. Tests are drawn by hand
// into the shared test state; their Area.txt files come from a bank written to a temp folder.
class ResultsFixture : public ::testing::Test {
  protected:
    static constexpr const char* kSet = "Law";

    ResultsFixture()
        : desktop(platform, random),
          state(std::make_unique<state::TestState>()),
          root(folder.Path()),
          ctx{desktop, *state, root} {
        RegisterWindows(ctx);
        desktop.RegisterWindow(ui::windows::kExamWindow, [](ui::Window& w) {
            w.caption = "Form1";
            w.Add(ui::ControlKind::TextBox, ui::windows::kExamTestNameBox);
        });
        desktop.RegisterWindow(ui::windows::kSelectionDialog, [this](ui::Window& w) {
            ui::Control& combo = w.Add(ui::ControlKind::ComboBox, selection::dialog::Combo1);
            w.onLoad = [this, &combo] {
                ++dialogLoads;
                combo.AddItem("Air Law");
                combo.AddItem("Meteorology");
            };
        });
        for (ui::WindowName name :
             {ui::windows::kFinishDialog, ui::windows::kTagsDialog, ui::windows::kWarningDialog,
              ui::windows::kReferencesWindow, ui::windows::kFigureWindow}) {
            desktop.RegisterWindow(name, [](ui::Window&) {});
        }
    }

    // Writes a bank whose questions Law 1 to Law n have the area "Area of Law k", except
    // the numbers in `noArea`, which get no Area.txt.
    void WriteAreas(int n, const std::set<int>& noArea = {}) {
        bank::Bank bank;
        for (int k = 1; k <= n; ++k) {
            bank::BankQuestion q =
                bank::GeneratedQuestion(kSet, static_cast<int16_t>(k), "Low", "1", "a");
            if (!noArea.count(k))
                q.area = AreaOf(k);
            bank.questions.push_back(q);
        }
        bank::WriteBank(bank, folder.Path());
    }

    static std::string AreaOf(int number) { return "Area of Law " + std::to_string(number); }

    // Fills the drawn test by hand: n questions Law 1 to Law n worth one point each,
    // correct in slot "a" and all answered correctly; the exam window's part (CorrectSlot,
    // TotalPoints) as it would leave it.
    void DrawTest(int n, int16_t passMark = 75) {
        for (int i = 0; i < n; ++i) {
            state->TestQuestionSet[i] = kSet;
            state->TestQuestionNo[i] = static_cast<int16_t>(i + 1);
            state->TestQuestionPoints[i] = "1";
            state->TestQuestionLevel[i] = "Low";
            state->CorrectSlot[i] = "a";
            state->UserAnswer[i] = "a";
        }
        state->TotalPoints = n;
        state->PassMark = passMark;
        desktop.Show(ui::windows::kExamWindow);
    }

    // The results handed over as the exam window's "Get Result" does it.
    void GetResult() {
        desktop.Dispatch([this] { ShowResults(ctx); });
    }

    ui::Window& Results() { return desktop.Load(ui::windows::kResultsWindow); }
    ui::Control& Cell(ui::ControlName name, int index) { return Results()(name, index); }
    const std::string& Text(ui::ControlName name, int index = -1) {
        return Results()(name, index).text;
    }
    bool Visible(ui::ControlName name) { return Results()(name).visible; }

    // Clicks a button of the results window as a user would; false when it is hidden.
    bool Press(ui::ControlName name) { return desktop.Click(Results(), &Results()(name)); }

    data::testing::TempFolder folder;
    FakePlatform platform;
    ardo::testing::ScriptedRandom random;
    ui::Desktop desktop;
    std::unique_ptr<state::TestState> state;
    data::DataRoot root;
    ui::Context ctx;
    int dialogLoads = 0;
};

}  // namespace ardo::results::testing
