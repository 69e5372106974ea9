/*
 * Extracts the words of a PDF, with their page and box, by running pdftotext -bbox-layout and
 * scanning its XHTML output. ReadPdfWords collects the tool's whole output and then walks it tag
 * by tag. Each page tag advances the page counter. Each word tag yields a PdfWord whose
 * coordinates come from Attribute and whose text, taken up to the closing </word>, is passed
 * through Unescape. A missing tool or an unreadable file gives empty output and so an empty list.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ardo::testing {

// One word of a PDF as `pdftotext -bbox-layout` finds it: page (from 1), box in points from
// the top-left corner of the page, text in UTF-8.
struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
};

namespace detail {

// Reads the number after ` name="` in a tag. The leading space keeps a name from matching inside a
// longer attribute name, strtod stops at the closing quote, and a missing attribute gives -1.
inline double Attribute(const std::string& tag, const char* name) {
    const std::string key = std::string(" ") + name + "=\"";
    const size_t at = tag.find(key);
    return at == std::string::npos ? -1 : std::strtod(tag.c_str() + at + key.size(), nullptr);
}

// Replaces the five XML entities in one left-to-right pass. Replaced text is not scanned again, so
// "&amp;lt;" becomes "&lt;" and not "<". Any other entity stays as written.
inline std::string Unescape(const std::string& s) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool replaced = false;
        for (const auto& [entity, text] : kEntities) {
            if (s.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                out += text;
                i += std::char_traits<char>::length(entity);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += s[i++];
    }
    return out;
}

}  // namespace detail

// The words of the PDF at `pdf`, page by page in reading order; empty when pdftotext cannot
// read it.
inline std::vector<PdfWord> ReadPdfWords(const std::filesystem::path& pdf) {
    // Standard error is discarded, and the XHTML arrives on standard output because the output
    // file is given as -.
    const std::string command = "pdftotext -bbox-layout '" + pdf.string() + "' - 2>/dev/null";
    std::string xml;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
            xml.append(buf, n);
        pclose(pipe);
    }
    std::vector<PdfWord> words;
    int page = 0;
    // Each search starts one past the previous '<', so closing tags such as </word> are visited
    // too and fall through the checks below.
    for (size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        const size_t end = xml.find('>', at);
        // An unterminated tag ends the scan, keeping the words found so far.
        if (end == std::string::npos)
            break;
        const std::string tag = xml.substr(at, end - at + 1);
        // rfind at position 0 tests for a prefix. A word before any page tag would get page 0.
        if (tag.rfind("<page ", 0) == 0) {
            ++page;
        } else if (tag.rfind("<word ", 0) == 0) {
            const size_t close = xml.find("</word>", end);
            if (close == std::string::npos)
                break;
            // A word's text is everything between the end of its opening tag and the next </word>.
            words.push_back({page, detail::Attribute(tag, "xMin"), detail::Attribute(tag, "yMin"),
                             detail::Attribute(tag, "xMax"), detail::Attribute(tag, "yMax"),
                             detail::Unescape(xml.substr(end + 1, close - end - 1))});
        }
    }
    return words;
}

}  // namespace ardo::testing
