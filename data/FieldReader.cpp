#include "data/FieldReader.h"

#include <utility>

#include "data/Errors.h"
#include "data/Numbers.h"
#include "data/QuestionFiles.h"

namespace ardo::data {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool IsDelimiter(char c) {
    return c == ',' || IsLineEnd(c);
}

}  // namespace

FieldReader FieldReader::Open(const DataRoot& root, const std::string& programPath) {
    return FieldReader(ReadWholeFile(root, programPath), programPath);
}

FieldReader::FieldReader(std::string bytes, std::string label)
    : bytes_(std::move(bytes)), label_(std::move(label)) {
    // A UTF-8 byte-order mark (older editors write one) is not part of the first field; no
    // Windows-1252 text starts with these three characters.
    if (bytes_.size() >= 3 && bytes_.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos_ = 3;
}

bool FieldReader::AtEnd() const {
    // A comma always opens one more field, even just before the end of the file.
    if (afterComma_)
        return false;
    // The line break that ends the last line does not start another field.
    const size_t rest = bytes_.size() - pos_;
    if (rest == 0)
        return true;
    if (rest == 1)
        return IsLineEnd(bytes_[pos_]);
    if (rest == 2)
        return bytes_[pos_] == '\r' && bytes_[pos_ + 1] == '\n';
    return false;
}

std::string FieldReader::ReadString() {
    if (AtEnd())
        throw FileError::PastEnd(label_, fieldsRead_ + 1);
    ++fieldsRead_;
    afterComma_ = false;
    const size_t size = bytes_.size();
    while (pos_ < size && IsBlank(bytes_[pos_]))
        ++pos_;

    std::string value;
    if (pos_ < size && bytes_[pos_] == '"') {
        const size_t open = pos_ + 1;
        const size_t close = bytes_.find('"', open);
        if (close == std::string::npos) {
            // An unterminated quote runs to the end of the file.
            value.assign(bytes_, open, std::string::npos);
            pos_ = size;
            return value;
        }
        value.assign(bytes_, open, close - open);
        pos_ = close + 1;
        // Whatever stands between the closing quote and the delimiter is dropped.
        while (pos_ < size && !IsDelimiter(bytes_[pos_]))
            ++pos_;
    } else {
        const size_t start = pos_;
        while (pos_ < size && !IsDelimiter(bytes_[pos_]))
            ++pos_;
        size_t end = pos_;
        while (end > start && IsBlank(bytes_[end - 1]))
            --end;
        value.assign(bytes_, start, end - start);
    }

    // Step over the delimiter: a comma, or one line break (CR LF, LF or CR).
    if (pos_ < size) {
        if (bytes_[pos_] == ',') {
            ++pos_;
            afterComma_ = true;
        } else if (bytes_[pos_] == '\n') {
            ++pos_;
        } else if (bytes_[pos_] == '\r') {
            ++pos_;
            if (pos_ < size && bytes_[pos_] == '\n')
                ++pos_;
        }
    }
    return value;
}

int16_t FieldReader::ReadInt16() {
    const std::string text = ReadString();
    const std::string what = label_ + ", field " + std::to_string(fieldsRead_);
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    if (first == text.size())
        return 0;
    return ToInt16(StrictNumber(text, what), what);
}

}  // namespace ardo::data
