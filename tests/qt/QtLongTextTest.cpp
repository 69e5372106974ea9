// Data texts far longer than a box, on one line: the exam window shows a cut of them at
// once and keeps answering events.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <memory>

#include "data/DataRoot.h"
#include "exam/ExamNames.h"
#include "exam/Windows.h"
#include "references/Windows.h"
#include "results/Windows.h"
#include "state/TestState.h"
#include "tools/bank/Bank.h"
#include "tools/bank/BankWriter.h"
#include "ui/Context.h"
#include "ui/Desktop.h"
#include "ui/RandomSource.h"
#include "ui/WindowNames.h"
#include "ui/qt/QtPlatform.h"
#include "ui/qt/ShownText.h"

namespace ardo::qtui {
namespace {

TEST(QtLongTextTest, oneMegabyteQuestionOnOneLine_showsCutAndTheWindowAnswers) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    bank::Bank bank;
    bank::BankQuestion q = bank::GeneratedQuestion("Law", 1, "Low", "1", "a");
    q.text = std::string(1 << 20, 'W');
    // 300 letters, then " short words after it" (21 characters), 321 in all; this stays under the
    // limit and is checked whole further down.
    q.answerA = std::string(300, 'a') + " short words after it";
    bank.questions.push_back(q);
    bank::WriteBank(bank, dir.path().toStdString());

    QtPlatform platform;
    ui::MixedRandom random{7};
    ui::Desktop desktop(platform, random);
    platform.Attach(desktop);
    auto state = std::make_unique<state::TestState>();
    // Slot 0 of the test state names the one banked question by the same set, number, level and
    // points that were passed to GeneratedQuestion.
    state->TestQuestionLevel[0] = "Low";
    state->TestQuestionPoints[0] = "1";
    state->TestQuestionSet[0] = "Law";
    state->TestQuestionNo[0] = 1;
    data::DataRoot root(dir.path().toStdString());
    ui::Context ctx{desktop, *state, root};
    exam::RegisterWindows(ctx);
    results::RegisterWindows(ctx);
    references::RegisterWindows(ctx, [](int) { return std::string(); });

    desktop.Dispatch([&] { desktop.Show(ui::windows::kExamWindow); });
    ui::Window& form1 = *desktop.FindLoaded(ui::windows::kExamWindow);
    // The test requires this click to be delivered before it reads the question box, which must
    // then be visible and hold the cut text.
    ASSERT_TRUE(desktop.Click(form1, &form1(exam::form1::Label16)));

    auto* question =
        qobject_cast<QTextEdit*>(platform.WidgetOf(form1, &form1(exam::form1::RichTextBox1)));
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->isVisible());
    const QString shown = question->toPlainText();
    // The cut keeps kShownTextBytes characters and appends one ellipsis character, U+2026, hence
    // the limit plus one.
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(kShownTextBytes) + 1);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("WWWW")));
    EXPECT_EQ(shown.back(), QChar(0x2026));
    // The run has no word boundary, so the box is set to break it at any character.
    EXPECT_EQ(question->wordWrapMode(), QTextOption::WrapAnywhere);

    // The whole window laid out and drawn, then an event still gets through.
    const QImage drawn = platform.WidgetOf(form1)->grab().toImage();
    // Grabbing lays out and paints the whole window with the long text loaded; a null image means
    // nothing was drawn.
    EXPECT_FALSE(drawn.isNull());
    bool answered = false;
    // A zero-delay timer is posted; the flag is set only if processEvents can still deliver it
    // after the drawing.
    QTimer::singleShot(0, [&answered] { answered = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(answered);

    // An answer whose long run is followed by words also wraps anywhere; a text within the
    // limit shows whole.
    for (const exam::form1::AnswerSlot& slot : exam::form1::kAnswerSlots) {
        auto* box = qobject_cast<QTextEdit*>(platform.WidgetOf(form1, &form1(slot.box)));
        ASSERT_NE(box, nullptr);
        // Only the box holding the long answer starts with "aaa"; empty boxes are skipped, and any
        // other text must keep ordinary word wrapping.
        if (box->toPlainText().startsWith(QStringLiteral("aaa"))) {
            EXPECT_EQ(box->toPlainText().size(), 300 + 21);
            EXPECT_EQ(box->wordWrapMode(), QTextOption::WrapAnywhere);
        } else if (!box->toPlainText().isEmpty()) {
            EXPECT_EQ(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        }
    }
    platform.Shutdown();
}

TEST(QtLongTextTest, labelWithAnUnbrokenRun_getsBreakOpportunities_andIsCutAtTheLimit) {
    QLabel label;
    label.setWordWrap(true);
    // Four times the limit in one unbroken run, so both the cut and the breaks apply.
    SetShownText(label, std::string(kShownTextBytes * 4, 'x'));
    const QString shown = label.text();
    EXPECT_EQ(shown.back(), QChar(0x2026));
    // The expected count of zero-width spaces, U+200B, is the integer quotient kShownTextBytes /
    // kUnbrokenRun, one per full run in the kept text.
    EXPECT_EQ(shown.count(QChar(0x200B)), static_cast<qsizetype>(kShownTextBytes / kUnbrokenRun));
    EXPECT_FALSE(HasUnbrokenRun(shown));

    // A short text with spaces passes unchanged: no ellipsis and no added breaks.
    SetShownText(label, "Question Number:");
    EXPECT_EQ(label.text(), "Question Number:");
}

}  // namespace
}  // namespace ardo::qtui
