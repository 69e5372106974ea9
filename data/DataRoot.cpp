#include "data/DataRoot.h"

#include <system_error>
#include <utility>
#include <vector>

namespace ardo::data {
namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

// Unicode code points of the Windows-1252 bytes 0x80 to 0x9F (0 where the byte is unused).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Names in the data are Windows-1252 bytes; a copy of the content made on another system
// may carry the same names in UTF-8. Returns the UTF-8 form, or "" when the piece is plain
// ASCII (nothing to try) or holds a byte that has no character.
std::string Cp1252ToUtf8(std::string_view piece) {
    bool high = false;
    for (char c : piece)
        high = high || static_cast<unsigned char>(c) >= 0x80;
    if (!high)
        return {};
    std::string out;
    for (char c : piece) {
        unsigned char b = static_cast<unsigned char>(c);
        char32_t cp = b;
        if (b >= 0x80 && b <= 0x9F)
            cp = kCp1252High[b - 0x80];
        if (cp == 0 && b != 0)
            return {};
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// The entry of `folder` whose name matches `piece` ignoring ASCII case, first in name order
// so the choice does not depend on the order of the listing; nullopt when none does.
std::optional<fs::path> FindIgnoringCase(const fs::path& folder, std::string_view piece) {
    const std::string utf8 = Cp1252ToUtf8(piece);
    std::optional<std::string> best;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        std::string name = it->path().filename().string();
        bool match =
            EqualsIgnoringCase(name, piece) || (!utf8.empty() && EqualsIgnoringCase(name, utf8));
        if (match && (!best || name < *best))
            best = std::move(name);
    }
    if (!best)
        return std::nullopt;
    return folder / *best;
}

// Whether a piece stays inside its folder. Refused: "." and "..", an empty piece (two
// separators in a row), a colon (a drive letter or a stream name), a NUL byte.
bool IsSafePiece(std::string_view piece) {
    return !piece.empty() && piece != "." && piece != ".." &&
           piece.find(':') == std::string_view::npos && piece.find('\0') == std::string_view::npos;
}

// The pieces of a path that MapExact accepted. A single separator at the end is allowed.
std::vector<std::string_view> SplitPieces(std::string_view rest) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        pieces.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The part after the data root prefix: "C:\Ardo\", "\Ardo\" or "/Ardo/", any case and
// either separator. nullopt when the path has none of them.
std::optional<std::string_view> StripPrefix(std::string_view path) {
    if (path.size() >= 2 && AsciiLower(path[0]) == 'c' && path[1] == ':')
        path.remove_prefix(2);
    if (path.size() < 6 || !IsSeparator(path[0]) || !IsSeparator(path[5]) ||
        !EqualsIgnoringCase(path.substr(1, 4), "ardo")) {
        return std::nullopt;
    }
    return path.substr(6);
}

}  // namespace

DataRoot::DataRoot(fs::path folder) : folder_(std::move(folder)) {}

std::optional<fs::path> DataRoot::MapExact(std::string_view programPath) const {
    auto rest = StripPrefix(programPath);
    if (!rest)
        return std::nullopt;
    std::string mapped = folder_.native();
    mapped.reserve(mapped.size() + rest->size() + 1);
    size_t start = 0;
    while (start < rest->size()) {
        size_t end = start;
        while (end < rest->size() && !IsSeparator((*rest)[end]))
            ++end;
        std::string_view piece = rest->substr(start, end - start);
        if (!IsSafePiece(piece))
            return std::nullopt;
        if (!mapped.empty() && mapped.back() != '/')
            mapped += '/';
        mapped += piece;
        start = end + 1;
    }
    return fs::path(std::move(mapped));
}

std::optional<fs::path> DataRoot::Resolve(std::string_view programPath) const {
    auto exact = MapExact(programPath);
    if (!exact)
        return std::nullopt;
    std::error_code ec;
    if (fs::exists(*exact, ec))
        return exact;

    // Not there as written: walk the pieces, taking a case-insensitive match where the exact
    // name is missing. Once a piece matches nothing, the rest is appended as written.
    fs::path walked = folder_;
    bool found = true;
    for (std::string_view piece : SplitPieces(*StripPrefix(programPath))) {
        if (found) {
            fs::path next = walked / piece;
            if (fs::exists(next, ec)) {
                walked = std::move(next);
                continue;
            }
            if (auto match = FindIgnoringCase(walked, piece)) {
                walked = std::move(*match);
                continue;
            }
            found = false;
        }
        walked /= piece;
    }
    return walked;
}

}  // namespace ardo::data
