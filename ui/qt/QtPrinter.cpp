#include "ui/qt/QtPrinter.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPen>
#include <QPrinterInfo>

#include "data/Errors.h"
#include "ui/qt/Cp1252.h"

namespace ardo::qtui {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kDotsPerInch = 600.0;  // the unit of a draw width
constexpr int kPrinterError = 482;      // the system's number for "Printer error"

}  // namespace

std::unique_ptr<QtPrinter> QtPrinter::ForDefaultPrinter() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    return std::unique_ptr<QtPrinter>(new QtPrinter(std::move(printer)));
}

std::unique_ptr<QtPrinter> QtPrinter::ForPdf(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return std::unique_ptr<QtPrinter>(new QtPrinter(std::move(printer)));
}

QtPrinter::QtPrinter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
    font_.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    font_.setStyleHint(QFont::SansSerif);
    font_.setPointSize(10);
}

double QtPrinter::Scale() const {
    return printer_->resolution() / kTwipsPerInch;
}

QPainter& QtPrinter::Painter() {
    if (!painter_.isActive()) {
        if (!painter_.begin(printer_.get())) {
            throw Error(kPrinterError, "Printer error",
                        printer_->outputFileName().isEmpty()
                            ? printer_->printerName().toStdString()
                            : printer_->outputFileName().toStdString());
        }
        painter_.setFont(font_);
    }
    return painter_;
}

void QtPrinter::SetFont(int pointSize, bool bold) {
    font_.setPointSize(pointSize > 0 ? pointSize : 1);
    font_.setBold(bold);
    if (painter_.isActive())
        painter_.setFont(font_);
}

void QtPrinter::Text(int x, int y, const std::string& text) {
    QPainter& p = Painter();
    const double s = Scale();
    // The position is the top of the text line; QPainter draws on the baseline.
    QFontMetricsF metrics(p.font(), printer_.get());
    p.drawText(QPointF(x * s, y * s + metrics.ascent()), DecodeCp1252(text));
}

void QtPrinter::Line(int x1, int y1, int x2, int y2, int drawWidth) {
    QPainter& p = Painter();
    const double s = Scale();
    const double dots = drawWidth > 0 ? drawWidth : 1;
    QPen pen(Qt::black);
    pen.setWidthF(dots * kTwipsPerInch / kDotsPerInch * s);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(QPointF(x1 * s, y1 * s), QPointF(x2 * s, y2 * s));
}

void QtPrinter::NewPage() {
    Painter();
    if (!printer_->newPage()) {
        throw Error(kPrinterError, "Printer error", "new page");
    }
}

void QtPrinter::EndDoc() {
    if (painter_.isActive())
        painter_.end();
}

}  // namespace ardo::qtui
