/*
 * Tests FieldReader, which splits file bytes into comma- or line-separated fields with optional
 * quotes and reads them as strings or 16-bit numbers. A reader is built from bytes and a label, or
 * opened through a DataRoot; callers read until AtEnd, and each error names the label and the
 * 1-based field that failed.
 */
#include "data/FieldReader.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "data/DataRoot.h"
#include "data/Errors.h"
#include "tests/data/TempFolder.h"

namespace ardo::data {
namespace {

using namespace std::string_literals;

// Reads strings until AtEnd, so each case also shows where the reader decides that no fields
// remain.
std::vector<std::string> ReadAll(const std::string& bytes) {
    FieldReader reader(bytes, "F.txt");
    std::vector<std::string> fields;
    while (!reader.AtEnd())
        fields.push_back(reader.ReadString());
    return fields;
}

TEST(FieldReader, splitsFieldsByTheFieldSyntax) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> fields;
    };
    // The cases fix the end-of-file rules: a last line break opens no field and swallows one empty
    // line after it, while a comma always opens one more field, even at the very end. A byte-order
    // mark is skipped only at the very start.
    const Case cases[] = {
        {"commas", "a,b,c", {"a", "b", "c"}},
        {"one per line, CR LF", "a\r\nb\r\nc\r\n", {"a", "b", "c"}},
        {"LF and lone CR end lines too", "a\nb\rc", {"a", "b", "c"}},
        {"blanks around unquoted fields", "  a \t,\t b  ", {"a", "b"}},
        {"quoted field keeps commas and blanks", "\" x, y \",z", {" x, y ", "z"}},
        {"quoted field keeps line breaks", "\"a\r\nb\",c", {"a\r\nb", "c"}},
        {"adjacent commas give an empty field", "a,,b", {"a", "", "b"}},
        {"empty line in the middle gives an empty field", "a\r\n\r\nb", {"a", "", "b"}},
        {"empty quoted fields", "\"\",\"\"", {"", ""}},
        {"text after the closing quote is dropped", "\"q\" junk,b", {"q", "b"}},
        {"unterminated quote runs to the end",
         "x,\"open, never\r\nclosed",
         {"x", "open, never\r\nclosed"}},
        {"last line break starts no field", "a,b\r\n", {"a", "b"}},
        {"a trailing empty line starts no field", "a\r\n\r\n", {"a"}},
        {"two trailing empty lines give one empty field", "a\r\n\r\n\r\n", {"a", ""}},
        {"a comma before the last line break opens an empty field",
         "0,H,1,\r\n",
         {"0", "H", "1", ""}},
        {"so does a comma at the very end", "a,", {"a", ""}},
        {"a figure list of one name and ten empty fields",
         "\"fig1\",,,,,,,,,,\r\n",
         {"fig1", "", "", "", "", "", "", "", "", "", ""}},
        {"a comma before empty last lines opens one field", "a,\r\n\r\n", {"a", ""}},
        {"a leading UTF-8 byte-order mark is skipped", "\xEF\xBB\xBFHigh\r\n", {"High"}},
        {"before a quoted field too", "\xEF\xBB\xBF\"Law\",Met", {"Law", "Met"}},
        {"the same bytes later are text", "a,\xEF\xBB\xBF", {"a", "\xEF\xBB\xBF"}},
        {"a file of a byte-order mark alone", "\xEF\xBB\xBF\r\n", {}},
        {"empty file", "", {}},
        {"file of one line break", "\r\n", {}},
        {"bytes above 127 and NUL are plain bytes",
         "\xE9t\xE9,\0x\0\r\n"s,
         {"\xE9t\xE9", "\0x\0"s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(c.bytes), c.fields);
    }
}

TEST(FieldReader, readingPastTheLastField_throwsFileErrorNamingFileAndField) {
    // After two fields AtEnd is true, and a third read is error 62 naming the label and field 3,
    // the one asked for.
    FieldReader reader("a,b\r\n", "C:\\Ardo\\x.txt");
    reader.ReadString();
    reader.ReadString();
    EXPECT_TRUE(reader.AtEnd());
    try {
        reader.ReadString();
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Number(), 62);
        EXPECT_EQ(e.Text(), "Input past end of file");
        EXPECT_EQ(e.Detail(), "C:\\Ardo\\x.txt, field 3");
    }
}

TEST(FieldReader, recordFileEndingInCrLf_readsItsLastRecordWhole) {
    // The loop depends on the final CR LF opening no fifth field; otherwise AtEnd would stay false
    // and the next ReadInt16 would throw.
    FieldReader reader("1,Met,1,0\r\n2,\"Met, old\",12,0\r\n", "L.txt");
    std::vector<std::string> sets;
    while (!reader.AtEnd()) {
        reader.ReadInt16();
        sets.push_back(reader.ReadString());
        reader.ReadInt16();
        reader.ReadInt16();
    }
    EXPECT_EQ(sets, (std::vector<std::string>{"Met", "Met, old"}));
}

TEST(FieldReader, int16Fields_followTheNumberRules) {
    struct Case {
        std::string bytes;
        std::variant<int, const char*> expected;  // value, or the error's text
    };
    // An empty field reads as 0, blanks inside quotes are trimmed, 2.5 reads as 2, and 1e9
    // overflows instead of mismatching, so exponent forms are taken as numbers; anything outside
    // -32768 to 32767 overflows.
    const Case cases[] = {
        {"12", 12},
        {",", 0},
        {"  ,", 0},
        {"\"\"", 0},
        {"\" 7 \"", 7},
        {"-32768", -32768},
        {"32767", 32767},
        {"2.5", 2},
        {"32768", "Overflow"},
        {"-32769", "Overflow"},
        {"1e9", "Overflow"},
        {"abc", "Type mismatch"},
        {"12x", "Type mismatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        FieldReader reader(c.bytes, "P.txt");
        // An int in the case is the value expected; a text is the error message expected.
        if (std::holds_alternative<int>(c.expected)) {
            EXPECT_EQ(reader.ReadInt16(), std::get<int>(c.expected));
        } else {
            try {
                reader.ReadInt16();
                ADD_FAILURE() << "no error";
            } catch (const Error& e) {
                EXPECT_EQ(e.Text(), std::get<const char*>(c.expected));
                EXPECT_NE(e.Detail().find("P.txt, field 1"), std::string::npos) << e.Detail();
            }
        }
    }
}

TEST(FieldReader, open_readsThroughTheDataRoot) {
    testing::TempFolder folder;
    folder.Write("Ardo/History/Disabled.txt", "3,Met\r\n");
    DataRoot root(folder.Path() / "Ardo");
    // Open resolves the Windows-style path through the root but keeps it as written for the label;
    // a missing file throws FileError.
    FieldReader reader = FieldReader::Open(root, "C:\\Ardo\\History\\Disabled.txt");
    EXPECT_EQ(reader.ReadInt16(), 3);
    EXPECT_EQ(reader.ReadString(), "Met");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.Label(), "C:\\Ardo\\History\\Disabled.txt");
    EXPECT_THROW(FieldReader::Open(root, "C:\\Ardo\\History\\Missing.txt"), FileError);
}

}  // namespace
}  // namespace ardo::data
