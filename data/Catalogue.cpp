/*
 * Reads catalogue files through a DataRoot, each function opening its own FieldReader for the call
 * and pulling fields in a fixed order. ReadNameList and ReadQuestionLinks throw IndexError once a
 * file holds more than `capacity` items. Whatever the reader throws passes to the caller in
 * ReadNameList, ReadTestDefinition, ReadQuestionLinks and ReadFirstField. ReadDisabledRecords and
 * ReadFigureList instead catch any std::exception and keep what was read before it.
 */
#include "data/Catalogue.h"

#include <exception>

#include "data/Errors.h"
#include "data/FieldReader.h"

namespace ardo::data {

std::vector<std::string> ReadNameList(const DataRoot& root, const std::string& path, int capacity) {
    FieldReader reader = FieldReader::Open(root, path);
    std::vector<std::string> names;
    while (!reader.AtEnd()) {
        // The check comes before each read. With capacity 3 and a four-field file, the fourth pass
        // sees size 3 and throws, naming field 4. An empty file returns an empty list.
        if (static_cast<int>(names.size()) >= capacity) {
            throw IndexError(path + ", field " + std::to_string(names.size() + 1));
        }
        names.push_back(reader.ReadString());
    }
    return names;
}

TestDefinition ReadTestDefinition(const DataRoot& root, const std::string& path) {
    FieldReader reader = FieldReader::Open(root, path);
    TestDefinition definition;
    // Fields are read in file order; nothing after passMark is read.
    definition.field1 = reader.ReadString();
    definition.highPercent = reader.ReadString();
    definition.mediumPercent = reader.ReadString();
    definition.lowPercent = reader.ReadString();
    definition.lengthCode = reader.ReadString();
    definition.passMark = reader.ReadInt16();
    return definition;
}

std::vector<LinkRecord> ReadQuestionLinks(const DataRoot& root, const std::string& path,
                                          int capacity) {
    FieldReader reader = FieldReader::Open(root, path);
    std::vector<LinkRecord> records;
    while (!reader.AtEnd()) {
        if (static_cast<int>(records.size()) >= capacity) {
            throw IndexError(path + ", record " + std::to_string(records.size() + 1));
        }
        // A record is stored only after all four fields were read, so a record that fails part-way
        // is never kept.
        LinkRecord record;
        record.field1 = reader.ReadInt16();
        record.questionSet = reader.ReadString();
        record.questionNo = reader.ReadInt16();
        record.field4 = reader.ReadInt16();
        records.push_back(std::move(record));
    }
    return records;
}

std::string ReadFirstField(const DataRoot& root, const std::string& path) {
    FieldReader reader = FieldReader::Open(root, path);
    // Only the first field is read; the rest of the file is never looked at.
    return reader.ReadString();
}

std::vector<DisabledRecord> ReadDisabledRecords(const DataRoot& root, const std::string& path,
                                                int capacity) {
    std::vector<DisabledRecord> records;
    try {
        FieldReader reader = FieldReader::Open(root, path);
        // Unlike ReadNameList, reaching `capacity` ends the loop quietly instead of throwing.
        while (!reader.AtEnd() && static_cast<int>(records.size()) < capacity) {
            DisabledRecord record;
            record.questionNo = reader.ReadInt16();
            record.questionSet = reader.ReadString();
            records.push_back(std::move(record));
        }
    } catch (const std::exception&) {
        // The list is optional: a missing file or a fault part-way keeps what was read.
    }
    return records;
}

bool ReadFigureList(const DataRoot& root, const std::string& path,
                    std::array<std::string, kFigureSlots>& slots, int* slotsRead) {
    int read = 0;
    bool complete = false;
    try {
        FieldReader reader = FieldReader::Open(root, path);
        for (std::string& slot : slots) {
            // A slot whose read throws is never assigned, so `read` ends equal to the index of the
            // failing slot.
            slot = reader.ReadString();
            ++read;
        }
        complete = true;
    } catch (const std::exception&) {
        // Missing file or fewer than eleven fields: the slots read so far stay.
    }
    // `read` is reported even after a failure, so callers can see how far the file got.
    if (slotsRead != nullptr)
        *slotsRead = read;
    return complete;
}

}  // namespace ardo::data
