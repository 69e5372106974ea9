#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Readers of the test catalogue and the reference text files. Each opens, reads and closes
// its file within the call; failures are typed (Errors.h) and name the file and field.
namespace ardo::data {

class DataRoot;

// Reads every field of a list file (Primary.txt, a category's test list) in file order.
// More than `capacity` fields throws IndexError; a missing file throws FileError.
std::vector<std::string> ReadNameList(const DataRoot& root, const std::string& path, int capacity);

// TestData.txt: six fields in one delimited read; anything after the sixth is ignored.
struct TestDefinition {
    std::string field1;
    std::string highPercent;
    std::string mediumPercent;
    std::string lowPercent;
    std::string lengthCode;
    int16_t passMark = 0;
};
TestDefinition ReadTestDefinition(const DataRoot& root, const std::string& path);

// QuestionLink.txt: records of four fields until end of file. More than `capacity`
// records throws IndexError; a record cut short by the end of the file throws FileError.
struct LinkRecord {
    int16_t field1 = 0;
    std::string questionSet;
    int16_t questionNo = 0;
    int16_t field4 = 0;
};
std::vector<LinkRecord> ReadQuestionLinks(const DataRoot& root, const std::string& path,
                                          int capacity);

// The first field of a file (Level, Points, Area.txt, Comments.txt). Throws FileError when
// the file is missing or holds no field.
std::string ReadFirstField(const DataRoot& root, const std::string& path);

// History\Disabled.txt: records of (number, set) until end of file, at most `capacity`.
// Never fails: a missing file gives no records, a fault part-way keeps the records read.
struct DisabledRecord {
    int16_t questionNo = 0;
    std::string questionSet;
};
std::vector<DisabledRecord> ReadDisabledRecords(const DataRoot& root, const std::string& path,
                                                int capacity);

// FigArray.txt / AnsFigArray.txt: eleven fields into slots 0 to 10, in file order. On a
// failure (missing file, fewer than eleven fields) the slots read so far keep their new
// values, the rest keep what they held, and the result is false. `slotsRead`, when given,
// receives how many slots were read (kFigureSlots after a full read).
inline constexpr int kFigureSlots = 11;
bool ReadFigureList(const DataRoot& root, const std::string& path,
                    std::array<std::string, kFigureSlots>& slots, int* slotsRead = nullptr);

}  // namespace ardo::data
