#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataRoot.h"
#include "exam/ExamNames.h"
#include "exam/Windows.h"
#include "references/Windows.h"
#include "results/Windows.h"
#include "state/TestState.h"
#include "tests/data/TempFolder.h"
#include "tests/support/RecordingPlatform.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankWriter.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/Platform.h"
#include "ui/RandomSource.h"
#include "ui/Window.h"

namespace ardo::exam::testing {

using RecordingPlatform = ardo::testing::RecordingPlatform;

// The exam window on a headless desktop. A test draws its questions by hand (set "Law",
// numbers 1, 2, ... at positions 0, 1, ...) into the shared state; their files come from a
// bank written to a temp folder. Open() then loads and shows Form1 as the draw does. The
// results window is the real one; the figure window Form4 is a plain stand-in.
class ExamFixture : public ::testing::Test {
  protected:
    static constexpr const char* kSet = "Law";

    // Draws the next question: `answers` 3 or 4, generated texts "Law question n" and
    // "Answer x of Law n".
    bank::BankQuestion& Draw(const std::string& points, const std::string& correct = "a",
                             int answers = 4) {
        const auto n = static_cast<int16_t>(bank.questions.size() + 1);
        bank.questions.push_back(bank::GeneratedQuestion(kSet, n, "Low", points, correct, answers));
        return bank.questions.back();
    }

    void DrawMany(int count, const std::string& points) {
        for (int i = 0; i < count; ++i)
            Draw(points);
    }

    // Writes the bank, fills the drawn test into a fresh state and builds the desktop.
    void Prepare() {
        bank::WriteBank(bank, folder.Path());
        root = std::make_unique<data::DataRoot>(folder.Path());
        state = std::make_unique<state::TestState>();
        for (size_t i = 0; i < bank.questions.size(); ++i) {
            const auto& q = bank.questions[i];
            state->TestQuestionLevel[i] = q.level;
            state->TestQuestionPoints[i] = q.points;
            state->TestQuestionSet[i] = q.questionSet;
            state->TestQuestionNo[i] = q.number;
        }
        desktop = std::make_unique<ui::Desktop>(platform, *random);
        ctx = std::make_unique<ui::Context>(ui::Context{*desktop, *state, *root});
        RegisterWindows(*ctx);
        results::RegisterWindows(*ctx);
        references::RegisterWindows(*ctx, [](int) { return std::string(); });
    }

    // Prepare, then load and show the exam window as the draw does.
    ui::Window& Open() {
        Prepare();
        desktop->Show(ui::windows::kExamWindow);
        return Form1();
    }

    // A loaded window; a window that is not loaded fails the test instead of being
    // dereferenced.
    ui::Window& Loaded(ui::WindowName name) {
        ui::Window* w = desktop->FindLoaded(name);
        if (w == nullptr)
            throw std::logic_error("window not loaded: " + std::string(name.Text()));
        return *w;
    }
    ui::Window& Form1() { return Loaded(ui::windows::kExamWindow); }
    ui::Control& C(ui::ControlName name, int index = -1) { return Form1()(name, index); }

    // A candidate's click on a control of Form1 (or of another window); false when refused.
    bool Click(ui::ControlName name, int index = -1) {
        return desktop->Click(Form1(), &C(name, index));
    }
    bool ClickIn(ui::WindowName window, ui::ControlName name) {
        ui::Window* w = desktop->FindLoaded(window);
        return w != nullptr && desktop->Click(*w, &(*w)(name));
    }

    void Start() { ASSERT_TRUE(Click(form1::Label16)); }

    // n deliveries of the clock; returns how many fired.
    int Ticks(int n) {
        int fired = 0;
        for (int i = 0; i < n; ++i)
            fired += desktop->Tick(Form1(), C(form1::Timer1)) ? 1 : 0;
        return fired;
    }

    bool Visible(ui::WindowName window) const { return desktop->IsVisible(window); }
    std::vector<std::string> Texts(std::initializer_list<ui::ControlName> names) {
        std::vector<std::string> texts;
        for (ui::ControlName name : names)
            texts.push_back(C(name).text);
        return texts;
    }

    data::testing::TempFolder folder;
    bank::Bank bank;
    RecordingPlatform platform;
    std::unique_ptr<ui::RandomSource> random = std::make_unique<ui::MixedRandom>(7);
    std::unique_ptr<data::DataRoot> root;
    std::unique_ptr<state::TestState> state;
    std::unique_ptr<ui::Desktop> desktop;
    std::unique_ptr<ui::Context> ctx;
};

}  // namespace ardo::exam::testing
