#pragma once

#include <string>

#include "data/Errors.h"
#include "ui/Names.h"
#include "ui/Window.h"
#include "ui/WindowNames.h"

// The controls of the results window Form2, by the names the layout gives them, and the
// cells of its rows.
namespace ardo::results {

// Rows of one results page.
inline constexpr int kRowsPerPage = 27;

namespace form2 {
using ui::ControlName;
inline constexpr ControlName Label1{"Label1"};
inline constexpr ControlName Label2{"Label2"};  // the candidate
inline constexpr ControlName Label3{"Label3"};
inline constexpr ControlName Label4{"Label4"};  // the unique test number
inline constexpr ControlName Label5{"Label5"};
inline constexpr ControlName Label6{"Label6"};
inline constexpr ControlName Label7{"Label7"};
inline constexpr ControlName Label8{"Label8"};
inline constexpr ControlName Label15{"Label15"};
inline constexpr ControlName Label16{"Label16"};
// The bottom line.
inline constexpr ControlName Label9{"Label9"};  // marks obtained
inline constexpr ControlName Label10{"Label10"};
inline constexpr ControlName Label11{"Label11"};  // marks possible
inline constexpr ControlName Label12{"Label12"};  // percentage
inline constexpr ControlName Label14{"Label14"};
inline constexpr ControlName Label13{"Label13"};  // "Passed" or "Failed"
// The rows (through the cell accessors below).
inline constexpr ControlName Text1{"Text1"};  // Area of Knowledge, one per row
inline constexpr ControlName Text2{"Text2"};  // No., one per row
inline constexpr ControlName Text3{"Text3"};  // Topic, Result and Ques Bank No.
// The buttons.
inline constexpr ControlName Command1{"Command1"};  // "Print "
inline constexpr ControlName Command2{"Command2"};  // "End"
inline constexpr ControlName Command3{"Command3"};  // "Next Page"
inline constexpr ControlName Command4{"Command4"};  // "First Page"
}  // namespace form2

// The three columns of the control array Text3: Topic is Text3(0) to Text3(26), Result
// Text3(27) to Text3(53), Ques Bank No. Text3(54) to Text3(80).
enum class Text3Column { Topic = 0, Result = 1, BankNumber = 2 };

// The index in Text3 of a row's cell in a column. Throws IndexError for a row outside
// 0 to 26, so a row can never reach into the next column.
inline int Text3Index(Text3Column column, int row) {
    if (row < 0 || row >= kRowsPerPage) {
        throw IndexError("Form2.Text3 row " + std::to_string(row));
    }
    return kRowsPerPage * static_cast<int>(column) + row;
}

// The cells of row 0 to 26 of the results window; each throws IndexError for another row.
inline ui::Control& NumberCell(ui::Window& w, int row) {
    return w(form2::Text2, row);
}
inline ui::Control& AreaCell(ui::Window& w, int row) {
    return w(form2::Text1, row);
}
inline ui::Control& TopicCell(ui::Window& w, int row) {
    return w(form2::Text3, Text3Index(Text3Column::Topic, row));
}
inline ui::Control& ResultCell(ui::Window& w, int row) {
    return w(form2::Text3, Text3Index(Text3Column::Result, row));
}
inline ui::Control& BankNumberCell(ui::Window& w, int row) {
    return w(form2::Text3, Text3Index(Text3Column::BankNumber, row));
}

}  // namespace ardo::results
