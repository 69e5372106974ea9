/*
 * Builds one run of the program and starts it. The Program constructor wires the data root, the
 * test state, the seeded random source, the desktop and the shared context, then registers each
 * group of windows on the desktop. Start shows the start-up window through the desktop's event
 * dispatch. RunScript does the same on the headless platform and then hands control to the script
 * driver.
 */
#include "app/Program.h"

#include <istream>
#include <ostream>

#include "exam/Windows.h"
#include "references/Windows.h"
#include "results/Review.h"
#include "results/Windows.h"
#include "selection/Windows.h"
#include "ui/Background.h"
#include "ui/CopyNotice.h"
#include "ui/HeadlessPlatform.h"
#include "ui/ScriptDriver.h"

namespace ardo::app {

// Members are built in the order they are declared in the header: root_, state_, random_,
// desktop_, context_. desktop_ needs random_, and context_ needs desktop_, *state_ and root_, so
// that order must be kept.
Program::Program(const Options& options, ui::Platform& platform)
    : root_(options.root),
      state_(std::make_unique<state::TestState>()),
      random_(options.seed),
      desktop_(platform, random_),
      context_{desktop_, *state_, root_} {
    // This pointer to root_ stays valid because a Program cannot be copied or assigned.
    desktop_.SetDataRoot(&root_);
    ui::RegisterBackground(context_);
    ui::RegisterCopyNotice(desktop_);
    selection::RegisterWindows(context_);
    exam::RegisterWindows(context_);
    results::RegisterWindows(context_);
    // The references window's figure lists take the question's number from the results row.
    references::RegisterWindows(context_,
                                [this](int row) { return results::BankNumberText(desktop_, row); });
}

void Program::Start() {
    // Show is wrapped in Dispatch rather than called directly, so it runs as a desktop event.
    desktop_.Dispatch([this] { desktop_.Show(kStartWindow); });
}

int RunScript(const Options& options, std::istream& script, std::ostream& out,
              std::unique_ptr<ui::Printer> printer) {
    // The platform is declared before the program, so it is destroyed after it and outlives the
    // desktop that holds it.
    ui::HeadlessPlatform platform(out);
    platform.SetPrinter(std::move(printer));
    Program program(options, platform);
    program.Start();
    // The driver is made after Start, so the start-up window is open before the first script line
    // runs.
    ui::ScriptDriver driver(program.GetDesktop(), program.GetState(), platform);
    return driver.Run(script);
}

}  // namespace ardo::app
