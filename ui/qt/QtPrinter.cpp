/*
 * Keeps a document's output as a list of items and paints it all at once at EndDoc, on the
 * system's default printer or into a PDF file. SetFont, Text, Line and NewPage only append items
 * through Record, and AbandonDoc drops them, so nothing reaches a device before EndDoc. Render
 * turns twips into device units from the device's logical resolution and throws Error through Fail
 * when painting or a new page fails. A local wrapper starts an offscreen Qt application at its
 * first output, for runs without the desktop, then forwards everything to a PDF printer.
 */
#include "ui/qt/QtPrinter.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QSaveFile>

#include "data/Errors.h"
#include "ui/qt/Cp1252.h"

namespace ardo::qtui {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kDotsPerInch = 600.0;  // the unit of a draw width
constexpr int kPdfResolution = 1200;
constexpr int kPrinterError = 482;  // the system's number for "Printer error"
constexpr const char* kDocumentName = "Result Statistics";

// The detail is the target alone, or "target: reason" when Qt gave a reason; every Error thrown
// here carries kPrinterError.
[[noreturn]] void Fail(const QString& target, const QString& reason) {
    throw Error(kPrinterError, "Printer error",
                (reason.isEmpty() ? target : target + ": " + reason).toStdString());
}

}  // namespace

std::unique_ptr<QtPrinter> QtPrinter::ForDefaultPrinter() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    // The constructor is private, so make_unique cannot reach it; the empty PDF path makes EndDoc
    // send this printer's documents to the device.
    return std::unique_ptr<QtPrinter>(new QtPrinter(std::move(info), QString()));
}

std::unique_ptr<QtPrinter> QtPrinter::ForPdf(const QString& path) {
    // EndDoc writes a PDF whenever this path is non-empty; the null printer info is then never
    // used.
    return std::unique_ptr<QtPrinter>(new QtPrinter(QPrinterInfo(), path));
}

QtPrinter::QtPrinter(QPrinterInfo info, QString pdfPath)
    : info_(std::move(info)), pdfPath_(std::move(pdfPath)) {
    // The first installed family of the list is taken, any sans-serif face failing that; this is
    // the font of the first document until SetFont.
    font_.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    font_.setStyleHint(QFont::SansSerif);
    font_.setPointSize(10);
}

void QtPrinter::Record(Item item) {
    // A document starts in the font the last one ended with.
    if (items_.empty() && item.kind != Item::Kind::Font)
        items_.push_back(Item{Item::Kind::Font, 0, 0, 0, 0, 0, font_, {}});
    items_.push_back(std::move(item));
}

void QtPrinter::SetFont(int pointSize, bool bold) {
    // A size of zero or below becomes 1 point, since QFont does not take a size below 1.
    font_.setPointSize(pointSize > 0 ? pointSize : 1);
    font_.setBold(bold);
    Record(Item{Item::Kind::Font, 0, 0, 0, 0, 0, font_, {}});
}

void QtPrinter::Text(int x, int y, const std::string& text) {
    // One output is one line of print: a line break inside the text prints as a blank.
    QString line = DecodeCp1252(text);
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Record(Item{Item::Kind::Text, x, y, 0, 0, 0, {}, std::move(line)});
}

void QtPrinter::Line(int x1, int y1, int x2, int y2, int drawWidth) {
    // A width of zero or below draws one dot wide, so a line never vanishes.
    Record(Item{Item::Kind::Line, x1, y1, x2, y2, drawWidth > 0 ? drawWidth : 1, {}, {}});
}

void QtPrinter::NewPage() {
    Record(Item{Item::Kind::Page, 0, 0, 0, 0, 0, {}, {}});
}

void QtPrinter::AbandonDoc() {
    // Drops the recorded output; the font set during it stays in font_ and opens the next
    // document.
    items_.clear();
}

void QtPrinter::EndDoc() {
    // A document with no output prints nothing and writes no PDF.
    if (items_.empty())
        return;
    // The items leave the member before rendering, so a throw from Render still leaves the printer
    // empty for the next document; clear makes the moved-from vector surely empty.
    const std::vector<Item> items = std::move(items_);
    items_.clear();
    if (pdfPath_.isEmpty())
        SendToPrinter(items);
    else
        WritePdf(items);
}

void QtPrinter::WritePdf(const std::vector<Item>& items) const {
    // Written beside the file and renamed over it when complete; on any failure the
    // unfinished copy is removed and the file at the path stays as it was.
    QSaveFile file(pdfPath_);
    if (!file.open(QIODevice::WriteOnly))
        Fail(pdfPath_, file.errorString());
    {
        // The block ends the writer's life before commit renames the finished file over the path.
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QString::fromLatin1(kDocumentName));
        writer.setCreator(QStringLiteral("ardo-exam"));
        Render(writer, items, pdfPath_);
    }
    if (!file.commit())
        Fail(pdfPath_, file.errorString());
}

void QtPrinter::SendToPrinter(const std::vector<Item>& items) const {
    // HighResolution has the painter work at the printer's own resolution rather than the
    // screen's.
    QPrinter printer(info_, QPrinter::HighResolution);
    printer.setDocName(QString::fromLatin1(kDocumentName));
    Render(printer, items, info_.printerName());
}

void QtPrinter::Render(QPagedPaintDevice& device, const std::vector<Item>& items,
                       const QString& target) const {
    QPainter painter;
    if (!painter.begin(&device))
        Fail(target, {});
    // With a PDF at 1200 dpi this is 1200/1440, so 1440 twips (one inch) becomes 1200 device
    // units.
    const double scale = device.logicalDpiY() / kTwipsPerInch;  // device units per twip
    for (const Item& item : items) {
        switch (item.kind) {
            case Item::Kind::Font:
                painter.setFont(item.font);
                break;
            case Item::Kind::Text: {
                // The position is the top of the text line; QPainter draws on the baseline.
                const QFontMetricsF metrics(painter.font(), &device);
                painter.drawText(QPointF(item.x1 * scale, item.y1 * scale + metrics.ascent()),
                                 item.text);
                break;
            }
            case Item::Kind::Line: {
                QPen pen(Qt::black);
                // Dots at 600 per inch become twips, then device units: a width of 3 is 3 ×
                // 1440/600 = 7.2 twips, 6 units on a 1200 dpi PDF.
                pen.setWidthF(item.width * kTwipsPerInch / kDotsPerInch * scale);
                // A flat cap ends the line at its end points instead of extending it by half its
                // width.
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                painter.drawLine(QPointF(item.x1 * scale, item.y1 * scale),
                                 QPointF(item.x2 * scale, item.y2 * scale));
                break;
            }
            case Item::Kind::Page:
                // The first page comes with begin, so each Page item starts the next one; a Page
                // as the last item leaves a blank last page.
                if (!device.newPage())
                    Fail(target, QStringLiteral("new page"));
                break;
        }
    }
    // Ending the painter completes the document; a failure is reported like a failed begin, with
    // no reason.
    if (!painter.end())
        Fail(target, {});
}

namespace {

// Starts Qt on the offscreen platform at the first output, then passes everything on to a
// PDF QtPrinter.
class OffscreenPdfPrinter : public ui::Printer {
  public:
    explicit OffscreenPdfPrinter(std::filesystem::path path) : path_(std::move(path)) {}

    // Every output but AbandonDoc goes through Inner, so whichever comes first starts Qt when
    // needed.
    void SetFont(int pointSize, bool bold) override { Inner().SetFont(pointSize, bold); }
    void Text(int x, int y, const std::string& text) override { Inner().Text(x, y, text); }
    void Line(int x1, int y1, int x2, int y2, int drawWidth) override {
        Inner().Line(x1, y1, x2, y2, drawWidth);
    }
    void NewPage() override { Inner().NewPage(); }
    void EndDoc() override { Inner().EndDoc(); }
    void AbandonDoc() override {
        // Abandoning before any output starts nothing, since nothing was recorded.
        if (printer_)
            printer_->AbandonDoc();
    }

  private:
    QtPrinter& Inner() {
        if (!printer_) {
            // An application already running, such as the desktop's, is used as it is and none is
            // owned here.
            if (!QCoreApplication::instance()) {
                // Qt keeps the argument count and vector for the application's lifetime.
                static char name[] = "ardo-exam";
                static char option[] = "-platform";
                static char platform[] = "offscreen";
                static char* argv[] = {name, option, platform, nullptr};
                static int argc = 3;
                app_ = std::make_unique<QGuiApplication>(argc, argv);
            }
            printer_ = QtPrinter::ForPdf(QFile::decodeName(path_.c_str()));
        }
        return *printer_;
    }

    std::filesystem::path path_;
    std::unique_ptr<QGuiApplication> app_;  // destroyed after the printer
    std::unique_ptr<QtPrinter> printer_;
};

}  // namespace

// No Qt starts here; the wrapper waits for the first output.
std::unique_ptr<ui::Printer> MakeOffscreenPdfPrinter(const std::filesystem::path& path) {
    return std::make_unique<OffscreenPdfPrinter>(path);
}

}  // namespace ardo::qtui
