#pragma once

#include <QString>
#include <cstddef>
#include <string>

class QLabel;
class QPlainTextEdit;
class QTextEdit;

// The data texts as one box shows them. The readers accept texts of many megabytes, on one
// line if the file has no line break; a box lays out only what a candidate can read in it,
// so that any such text shows at once and the window keeps answering.
namespace ardo::qtui {

// The most bytes of a text one box shows; a longer text is cut there and ends in "…" (a
// one-line box holds at most 32767 characters).
inline constexpr std::size_t kShownTextBytes = 16 * 1024;
// A line with a run this long without a space has no place to wrap at a word: the box
// wraps it anywhere instead (the word-boundary search is quadratic on such a line).
inline constexpr qsizetype kUnbrokenRun = 200;

// Decodes the Windows-1252 bytes a box shows: at most kShownTextBytes, then "…".
QString ShownText(const std::string& bytes);
// The same with the line breaks of the data (CR LF, CR) as the box's line breaks.
QString ShownLines(const std::string& bytes);
// Whether `text` holds a run of more than `run` characters without a space or line break.
bool HasUnbrokenRun(const QString& text, qsizetype run = kUnbrokenRun);

// Sets the shown text of a multi-line box, wrapping at words, or anywhere where a line
// holds an unbroken run.
void SetShownText(QPlainTextEdit& box, const std::string& bytes);
void SetShownText(QTextEdit& box, const std::string& bytes);
// Sets the shown text of a word-wrapping label; an unbroken run gets a zero-width break
// opportunity every kUnbrokenRun characters, since a label cannot wrap anywhere.
void SetShownText(QLabel& label, const std::string& bytes);

}  // namespace ardo::qtui
