#pragma once

#include "ui/Context.h"

namespace ardo::results {

// The message for every failure of the printed report, a missing default printer included.
inline constexpr const char* kPrinterMessage =
    "Please check your printer set-up. A default printer must be installed before the print "
    "button can be used.";

// "Print " of the results window: prints the result report on the default printer. Sheet 1
// holds the title, the test line (test name from Form1.Text2, percentage and verdict as the
// results window shows them), the headings and up to 45 rows of the questions not answered
// correctly among the first 90; a second sheet starts when a 46th row is printed.
//
// A row shows the area text the results pages left in AreaName; a row they left nothing
// for (its page not shown yet) is read from its Area.txt for the report alone, so AreaName
// is never written here. Any failure abandons the document (nothing of it is printed) and
// shows kPrinterMessage; so does a desktop without a default printer.
void PrintReport(ui::Context& ctx);

}  // namespace ardo::results
