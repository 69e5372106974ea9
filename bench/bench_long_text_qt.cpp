// A data text on one line without a break, shown in a box of the exam window's question
// size (657 x 113 pixels) and laid out whole: 100 kB, 1 MB and 16 MB (the readers' limit),
// beside a question of ordinary length, and beside the uncut text laid out with the
// word-boundary wrap the box had before (100 kB only: it grows with the square).
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextEdit>
#include <string>

#include "ui/qt/Appearance.h"
#include "ui/qt/ShownText.h"

namespace {

QTextEdit& Box() {
    static QTextEdit* box = [] {
        auto* b = new QTextEdit;
        b->setReadOnly(true);
        b->setFixedSize(657, 113);
        b->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        b->show();
        return b;
    }();
    return *box;
}

// Lays the whole document out and draws the box, as showing it does.
void LayOut(QTextEdit& box) {
    benchmark::DoNotOptimize(box.document()->documentLayout()->documentSize());
    benchmark::DoNotOptimize(box.grab());
}

void BM_ShownText(benchmark::State& st) {
    const std::string text(static_cast<size_t>(st.range(0)), 'W');
    QTextEdit& box = Box();
    for (auto _ : st) {
        ardo::qtui::SetShownText(box, text);
        LayOut(box);
        box.clear();
    }
}
BENCHMARK(BM_ShownText)
    ->Arg(100 * 1000)
    ->Arg(1000 * 1000)
    ->Arg(16 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond);

// Baseline: a question of ordinary length, with words.
void BM_OrdinaryQuestion(benchmark::State& st) {
    std::string text;
    while (text.size() < 300)
        text += "Which of the following describes the reading of the instrument best? ";
    QTextEdit& box = Box();
    for (auto _ : st) {
        ardo::qtui::SetShownText(box, text);
        LayOut(box);
        box.clear();
    }
}
BENCHMARK(BM_OrdinaryQuestion)->Unit(benchmark::kMillisecond);

// The uncut text with the word-boundary wrap, as the box laid it out before.
void BM_UncutWordWrap(benchmark::State& st) {
    const std::string text(static_cast<size_t>(st.range(0)), 'W');
    QTextEdit& box = Box();
    for (auto _ : st) {
        box.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        box.setPlainText(ardo::qtui::ToLines(text));
        LayOut(box);
        box.clear();
    }
}
BENCHMARK(BM_UncutWordWrap)->Arg(100 * 1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete &Box();
    return 0;
}
