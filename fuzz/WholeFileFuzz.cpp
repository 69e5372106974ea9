// The whole-file reader and the cipher: a question file reads back byte for byte, and
// deciphering what was enciphered gives the bytes back with the same length.
#include <cstdint>
#include <string>

#include "data/Cipher.h"
#include "data/Errors.h"
#include "data/Paths.h"
#include "data/QuestionFiles.h"
#include "fuzz/FuzzRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& fuzz = ardo::fuzz::FuzzRoot::Get();
    const std::string original = ardo::fuzz::AsString(data, size);
    fuzz.Write("QuestionSet/S/Ques/Question0.txt", original);
    std::string text;
    try {
        text = ardo::data::ReadQuestionFile(fuzz.Root(), "S", ardo::data::TextFile::Question, "0");
    } catch (const ardo::Error&) {
        __builtin_trap();  // a small regular file below the root always reads
    }
    if (text != original)
        __builtin_trap();
    ardo::data::CipherText(text);
    if (text.size() != original.size())
        __builtin_trap();
    ardo::data::CipherText(text);
    if (text != original)
        __builtin_trap();
    return 0;
}
