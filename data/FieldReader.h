#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ardo::data {

class DataRoot;

// The one reader of the comma-delimited data files. It holds the whole file in memory and
// hands out fields one by one:
// - a field ends at a comma or at a line end (CR LF, LF or CR); blanks before it are skipped;
// - a field that starts with a double quote runs to the next double quote (commas and line
//   breaks inside are kept); text between the closing quote and the next comma or line end
//   is dropped; an unterminated quote runs to the end of the file;
// - blanks at the end of an unquoted field are removed;
// - the line break that ends the file's last line does not start another field, unless a
//   comma stands just before it: a comma always opens one more (possibly empty) field;
// - a UTF-8 byte-order mark at the start of the file is skipped.
class FieldReader {
  public:
    // Reads the file named by the program path. Throws FileError when it does not exist,
    // lies outside the root or cannot be read. `label` names the file in error details
    // (the program path by default).
    static FieldReader Open(const DataRoot& root, const std::string& programPath);

    FieldReader(std::string bytes, std::string label);

    // True when nothing is left to read.
    bool AtEnd() const;

    // The next field as text. Throws FileError (input past end) when nothing is left.
    std::string ReadString();

    // The next field as a 16-bit integer: empty gives 0; out of range throws OverflowError;
    // not a number throws ConversionError; nothing left throws FileError.
    int16_t ReadInt16();

    // How many fields were read so far (for error details).
    int FieldsRead() const { return fieldsRead_; }
    const std::string& Label() const { return label_; }

  private:
    std::string bytes_;
    std::string label_;
    size_t pos_ = 0;
    int fieldsRead_ = 0;
    bool afterComma_ = false;  // the last field ended at a comma
};

}  // namespace ardo::data
