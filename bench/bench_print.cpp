// The printed result report of a 75-question test with 75 rows (two sheets) to a PDF:
// PrintReport through the Qt printer (composing, rendering, writing beside the file and
// renaming), against Qt drawing the same text items straight into a QPdfWriter, and against
// Qt drawing 80 one-line items (a title, a test line, the heading lines and the 75 rows).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "data/DataRoot.h"
#include "results/PrintReport.h"
#include "results/ResultsNames.h"
#include "results/ShowResults.h"
#include "results/Windows.h"
#include "state/TestState.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/support/ScriptedRandom.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/Printer.h"
#include "ui/RandomSource.h"
#include "ui/WindowNames.h"
#include "ui/qt/QtPrinter.h"

namespace {

// Each of the per-question slots in Report is filled up to this count, which is also the total of
// points. The question numbers run from 101 to 175.
constexpr int kQuestions = 75;

// A results window with a 75-question test answered all wrongly, its areas as the pages
// would have left them; the default printer writes report.pdf in a temp folder.
struct Report {
    // Members are built in declaration order, so the temp folder must come first: root takes its
    // path, and the printer's initializer calls Path() on it.
    QTemporaryDir dir;
    ardo::testing::RecordingPlatform platform;
    ardo::testing::ScriptedRandom random;
    ardo::ui::Desktop desktop{platform, random};
    // Both state and root must be declared before ctx, which holds references to them.
    std::unique_ptr<ardo::state::TestState> state = std::make_unique<ardo::state::TestState>();
    ardo::data::DataRoot root{dir.path().toStdString()};
    ardo::ui::Context ctx{desktop, *state, root};
    // The printer writes to report.pdf in the temp folder.
    std::unique_ptr<ardo::qtui::QtPrinter> printer = ardo::qtui::QtPrinter::ForPdf(Path());

    Report() {
        ardo::results::RegisterWindows(ctx);
        // The exam window is registered with its test-name box set to "Air Law 1" and is shown
        // before ShowResults runs.
        desktop.RegisterWindow(ardo::ui::windows::kExamWindow, [](ardo::ui::Window& w) {
            w.Add(ardo::ui::ControlKind::TextBox, ardo::ui::windows::kExamTestNameBox).text =
                "Air Law 1";
        });
        // Each question has correct slot "a" and answer "b", so every row is wrong. Each area name
        // gets its own part number, 1 to 75.
        for (int i = 0; i < kQuestions; ++i) {
            state->TestQuestionSet[i] = "Air Law";
            state->TestQuestionNo[i] = static_cast<int16_t>(101 + i);
            state->TestQuestionPoints[i] = "1";
            state->CorrectSlot[i] = "a";
            state->UserAnswer[i] = "b";
            state->AreaName[i] =
                "Altimetry and the setting of the subscale, part " + std::to_string(i + 1);
        }
        state->TotalPoints = kQuestions;
        state->PassMark = 75;
        desktop.Show(ardo::ui::windows::kExamWindow);
        // Fills the results window from the state before any printing.
        ardo::results::ShowResults(ctx);
        // This is a raw pointer to the printer owned by this Report. BM_QtSameItems points it at a
        // Collector instead.
        platform.printer = printer.get();
    }
    QString Path() const { return dir.filePath("report.pdf"); }
};

// What the report prints, as a list of outputs, for the baselines to draw with Qt directly.
struct Item {
    // The fields are reused by kind. Font keeps the size in x1 plus bold, Text keeps x1, y1 and
    // text, Line keeps all four coordinates, and Page keeps none.
    enum Kind { Font, Text, Line, Page } kind;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool bold = false;
    QString text;
};
// Records the report's printer calls in order. EndDoc and AbandonDoc do nothing, so no file is
// written.
class Collector : public ardo::ui::Printer {
  public:
    void SetFont(int size, bool bold) override {
        items.push_back({Item::Font, size, 0, 0, 0, bold, {}});
    }
    void Text(int x, int y, const std::string& t) override {
        // Maps each byte of the string to one character.
        items.push_back({Item::Text, x, y, 0, 0, false, QString::fromLatin1(t)});
    }
    // The last argument is dropped, so the baselines draw every line with the default pen.
    void Line(int x1, int y1, int x2, int y2, int) override {
        items.push_back({Item::Line, x1, y1, x2, y2, false, {}});
    }
    void NewPage() override { items.push_back({Item::Page, 0, 0, 0, 0, false, {}}); }
    void EndDoc() override {}
    void AbandonDoc() override {}
    std::vector<Item> items;
};

// Redraws the recorded items into an A4 PDF at 1200 dpi with no margins, overwriting the file at
// path each time.
void DrawDirect(const QString& path, const std::vector<Item>& items) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    // Maps item coordinates in 1/1440 inch onto the 1200-dpi writer. For example, x 700 becomes
    // about 583.3 device units.
    const double scale = 1200 / 1440.0;
    for (const Item& item : items) {
        switch (item.kind) {
            case Item::Font:
                font.setPointSize(item.x1);
                font.setBold(item.bold);
                painter.setFont(font);
                break;
            case Item::Text:
                // Item y is treated as the top of the text, so the ascent at the writer's
                // resolution is added to reach drawText's baseline.
                painter.drawText(QPointF(item.x1 * scale,
                                         item.y1 * scale + QFontMetricsF(font, &writer).ascent()),
                                 item.text);
                break;
            case Item::Line:
                painter.drawLine(QPointF(item.x1 * scale, item.y1 * scale),
                                 QPointF(item.x2 * scale, item.y2 * scale));
                break;
            case Item::Page:
                writer.newPage();
                break;
        }
    }
}

// Each iteration clicks Command1 on the results window. Any message the platform records shows
// that the report did not print.
void BM_PrintReport(benchmark::State& st) {
    Report report;
    for (auto _ : st) {
        report.desktop.Click(*report.desktop.FindLoaded(ardo::ui::windows::kResultsWindow),
                             &(*report.desktop.FindLoaded(ardo::ui::windows::kResultsWindow))(
                                 ardo::results::form2::Command1));
    }
    if (!report.platform.messages.empty())
        st.SkipWithError("the report was not printed");
}
BENCHMARK(BM_PrintReport)->Unit(benchmark::kMillisecond);

void BM_QtSameItems(benchmark::State& st) {
    Report report;
    Collector collector;
    report.platform.printer = &collector;
    // Captures the report's items once, outside the timed loop. Only the redraw is timed.
    ardo::results::PrintReport(report.ctx);
    for (auto _ : st)
        DrawDirect(report.Path(), collector.items);
    st.counters["items"] = static_cast<double>(collector.items.size());
}
BENCHMARK(BM_QtSameItems)->Unit(benchmark::kMillisecond);

void BM_QtEightyLines(benchmark::State& st) {
    QTemporaryDir dir;
    std::vector<Item> items{{Item::Font, 10, 0, 0, 0, false, {}}};
    for (int i = 0; i < 80; ++i) {
        // The page break comes before item 45, so the first sheet holds 45 lines and the second
        // 35. Each sheet's y restarts at 2900: item 44 is at 13900 and item 45 at 2900.
        if (i == 45)
            items.push_back({Item::Page, 0, 0, 0, 0, false, {}});
        // arg(i + 1) fills both %1 and arg(101 + i) fills %2. For i 0 this gives " 1  Altimetry
        // ... part 1  Air Law  Wrong  101 ".
        items.push_back({Item::Text, 700, 2900 + 250 * (i % 45), 0, 0, false,
                         QStringLiteral(" %1  Altimetry and the setting of the subscale, part %1  "
                                        "Air Law  Wrong  %2 ")
                             .arg(i + 1)
                             .arg(101 + i)});
    }
    for (auto _ : st)
        DrawDirect(dir.filePath("lines.pdf"), items);
}
BENCHMARK(BM_QtEightyLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // These are static because QGuiApplication keeps the argc reference and argv for its lifetime.
    // The offscreen platform needs no display.
    static char name[] = "bench_print", option[] = "-platform", platform[] = "offscreen";
    static char* qtArgv[] = {name, option, platform, nullptr};
    static int qtArgc = 3;
    QGuiApplication app(qtArgc, qtArgv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
