#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/Platform.h"

namespace ardo::testing {

// A window system for the tests of the windows: it records the message boxes, the fatal
// reports, the diagnostic lines and the program's end. `onMessage` runs while a message
// box is open, so a test can hold a box open across timer ticks. The screen is 800 x 600
// pixels unless a test says otherwise.
class RecordingPlatform : public ui::Platform {
  public:
    int ScreenWidthTwips() const override { return screenWidth; }
    int ScreenHeightTwips() const override { return screenHeight; }
    int WorkAreaWidthTwips() const override { return workAreaWidth; }
    void MessageBox(const std::string&, const std::string& text) override {
        messages.push_back(text);
        if (onMessage)
            onMessage();
    }
    void WindowChanged(ui::Window&, ui::WindowEvent) override {}
    void Refresh() override {}
    void Fatal(const std::string& text) override { fatal.push_back(text); }
    void End() override { ended = true; }
    ui::Printer* DefaultPrinter() override { return printer; }
    void Diagnostic(const std::string& line) override { diagnostics.push_back(line); }

    int screenWidth = 12000;
    int screenHeight = 9000;
    int workAreaWidth = 12000;
    std::vector<std::string> messages;
    std::vector<std::string> fatal;
    std::vector<std::string> diagnostics;
    bool ended = false;
    std::function<void()> onMessage;
    ui::Printer* printer = nullptr;  // the default printer; none unless a test sets one
};

}  // namespace ardo::testing
