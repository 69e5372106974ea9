#pragma once

#include <cstdint>
#include <string>

// Builders of every data path, as plain concatenations of the fixed pieces below and the
// names taken from the data. DataRoot::Resolve maps the result to a real file.
namespace ardo::data::paths {

inline constexpr const char* kRoot = "C:\\Ardo\\";

std::string PrimaryList();                                  // ...Categories\Primary.txt
std::string CategoryTestList(const std::string& category);  // ...Categories\<c>.txt
std::string TestData(const std::string& category,
                     const std::string& test);  // <c>\<t>Set\TestData.txt
std::string QuestionLink(const std::string& category,
                         const std::string& test);  // <c>\<t>Set\QuestionLink.txt
std::string LevelFile(const std::string& set,
                      const std::string& k);  // QuestionSet\<s>\Level\Level<k>.txt
std::string PointsFile(const std::string& set,
                       const std::string& k);  // QuestionSet\<s>\Points\Points<k>.txt
std::string DisabledList();                    // History\Disabled.txt

// The six text files of a question: k is the question number minus one, as text.
enum class TextFile { Question, AnswerA, AnswerB, AnswerC, AnswerD, Correct };
std::string QuestionTextFile(const std::string& set, TextFile file, const std::string& k);

// Reference files: n is the question's own number as text.
std::string RefFile(const std::string& set, const std::string& n, const char* fileName);
inline constexpr const char* kFigArray = "\\FigArray.txt";
inline constexpr const char* kAnsFigArray = "\\AnsFigArray.txt";
inline constexpr const char* kArea = "\\Area.txt";
inline constexpr const char* kComments = "\\Comments.txt";

// Figure images, in the two forms the program writes ("\Ardo\FigFiles\" and "/Ardo/FigFiles/").
std::string FigureFileBackslash(const std::string& name);
std::string FigureFileSlash(const std::string& name);

}  // namespace ardo::data::paths
