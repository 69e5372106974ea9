/*
 * Checks the bundled sample data root against what a draw needs. SampleTests walks the primary
 * category list and each category's test list to yield every (category, test) pair. The first test
 * turns each test's length code into a point budget, splits it by level and compares it with the
 * points its linked questions offer. The second opens each distinct linked question once, checks
 * its texts, points, area and figures, then checks that every file in FigFiles is used. The third
 * checks that each enabled linked question sits at a drawable place in at least one test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/Catalogue.h"
#include "data/Cipher.h"
#include "data/DataRoot.h"
#include "data/Figure.h"
#include "data/Numbers.h"
#include "data/Paths.h"
#include "data/QuestionFiles.h"

// The bundled sample root, as built from sample/sample.bank: every test must be drawable
// with room to spare and every question it links must be complete.
namespace {

namespace fs = std::filesystem;
namespace paths = ardo::data::paths;
using ardo::data::DataRoot;

struct SampleTest {
    std::string category;
    std::string name;
};

// Primary-list entries with no readable test list of their own are skipped, so only categories
// that list tests contribute; tests keep the order of their lists.
std::vector<SampleTest> SampleTests(const DataRoot& root) {
    std::vector<SampleTest> tests;
    for (const std::string& category : ardo::data::ReadNameList(root, paths::PrimaryList(), 201)) {
        const auto list = root.Resolve(paths::CategoryTestList(category));
        if (!list || !fs::exists(*list))
            continue;  // the heading entry
        for (const std::string& test :
             ardo::data::ReadNameList(root, paths::CategoryTestList(category), 201))
            tests.push_back({category, test});
    }
    return tests;
}

// Maps a test's length code to the points it must reach; any code other than "1" to "5", an empty
// one included, gets 20, and "2" for example gives 45.
int Budget(const std::string& code) {
    if (code == "1")
        return 30;
    if (code == "2")
        return 45;
    if (code == "3")
        return 60;
    if (code == "4")
        return 15;
    if (code == "5")
        return 75;
    return 20;
}

TEST(SampleBank, everyLevelOfEveryTestHasPointsToSpare) {
    const DataRoot root(ARDO_SAMPLE_ROOT);
    const auto tests = SampleTests(root);
    std::set<std::string> categories;
    for (const SampleTest& t : tests)
        categories.insert(t.category);
    // At least four categories must hold tests, so a broken category list cannot pass by yielding
    // only a few tests.
    ASSERT_GE(categories.size(), 4u);

    std::set<std::pair<std::string, int>> disabled;
    for (const auto& d : ardo::data::ReadDisabledRecords(root, paths::DisabledList(), 1501))
        disabled.insert({d.questionSet, d.questionNo});

    for (const SampleTest& t : tests) {
        SCOPED_TRACE(t.category + " / " + t.name);
        const auto definition =
            ardo::data::ReadTestDefinition(root, paths::TestData(t.category, t.name));
        const double budget = Budget(definition.lengthCode);
        // Each level gets the floor of its share and Low takes the remainder: for code "2" and
        // 33/33/34, High and Medium get floor(14.85) = 14, Low gets floor(15.3) = 15, and the 2
        // left over raise Low to 17, for 45 in all.
        double high = std::floor(ardo::data::StrictNumber(definition.highPercent) * budget / 100);
        double medium =
            std::floor(ardo::data::StrictNumber(definition.mediumPercent) * budget / 100);
        double low = std::floor(ardo::data::StrictNumber(definition.lowPercent) * budget / 100);
        low += std::floor(budget - (high + medium + low));
        const std::array<std::pair<std::string, double>, 3> targets = {
            std::pair{"High", high}, std::pair{"Medium", medium}, std::pair{"Low", low}};

        const auto links =
            ardo::data::ReadQuestionLinks(root, paths::QuestionLink(t.category, t.name), 2001);
        ASSERT_LE(links.size(), 501u);
        for (const auto& [level, target] : targets) {
            // Linked points count every question; the drawable ones leave out disabled
            // questions, the last pool entry and (Low) the first.
            double linked = 0;
            std::vector<double> pool;
            for (const auto& link : links) {
                // Links number questions from 1 while level and points files number them from 0,
                // so question 1 reads Level0.txt.
                const std::string k = std::to_string(link.questionNo - 1);
                // The level word must match exactly, so a level written in another case counts for
                // no level.
                if (ardo::data::ReadFirstField(root, paths::LevelFile(link.questionSet, k)) !=
                    level)
                    continue;
                const double points = ardo::data::StrictNumber(
                    ardo::data::ReadFirstField(root, paths::PointsFile(link.questionSet, k)));
                linked += points;
                // A disabled question keeps its place with 0 points, so the first and last places
                // are those among all linked questions of the level.
                pool.push_back(disabled.count({link.questionSet, link.questionNo}) ? 0 : points);
            }
            double drawable = 0;
            // Written as i + 1 < size so an empty pool gives no pass instead of wrapping around;
            // one entry, or two at Low, leaves nothing drawable.
            for (size_t i = (level == "Low" ? 1 : 0); i + 1 < pool.size(); ++i)
                drawable += pool[i];
            // With target 17, linked points must reach 20 and drawable points 34.
            EXPECT_GE(linked, target + 3) << level;
            EXPECT_GE(drawable, 2 * target) << level;
        }
    }
}

TEST(SampleBank, everyLinkedQuestionIsCompleteAndItsFiguresDecode) {
    const DataRoot root(ARDO_SAMPLE_ROOT);
    std::set<std::pair<std::string, int>> seen;
    std::set<std::string> questionFigures, answerFigures;
    for (const SampleTest& t : SampleTests(root)) {
        for (const auto& link :
             ardo::data::ReadQuestionLinks(root, paths::QuestionLink(t.category, t.name), 2001)) {
            if (!seen.insert({link.questionSet, link.questionNo}).second)
                continue;
            SCOPED_TRACE(link.questionSet + " " + std::to_string(link.questionNo));
            const std::string k = std::to_string(link.questionNo - 1);
            const std::string n = std::to_string(link.questionNo);
            // Reads one text file of the question and runs it through CipherText, which gives back
            // the original text when applied a second time.
            auto text = [&](paths::TextFile file) {
                std::string s = ardo::data::ReadQuestionFile(root, link.questionSet, file, k);
                ardo::data::CipherText(s);
                return s;
            };
            EXPECT_FALSE(text(paths::TextFile::Question).empty());
            EXPECT_FALSE(text(paths::TextFile::AnswerA).empty());
            EXPECT_FALSE(text(paths::TextFile::AnswerB).empty());
            EXPECT_FALSE(text(paths::TextFile::AnswerC).empty());
            // An empty fourth answer makes a three-choice question, so its correct letter must be
            // a, b or c.
            const std::string letters = text(paths::TextFile::AnswerD).empty() ? "abc" : "abcd";
            const std::string correct = text(paths::TextFile::Correct);
            // The size check is needed because find also matches "" and "ab"; only a single
            // offered letter passes.
            EXPECT_TRUE(correct.size() == 1 && letters.find(correct) != std::string::npos)
                << correct;
            const double points = ardo::data::StrictNumber(
                ardo::data::ReadFirstField(root, paths::PointsFile(link.questionSet, k)));
            EXPECT_TRUE(points >= 1 && points <= 5) << points;
            // Reference files are numbered from 1 (n), unlike the level and points files (k).
            EXPECT_FALSE(
                ardo::data::ReadFirstField(root, paths::RefFile(link.questionSet, n, paths::kArea))
                    .empty());

            // The later comparison with paths::kFigArray compares pointers, which works because
            // list only takes these two constants.
            for (const char* list : {paths::kFigArray, paths::kAnsFigArray}) {
                std::array<std::string, ardo::data::kFigureSlots> slots;
                // ReadFigureList reports false for a missing or short list, so every question must
                // give both lists in full.
                EXPECT_TRUE(ardo::data::ReadFigureList(
                    root, paths::RefFile(link.questionSet, n, list), slots));
                for (const std::string& name : slots) {
                    if (name.empty())
                        continue;
                    (list == paths::kFigArray ? questionFigures : answerFigures).insert(name);
                    const auto picture =
                        ardo::data::LoadFigure(root, paths::FigureFileBackslash(name));
                    EXPECT_GT(picture.widthPx, 0) << name;
                }
            }
        }
    }
    EXPECT_GE(seen.size(), 200u);
    EXPECT_GE(questionFigures.size() + answerFigures.size(), 12u);
    EXPECT_FALSE(answerFigures.empty());

    // Every picture in FigFiles is one that some question shows.
    for (const auto& entry : fs::directory_iterator(fs::path(ARDO_SAMPLE_ROOT) / "FigFiles")) {
        // Files are matched by their stem, so a list entry "vor 1" accounts for "vor 1.jpg".
        const std::string name = entry.path().stem().string();
        EXPECT_TRUE(questionFigures.count(name) || answerFigures.count(name)) << name;
    }
}

// The draw never takes the first Low question of a test nor the last question of each level,
// so a question at such a place in every test that links it would never be asked.
TEST(SampleBank, everyEnabledQuestionCanBeDrawnBySomeTest) {
    const DataRoot root(ARDO_SAMPLE_ROOT);
    std::set<std::pair<std::string, int>> disabled;
    for (const auto& d : ardo::data::ReadDisabledRecords(root, paths::DisabledList(), 1501))
        disabled.insert({d.questionSet, d.questionNo});

    std::set<std::pair<std::string, int>> linked, drawable;
    for (const SampleTest& t : SampleTests(root)) {
        // Pools are keyed by the level word as read and skip disabled questions, so here the first
        // and last places are counted among enabled questions only.
        std::map<std::string, std::vector<std::pair<std::string, int>>> pools;
        for (const auto& link :
             ardo::data::ReadQuestionLinks(root, paths::QuestionLink(t.category, t.name), 2001)) {
            const std::pair<std::string, int> q{link.questionSet, link.questionNo};
            linked.insert(q);
            if (disabled.count(q))
                continue;
            pools[ardo::data::ReadFirstField(
                      root,
                      paths::LevelFile(link.questionSet, std::to_string(link.questionNo - 1)))]
                .push_back(q);
        }
        for (const auto& [level, pool] : pools)
            for (size_t i = (level == "Low" ? 1 : 0); i + 1 < pool.size(); ++i)
                drawable.insert(pool[i]);
    }
    // A question passes if any test can draw it; disabled ones are not checked.
    for (const auto& q : linked) {
        if (!disabled.count(q)) {
            EXPECT_TRUE(drawable.count(q)) << q.first << " " << q.second;
        }
    }
}

}  // namespace
