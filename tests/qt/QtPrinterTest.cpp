#include "ui/qt/QtPrinter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/Errors.h"

namespace ardo::qtui {
namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

TEST(QtPrinterTest, pdfPrinter_writesOneDocumentPerEndDoc_withItsPages) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("report.pdf");
    auto printer = QtPrinter::ForPdf(path);
    ASSERT_NE(printer, nullptr);

    printer->SetFont(14, true);
    printer->Text(700, 700, "Results \xE9");
    printer->Line(700, 2800, 10500, 2800, 5);
    printer->NewPage();
    printer->SetFont(10, false);
    printer->Text(700, 700, "page 2");
    printer->EndDoc();

    const QByteArray pdf = ReadAll(path);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/Count 2"));

    // The next document begins afresh at its first output.
    printer->Text(0, 0, "again");
    printer->EndDoc();
    const QByteArray second = ReadAll(path);
    ASSERT_TRUE(second.startsWith("%PDF-"));
    EXPECT_TRUE(second.contains("/Count 1"));
}

TEST(QtPrinterTest, pdfPrinter_thatCannotWrite_throwsErrorAtTheEndOfTheDocument) {
    auto printer = QtPrinter::ForPdf("/nonexistent-folder/report.pdf");
    printer->Text(0, 0, "x");
    EXPECT_THROW(printer->EndDoc(), Error);
}

// A report is written beside the file and takes its place only when complete: an
// abandoned document leaves the earlier report as it was and nothing beside it.
TEST(QtPrinterTest, pdfPrinter_abandonedDocument_leavesTheEarlierFileAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("report.pdf");
    auto printer = QtPrinter::ForPdf(path);
    printer->Text(700, 700, "first");
    printer->EndDoc();
    const QByteArray first = ReadAll(path);
    ASSERT_TRUE(first.startsWith("%PDF-"));

    printer->Text(700, 700, "second");
    printer->NewPage();
    printer->AbandonDoc();
    printer->EndDoc();  // nothing left to end
    EXPECT_EQ(ReadAll(path), first);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
}

}  // namespace
}  // namespace ardo::qtui
