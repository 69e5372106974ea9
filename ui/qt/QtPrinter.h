#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "ui/Printer.h"

namespace ardo::qtui {

// The printer of the window model on a QPrinter: the system's default printer, or a PDF
// file. A document begins at the first output after construction or after EndDoc.
// Positions are twips from the top-left corner of the printable area; a draw width is in
// printer dots at 600 dots per inch.
class QtPrinter : public ui::Printer {
  public:
    // The system's default printer, or nullptr when the system has none.
    static std::unique_ptr<QtPrinter> ForDefaultPrinter();
    // A printer that writes each document to the PDF file at `path` (overwriting it).
    static std::unique_ptr<QtPrinter> ForPdf(const QString& path);

    void SetFont(int pointSize, bool bold) override;
    void Text(int x, int y, const std::string& text) override;
    void Line(int x1, int y1, int x2, int y2, int drawWidth) override;
    void NewPage() override;
    void EndDoc() override;

  private:
    explicit QtPrinter(std::unique_ptr<QPrinter> printer);
    // Begins the document if none is open; throws Error when the printer cannot start.
    QPainter& Painter();
    double Scale() const;  // device units per twip

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_;
};

}  // namespace ardo::qtui
