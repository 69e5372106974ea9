#include "data/DataRoot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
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

// A Windows-1252 letter in lower case, as Windows compares names: ASCII letters, the
// accented letters C0 to DE (but not the multiplication sign D7), and the pairs
// Š/š, Œ/œ, Ž/ž and Ÿ/ÿ.
unsigned char FoldCp1252(unsigned char b) {
    if (b >= 'A' && b <= 'Z')
        return static_cast<unsigned char>(b + 0x20);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
        return static_cast<unsigned char>(b + 0x20);
    switch (b) {
        case 0x8A:
        case 0x8C:
        case 0x8E:
            return static_cast<unsigned char>(b + 0x10);
        case 0x9F:
            return 0xFF;
        default:
            return b;
    }
}

std::string FoldName(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        c = static_cast<char>(FoldCp1252(static_cast<unsigned char>(c)));
    return key;
}

// The Windows-1252 byte of a code point, or -1 when it has none.
int Cp1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] != 0 && kCp1252High[i] == cp)
            return 0x80 + i;
    }
    return -1;
}

// A name stored in UTF-8 (content copied from Windows to another system) as the
// Windows-1252 bytes it was written with; "" when the name is plain ASCII, not UTF-8, or
// holds a character Windows-1252 does not have.
std::string Utf8ToCp1252(std::string_view name) {
    bool high = false;
    for (char c : name)
        high = high || static_cast<unsigned char>(c) >= 0x80;
    if (!high)
        return {};
    std::string out;
    for (size_t i = 0; i < name.size();) {
        const auto b = static_cast<unsigned char>(name[i]);
        char32_t cp = 0;
        size_t length = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            length = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            length = 3;
        } else {
            return {};
        }
        if (i + length > name.size())
            return {};
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(name[i + k]);
            if ((next & 0xC0) != 0x80)
                return {};
            cp = (cp << 6) | (next & 0x3F);
        }
        const int byte = Cp1252Byte(cp);
        if (byte < 0)
            return {};
        out += static_cast<char>(byte);
        i += length;
    }
    return out;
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

// The entries of one folder: exact names, and the first name in name order for each
// folded key (so the choice does not depend on the order of the listing).
struct DataRoot::Listing {
    timespec modified{};
    std::unordered_map<std::string, std::string> byKey;
    std::unordered_map<std::string, bool> exact;
};

DataRoot::DataRoot(fs::path folder) : folder_(std::move(folder)) {}

DataRoot::~DataRoot() = default;

DataRoot::DataRoot(const DataRoot& other) : folder_(other.folder_), readHook_(other.readHook_) {}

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
    return ResolveIgnoringCase(programPath);
}

const DataRoot::Listing* DataRoot::ListingOf(const fs::path& folder) const {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    std::unique_ptr<Listing>& slot = listings_[folder.native()];
    if (slot && slot->modified.tv_sec == info.st_mtim.tv_sec &&
        slot->modified.tv_nsec == info.st_mtim.tv_nsec) {
        return slot.get();
    }
    auto listing = std::make_unique<Listing>();
    listing->modified = info.st_mtim;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        slot.reset();
        return nullptr;
    }
    std::vector<std::string> names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        names.push_back(it->path().filename().native());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        listing->exact.emplace(name, true);
        listing->byKey.emplace(FoldName(name), name);
        const std::string asWritten = Utf8ToCp1252(name);
        if (!asWritten.empty())
            listing->byKey.emplace(FoldName(asWritten), name);
    }
    slot = std::move(listing);
    return slot.get();
}

// The name in `listing` that stands for `piece`: the piece itself when it exists as
// written, else the entry that matches it ignoring case; nullptr when there is none.
const std::string* DataRoot::Match(const Listing& listing, std::string_view piece) {
    static thread_local std::string key;
    key.assign(piece);
    if (auto exact = listing.exact.find(key); exact != listing.exact.end())
        return &exact->first;
    for (char& c : key)
        c = static_cast<char>(FoldCp1252(static_cast<unsigned char>(c)));
    auto match = listing.byKey.find(key);
    return match == listing.byKey.end() ? nullptr : &match->second;
}

std::optional<fs::path> DataRoot::ResolveIgnoringCase(std::string_view programPath) const {
    const auto exact = MapExact(programPath);
    if (!exact)
        return std::nullopt;
    return ResolveMissing(programPath, *exact);
}

fs::path DataRoot::ResolveMissing(std::string_view programPath, const fs::path& exact) const {
    const std::vector<std::string_view> pieces = SplitPieces(*StripPrefix(programPath));
    if (pieces.empty())
        return exact;

    // The folder of the file as written, once resolved, is remembered: the next file of
    // the same folder costs one look at that folder (still there, listing still current).
    const std::string& written = exact.native();
    const size_t slash = written.rfind('/');
    const std::string_view folderWritten(written.data(), slash == std::string::npos ? 0 : slash);
    if (auto known = folders_.find(folderWritten); known != folders_.end()) {
        if (const Listing* listing = ListingOf(known->second)) {
            const std::string* name = Match(*listing, pieces.back());
            return known->second / (name != nullptr ? std::string_view(*name) : pieces.back());
        }
        folders_.erase(known);
    }

    // Walk the pieces, taking the name as written where it exists and otherwise the entry
    // that matches it ignoring case. Once a piece matches nothing, the rest is appended as
    // written.
    fs::path walked = folder_;
    bool found = true;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (found && i + 1 == pieces.size())
            folders_[std::string(folderWritten)] = walked;
        if (found) {
            if (const Listing* listing = ListingOf(walked)) {
                if (const std::string* name = Match(*listing, pieces[i])) {
                    walked /= *name;
                    continue;
                }
            }
            found = false;
        }
        walked /= pieces[i];
    }
    return walked;
}

bool DataRoot::HoldsOpenFile(int fd, const fs::path& opened) const {
    if (realFolder_.empty()) {
        std::error_code ec;
        const fs::path real = fs::canonical(folder_, ec);
        if (ec)
            return false;
        realFolder_ = real.native();
        if (realFolder_.empty() || realFolder_.back() != '/')
            realFolder_ += '/';
    }
    // The kernel knows the open file's real path (one call); without /proc the name that
    // was opened is resolved link by link.
    std::string real(4096, '\0');
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), real.data(), real.size());
    if (length > 0 && static_cast<size_t>(length) < real.size()) {
        real.resize(static_cast<size_t>(length));
    } else {
        std::error_code ec;
        real = fs::canonical(opened, ec).native();
        if (ec)
            return false;
    }
    return real.size() > realFolder_.size() &&
           real.compare(0, realFolder_.size(), realFolder_) == 0;
}

}  // namespace ardo::data
