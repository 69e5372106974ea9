#pragma once

#include <QFont>
#include <QPrinterInfo>
#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

#include "ui/Printer.h"

class QPagedPaintDevice;

namespace ardo::qtui {

// The printer of the window model on Qt Print Support: the system's default printer, or a
// PDF file. Output is kept until EndDoc, which renders the whole document at once, so a
// document abandoned half-way never reaches the printer. A PDF is written beside its file
// and renamed over it once complete: an earlier file stays until a new one is whole.
// Positions are twips from the top-left corner of the printable area (the whole sheet of a
// PDF); a draw width is in printer dots at 600 dots per inch.
class QtPrinter : public ui::Printer {
  public:
    // The system's default printer, or nullptr when the system has none.
    static std::unique_ptr<QtPrinter> ForDefaultPrinter();
    // A printer that writes each document to the PDF file at `path` (replacing it).
    static std::unique_ptr<QtPrinter> ForPdf(const QString& path);

    void SetFont(int pointSize, bool bold) override;
    void Text(int x, int y, const std::string& text) override;
    void Line(int x1, int y1, int x2, int y2, int drawWidth) override;
    void NewPage() override;
    // Renders the document; throws Error when the printer or the file cannot take it (a
    // PDF file at the path is then left as it was).
    void EndDoc() override;
    void AbandonDoc() override;

  private:
    struct Item {
        enum class Kind { Font, Text, Line, Page } kind;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0;
        QFont font;
        QString text;
    };

    QtPrinter(QPrinterInfo info, QString pdfPath);
    void Record(Item item);
    void WritePdf(const std::vector<Item>& items) const;
    void SendToPrinter(const std::vector<Item>& items) const;
    // Paints the items on `device`; throws Error when it cannot begin or take a new page.
    void Render(QPagedPaintDevice& device, const std::vector<Item>& items,
                const QString& target) const;

    QPrinterInfo info_;  // the printer, when there is no PDF path
    QString pdfPath_;
    QFont font_;
    std::vector<Item> items_;  // the document begun, in output order
};

// A PDF printer for a run without the Qt desktop (the headless driver). Its first output
// starts Qt on the offscreen platform, which gives the document its fonts without a window
// system; the printer keeps Qt running as long as it lives.
std::unique_ptr<ui::Printer> MakeOffscreenPdfPrinter(const std::filesystem::path& path);

}  // namespace ardo::qtui
