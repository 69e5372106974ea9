#pragma once

#include <string>

namespace ardo::ui {

// The default printer, as the printed report uses it. Positions in twips from the top-left
// corner of the printable area. A document begins at the first output after construction,
// EndDoc or AbandonDoc. Any call but AbandonDoc may throw Error when printing fails.
class Printer {
  public:
    virtual ~Printer() = default;
    virtual void SetFont(int pointSize, bool bold) = 0;
    virtual void Text(int x, int y, const std::string& text) = 0;
    virtual void Line(int x1, int y1, int x2, int y2, int drawWidth) = 0;
    virtual void NewPage() = 0;
    // Completes the document and hands it to the printer.
    virtual void EndDoc() = 0;
    // Drops the document begun: nothing of it reaches the printer. Never throws.
    virtual void AbandonDoc() = 0;
};

}  // namespace ardo::ui
