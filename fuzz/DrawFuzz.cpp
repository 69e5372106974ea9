// The question draw on a fuzzed catalogue. The input holds up to five parts separated by a
// line "--": the test's TestData.txt, its QuestionLink.txt, History\Disabled.txt, and the
// Points and Level files of question S 7. The other questions (S 1 to 60, T 1 to 20) are
// fixed. A draw ends in a drawn test, a typed failure or the shortage message.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Errors.h"
#include "fuzz/FuzzRoot.h"
#include "selection/PrepareTest.h"
#include "state/TestState.h"
#include "tests/support/RecordingPlatform.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankWriter.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/RandomSource.h"

namespace {

const ardo::fuzz::FuzzRoot& Root() {
    static const ardo::fuzz::FuzzRoot& fuzz = []() -> const ardo::fuzz::FuzzRoot& {
        const auto& root = ardo::fuzz::FuzzRoot::Get();
        ardo::bank::Bank bank;
        bank.categories.push_back({"Cat", {}});
        static constexpr const char* kLevels[] = {"High", "Medium", "Low"};
        for (int n = 1; n <= 60; ++n)
            bank.questions.push_back(ardo::bank::GeneratedQuestion(
                "S", static_cast<int16_t>(n), kLevels[n % 3], std::to_string(1 + n % 3), "a"));
        for (int n = 1; n <= 20; ++n)
            bank.questions.push_back(ardo::bank::GeneratedQuestion(
                "T", static_cast<int16_t>(n), "Low", n % 5 == 0 ? "x" : "2", "b"));
        ardo::bank::WriteBank(bank, root.Folder());
        return root;
    }();
    return fuzz;
}

std::vector<std::string_view> Parts(std::string_view input) {
    std::vector<std::string_view> parts;
    while (parts.size() < 4) {
        const size_t cut = input.find("\n--\n");
        if (cut == std::string_view::npos)
            break;
        parts.push_back(input.substr(0, cut));
        input.remove_prefix(cut + 4);
    }
    parts.push_back(input);
    return parts;
}

void WritePart(const ardo::fuzz::FuzzRoot& fuzz, const std::vector<std::string_view>& parts,
               size_t index, const std::string& file, const std::string& otherwise) {
    fuzz.Write(file, index < parts.size() ? std::string(parts[index]) : otherwise);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& fuzz = Root();
    const auto parts = Parts(std::string_view(reinterpret_cast<const char*>(data), size));
    WritePart(fuzz, parts, 0, "TestSets/Cat/TSet/TestData.txt", "");
    WritePart(fuzz, parts, 1, "TestSets/Cat/TSet/QuestionLink.txt", "");
    WritePart(fuzz, parts, 2, "History/Disabled.txt", "");
    WritePart(fuzz, parts, 3, "QuestionSet/S/Points/Points6.txt", "2\r\n");
    WritePart(fuzz, parts, 4, "QuestionSet/S/Level/Level6.txt", "\"Low\"\r\n");

    ardo::testing::RecordingPlatform platform;
    ardo::ui::MixedRandom random(size);
    ardo::ui::Desktop desktop(platform, random);
    auto state = std::make_unique<ardo::state::TestState>();
    ardo::ui::Context ctx{desktop, *state, fuzz.Root()};
    state->ChosenCategory = "Cat";
    // What the dialog sets before the draw for a length code it does not know.
    state->TestLengthClass = 6;
    state->TestMinutes = 40;
    try {
        ardo::selection::DrawTest(ctx, "T");
    } catch (const ardo::Error&) {
    } catch (const ardo::ui::ProgramEnd&) {
    }
    return 0;
}
