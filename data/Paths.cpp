/*
 * Builds every data path by joining kRoot, fixed backslash-separated folder pieces and names taken
 * from the data, inserted exactly as given. Only the two figure-path builders leave kRoot out. The
 * results are program paths, which other code maps to real files.
 */
#include "data/Paths.h"

namespace ardo::data::paths {

std::string PrimaryList() {
    return std::string(kRoot) + "TestSets\\Categories\\Primary.txt";
}

std::string CategoryTestList(const std::string& category) {
    return std::string(kRoot) + "TestSets\\Categories\\" + category + ".txt";
}

std::string TestData(const std::string& category, const std::string& test) {
    return std::string(kRoot) + "TestSets\\" + category + "\\" + test + "Set\\TestData.txt";
}

std::string QuestionLink(const std::string& category, const std::string& test) {
    return std::string(kRoot) + "TestSets\\" + category + "\\" + test + "Set\\QuestionLink.txt";
}

// Example: set "Alg" and k "0" give "C:\Ardo\QuestionSet\Alg\Level\Level0.txt".
std::string LevelFile(const std::string& set, const std::string& k) {
    return std::string(kRoot) + "QuestionSet\\" + set + "\\Level\\Level" + k + ".txt";
}

std::string PointsFile(const std::string& set, const std::string& k) {
    return std::string(kRoot) + "QuestionSet\\" + set + "\\Points\\Points" + k + ".txt";
}

std::string DisabledList() {
    return std::string(kRoot) + "History\\Disabled.txt";
}

std::string QuestionTextFile(const std::string& set, TextFile file, const std::string& k) {
    // The starting value means a TextFile value not listed in the switch still gives the question
    // file's path.
    const char* piece = "\\Ques\\Question";
    switch (file) {
        case TextFile::Question:
            piece = "\\Ques\\Question";
            break;
        case TextFile::AnswerA:
            piece = "\\Ansa\\Answera";
            break;
        case TextFile::AnswerB:
            piece = "\\Ansb\\Answerb";
            break;
        case TextFile::AnswerC:
            piece = "\\Ansc\\Answerc";
            break;
        case TextFile::AnswerD:
            piece = "\\Ansd\\Answerd";
            break;
        case TextFile::Correct:
            piece = "\\Correct\\Correct";
            break;
    }
    std::string path;
    // Forty bytes cover the fixed parts: kRoot (8), "QuestionSet\" (12), the longest piece
    // "\Correct\Correct" (16) and ".txt" (4).
    path.reserve(40 + set.size() + k.size());
    path += kRoot;
    path += "QuestionSet\\";
    path += set;
    path += piece;
    path += k;
    path += ".txt";
    return path;
}

std::string RefFile(const std::string& set, const std::string& n, const char* fileName) {
    // Example: set "Alg", n "12" and kArea give "C:\Ardo\Refs\AlgRef\Q12\Area.txt"; fileName
    // supplies its own leading backslash.
    return std::string(kRoot) + "Refs\\" + set + "Ref\\Q" + n + fileName;
}

std::string FigureFileBackslash(const std::string& name) {
    // Unlike the other builders, neither figure form starts with kRoot.
    return "\\Ardo\\FigFiles\\" + name + ".jpg";
}

std::string FigureFileSlash(const std::string& name) {
    return "/Ardo/FigFiles/" + name + ".jpg";
}

}  // namespace ardo::data::paths
