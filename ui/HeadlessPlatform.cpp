/*
 * Writes each platform event as one prefixed output line, flushed at once, and records whether the
 * program finished and with which exit code. Message and fatal texts pass through OneLine so that
 * a reader can split the output by line; window names and event words are written as they are.
 */
#include "ui/HeadlessPlatform.h"

#include "ui/Window.h"

namespace ardo::ui {

namespace {

// Keeps one answer on one line: a line break inside a text is written as \r or \n.
std::string OneLine(const std::string& text) {
    std::string r;
    r.reserve(text.size());
    // Example: "a" CR LF "b" becomes the seven characters a\r\nb.
    for (char ch : text) {
        if (ch == '\r') {
            r += "\\r";
        } else if (ch == '\n') {
            r += "\\n";
        } else {
            r += ch;
        }
    }
    return r;
}

const char* EventName(WindowEvent event) {
    switch (event) {
        case WindowEvent::Shown:
            return "shown";
        case WindowEvent::Hidden:
            return "hidden";
        case WindowEvent::Unloaded:
            return "unloaded";
    }
    // Reached only for a value outside the three enumerators.
    return "changed";
}

}  // namespace

void HeadlessPlatform::WriteLine(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
}

void HeadlessPlatform::MessageBox(const std::string&, const std::string& text) {
    WriteLine("message: " + OneLine(text));
}

void HeadlessPlatform::WindowChanged(Window& window, WindowEvent event) {
    WriteLine("window: " + window.Name() + " " + EventName(event));
}

void HeadlessPlatform::Fatal(const std::string& text) {
    // Fatal and End both finish the program; the later call sets the exit code.
    finished_ = true;
    exitCode_ = 1;
    WriteLine("fatal: " + OneLine(text));
}

void HeadlessPlatform::End() {
    finished_ = true;
    exitCode_ = 0;
    WriteLine("end");
}

}  // namespace ardo::ui
