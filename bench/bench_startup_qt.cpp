// The program's start-up on the Qt desktop, as a process of its own for bench_startup:
// builds the program on the Qt platform (offscreen unless QT_QPA_PLATFORM names another),
// opens the start-up window, lets the event loop show it, then ends the program.
// Arguments: the data root, then the scale: a number, or `fit` for the scale at which the
// exam window fits the screen (as ardo-exam does); without it, scale 1.
// Exit code 0 when the test selection dialog was on screen, 3 when it was not.
#include <QTimer>
#include <QWidget>
#include <memory>

#include <string>

#include "app/Program.h"
#include "ui/qt/QtDesktop.h"
#include "ui/qt/QtPlatform.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ardo::app::Options options;
    options.root = argc > 1 ? argv[1] : ARDO_SAMPLE_ROOT;
    ardo::qtui::QtOptions qtOptions;
    if (argc > 2 && std::string(argv[2]) == "fit") {
        qtOptions.fitWidthTwips = ardo::app::kWindowsWidth;
        qtOptions.fitHeightTwips = ardo::app::kWindowsHeight;
    } else if (argc > 2) {
        qtOptions.scale = std::stod(argv[2]);
    }

    std::unique_ptr<ardo::app::Program> program;
    ardo::qtui::QtPlatform* platform = nullptr;
    bool shown = false;
    const int exitCode = ardo::qtui::RunQtDesktop(
        argc, argv, qtOptions,
        [&](ardo::ui::Platform& p) -> ardo::ui::Desktop& {
            platform = dynamic_cast<ardo::qtui::QtPlatform*>(&p);
            program = std::make_unique<ardo::app::Program>(options, p);
            return program->GetDesktop();
        },
        [&] {
            program->Start();
            // Runs once the event loop has handled what showing the windows posted.
            QTimer::singleShot(0, [&] {
                ardo::ui::Desktop& desktop = program->GetDesktop();
                ardo::ui::Window* dialog = desktop.FindLoaded(ardo::app::kStartWindow);
                QWidget* widget = dialog != nullptr ? platform->WidgetOf(*dialog) : nullptr;
                shown = widget != nullptr && widget->isVisible();
                desktop.Dispatch([&desktop] { desktop.End(); });
            });
        });
    if (exitCode != 0)
        return exitCode;
    return shown ? 0 : 3;
}
