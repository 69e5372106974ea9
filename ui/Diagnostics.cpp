/*
 * Turns a failure into one diagnostic line. Running out of memory gets a fixed text, exceptions
 * other than Error their own what() text, and an Error its detail, text and reason. When the path
 * part of the detail resolves under the data root, the real path takes its place and any field or
 * record suffix is kept.
 */
#include "ui/Diagnostics.h"

#include <filesystem>
#include <new>
#include <optional>
#include <string_view>

#include "data/DataRoot.h"
#include "data/Errors.h"

namespace ardo::ui {
namespace {

// The detail of a file's failure is its program path, then perhaps ", field N" or
// ", record N". Returns where the path ends.
size_t PathEnd(std::string_view detail) {
    // The last ", field " is tried before ", record "; for "TestData.txt, field 6" the path ends
    // at 12.
    for (std::string_view mark : {std::string_view(", field "), std::string_view(", record ")}) {
        const size_t at = detail.rfind(mark);
        if (at != std::string_view::npos)
            return at;
    }
    return detail.size();
}

}  // namespace

std::string ExplainFailure(const std::exception& failure, const data::DataRoot* root) {
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr)
        return "out of memory";
    const auto* error = dynamic_cast<const Error*>(&failure);
    if (error == nullptr)
        return failure.what();

    const std::string& detail = error->Detail();
    std::string line;
    const size_t end = PathEnd(detail);
    const std::string programPath = detail.substr(0, end);
    std::optional<std::filesystem::path> real;
    // No root, or an empty path, skips resolving; a path that does not resolve falls back to the
    // detail as given.
    if (root != nullptr && !programPath.empty())
        real = root->Resolve(programPath);
    if (real) {
        line = real->string() + detail.substr(end) + ": " + error->Text();
    } else if (!detail.empty()) {
        // Unresolved detail: the detail, then the error text in parentheses.
        line = detail + " (" + error->Text() + ")";
    } else {
        line = error->Text();
    }
    if (!error->Reason().empty())
        line += ": " + error->Reason();
    return line;
}

}  // namespace ardo::ui
