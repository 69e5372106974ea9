#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "ui/Platform.h"
#include "ui/Printer.h"

namespace ardo::ui {

// The platform without a window system: a screen of 12000 x 9000 twips, message boxes
// answered with OK at once, and one line of output for everything a candidate would see
// happen (messages, windows shown, hidden or unloaded, the end and the fatal report).
// Every line is flushed at once so that a program reading through a pipe sees it.
class HeadlessPlatform : public Platform {
  public:
    static constexpr int kScreenWidth = 12000;
    static constexpr int kScreenHeight = 9000;

    explicit HeadlessPlatform(std::ostream& out) : out_(out) {}

    int ScreenWidthTwips() const override { return kScreenWidth; }
    int ScreenHeightTwips() const override { return kScreenHeight; }
    int WorkAreaWidthTwips() const override { return kScreenWidth; }

    // Prints "message: TEXT" (line breaks of the text written as \r and \n).
    void MessageBox(const std::string& title, const std::string& text) override;
    // Prints "window: NAME shown|hidden|unloaded".
    void WindowChanged(Window& window, WindowEvent event) override;
    void Refresh() override {}
    // Prints "fatal: TEXT"; the exit code becomes 1.
    void Fatal(const std::string& text) override;
    // Prints "end"; the exit code is 0.
    void End() override;
    // The printer installed with SetPrinter, nullptr when there is none.
    Printer* DefaultPrinter() override { return printer_.get(); }

    // Installs the default printer (the PDF printer of --print-pdf); none by default.
    void SetPrinter(std::unique_ptr<Printer> printer) { printer_ = std::move(printer); }

    // Writes one line of output and flushes it.
    void WriteLine(const std::string& line);
    void Flush() { out_.flush(); }

    // Whether the program has ended (at its end or after the fatal report).
    bool Finished() const { return finished_; }
    // 0 after the end (or while running), 1 after the fatal report.
    int ExitCode() const { return exitCode_; }

  private:
    std::ostream& out_;
    std::unique_ptr<Printer> printer_;
    bool finished_ = false;
    int exitCode_ = 0;
};

}  // namespace ardo::ui
