/*
 * Cuts and decodes data text before a box lays it out: text past kShownTextBytes is cut there and
 * ends in an ellipsis, and long runs without a break point get handling that keeps layout quick.
 * Multi-line boxes switch to wrapping anywhere when a run is found; labels, which wrap only at
 * break opportunities, get a zero-width space inserted into each long run.
 */
#include "ui/qt/ShownText.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTextOption>

#include "ui/qt/Appearance.h"
#include "ui/qt/Cp1252.h"

namespace ardo::qtui {
namespace {

constexpr QChar kEllipsis(0x2026);
constexpr QChar kZeroWidthSpace(0x200B);

// The zero-width space counts as a break, so runs already split for a label are not counted as
// one.
bool BreaksLine(QChar c) {
    return c.isSpace() || c == kZeroWidthSpace;
}

std::string Cut(const std::string& bytes, bool& cut) {
    // A text of exactly kShownTextBytes bytes is kept whole and gets no ellipsis.
    cut = bytes.size() > kShownTextBytes;
    return cut ? bytes.substr(0, kShownTextBytes) : bytes;
}

QTextOption::WrapMode WrapFor(const QString& text) {
    return HasUnbrokenRun(text) ? QTextOption::WrapAnywhere
                                : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

}  // namespace

QString ShownText(const std::string& bytes) {
    bool cut = false;
    QString text = DecodeCp1252(Cut(bytes, cut));
    if (cut)
        text += kEllipsis;
    return text;
}

QString ShownLines(const std::string& bytes) {
    bool cut = false;
    QString text = ToLines(Cut(bytes, cut));
    if (cut)
        text += kEllipsis;
    return text;
}

bool HasUnbrokenRun(const QString& text, qsizetype run) {
    qsizetype length = 0;
    for (QChar c : text) {
        // The length counts characters since the last break: with run 200, the 201st letter in a
        // row returns true.
        length = BreaksLine(c) ? 0 : length + 1;
        if (length > run)
            return true;
    }
    return false;
}

void SetShownText(QPlainTextEdit& box, const std::string& bytes) {
    const QString text = ShownLines(bytes);
    box.setWordWrapMode(WrapFor(text));
    box.setPlainText(text);
}

void SetShownText(QTextEdit& box, const std::string& bytes) {
    const QString text = ShownLines(bytes);
    box.setWordWrapMode(WrapFor(text));
    box.setPlainText(text);
}

void SetShownText(QLabel& label, const std::string& bytes) {
    const QString text = ShownText(bytes);
    if (!HasUnbrokenRun(text)) {
        label.setText(text);
        return;
    }
    QString broken;
    broken.reserve(text.size() + text.size() / kUnbrokenRun);
    qsizetype length = 0;
    for (QChar c : text) {
        // The break goes in before the character that would make a run exceed kUnbrokenRun, so no
        // run in the result is longer than 200.
        if (length == kUnbrokenRun) {
            broken += kZeroWidthSpace;
            length = 0;
        }
        broken += c;
        length = BreaksLine(c) ? 0 : length + 1;
    }
    label.setText(broken);
}

}  // namespace ardo::qtui
