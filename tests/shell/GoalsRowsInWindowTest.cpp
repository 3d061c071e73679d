// The Goals pane as the window shows it once a food record is opened: every
// nutrient the analysis pane's reference views compare (EAR, AI, RDI, UL)
// has a row, so a goal can be set for it, whatever its entry in the
// database says. The sample's "Day of eating" (a woman of 35) compares,
// among others, carbohydrate, niacin, vitamin B6 and alpha-tocopherol,
// which the sample does not mark as goals; a food record of a database just
// made from the Labelling template, its person described on the General
// tab, compares carbohydrate, which the template does not mark either.

#include "NewDatabaseFixture.h"

#include "panes/GoalsGrid.h"
#include "panes/PersonInfo.h"
#include "support/SqliteCli.h"

#include <QComboBox>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The analysis pane's views of the reference values.
constexpr int32_t kEARView = 3;
constexpr int32_t kRDIView = 4;

struct Compared {
    int32_t id;
    const char* name;  // as the analysis pane names it
};
const Compared kCompared[] = {
    {68, "Carbohydrate"}, {16, "Niacin"}, {189, "Vitamin B6 (by analysis)"}, {63, "Alpha-tocopherol"}};

class GoalsRowsInWindowTest : public NewDatabaseFixture {
protected:
    // The Goals tab clicked, as a user looks at the pane.
    void ShowGoals()
    {
        QTabBar* tabs = Doc().ui().TabStrip->Tabs();
        int goals = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Goals"))
                goals = i;
        ASSERT_NE(goals, -1);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(goals).center());
        QApplication::processEvents();
        ASSERT_TRUE(Doc().ui().Goals->isVisible());
    }
    // The captions of the Goals grid's rows, as it draws them.
    QStringList GoalRows() const
    {
        GridModel& grid = Doc().ui().Goals->ui().NutrientsList->Grid();
        QStringList rows;
        for (int32_t row = 1; row < grid.Rows(); ++row)
            rows << grid.TextMatrix(row, 1);
        return rows;
    }
    KalorvaneCC1& Doc() const { return *window->DocWindow(); }
    // The person as the user describes her on the General tab: the sex
    // picked from its list, the age typed.
    void DescribePerson(const QString& sex, const QString& age)
    {
        QTabBar* tabs = Doc().ui().TabStrip->Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("General"))
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
        QApplication::processEvents();
        PersonInfo& person = *Doc().ui().Person;
        ASSERT_TRUE(person.isVisible());
        QComboBox* sexList = person.findChild<QComboBox*>(QStringLiteral("Sex"));
        QLineEdit* ageBox = person.findChild<QLineEdit*>(QStringLiteral("Age"));
        ASSERT_NE(sexList, nullptr);
        ASSERT_NE(ageBox, nullptr);
        const int item = sexList->findText(sex);
        ASSERT_GE(item, 0);
        sexList->setCurrentIndex(item);
        QTest::mouseClick(ageBox, Qt::LeftButton);
        QTest::keyClicks(ageBox, age);
        QTest::keyClick(ageBox, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&person] { return person.IsPersonDescribed(); }, kEntryPatience));
    }
    // The nutrients the analysis pane's reference views compare (EAR, AI,
    // RDI, UL), by the captions it shows under their headings.
    QStringList ComparedInAnalysis()
    {
        Summaries2& analysis = *Doc().ui().Summaries;
        static const QRegularExpression kHeading(QStringLiteral("^([A-Z]+) - "));
        QStringList names;
        for (const int view : {kEARView, kRDIView}) {
            analysis.SetView(view);
            // The rows shown before may stand until the pane's refill: the
            // view is read once the pane has no refill left to make.
            EXPECT_TRUE(QTest::qWaitFor(
                [&analysis] {
                    return analysis.Rows() > 1 && !analysis.IsRefreshPending() && !analysis.IsFillIncomplete();
                },
                kEntryPatience))
                << view;
            bool compared = false;
            for (int32_t row = 0; row < analysis.Rows(); ++row) {
                const QString caption = analysis.CellText(row, Summaries2::kCaptionCol);
                const QRegularExpressionMatch heading = kHeading.match(caption);
                if (heading.hasMatch())
                    compared = QStringList{QStringLiteral("EAR"), QStringLiteral("AI"), QStringLiteral("RDI"),
                                           QStringLiteral("UL")}
                                   .contains(heading.captured(1));
                else if (compared && !names.contains(caption))
                    names << caption;
            }
        }
        return names;
    }
    // Every nutrient the reference views compare has its row ("name (unit)").
    void ExpectComparedRows(const QStringList& mustCompare)
    {
        const QStringList compared = ComparedInAnalysis();
        for (const QString& name : mustCompare)
            EXPECT_TRUE(compared.contains(name)) << "the reference views compare " << name.toStdString() << ": "
                                                 << compared.join(QStringLiteral("; ")).toStdString();
        ASSERT_NO_FATAL_FAILURE(ShowGoals());
        QStringList rows;
        const auto allShown = [&] {
            rows = GoalRows();
            return std::all_of(compared.begin(), compared.end(), [&rows](const QString& name) {
                return std::any_of(rows.begin(), rows.end(),
                                   [&name](const QString& row) { return row.startsWith(name + QStringLiteral(" (")); });
            });
        };
        EXPECT_TRUE(QTest::qWaitFor(allShown, kEntryPatience))
            << "compared: " << compared.join(QStringLiteral("; ")).toStdString()
            << "\ngoal rows: " << rows.join(QStringLiteral("; ")).toStdString();
    }
};

TEST_F(GoalsRowsInWindowTest, TheSamplesFoodRecordOffersAGoalForEveryComparedNutrient)
{
    const int32_t day = window->DB()->docid(QStringLiteral("Day of eating"));
    ASSERT_GT(day, 0);
    for (const Compared& c : kCompared)
        ASSERT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT CanSetAsGoal FROM Nutrients WHERE id=%1").arg(c.id))
                      .trimmed(),
                  QStringLiteral("0"))
            << c.name << ": the sample's entry marks it as no goal";
    Open(day);
    QStringList names;
    for (const Compared& c : kCompared)
        names << QString::fromLatin1(c.name);
    ExpectComparedRows(names);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(GoalsRowsInWindowTest, AFoodRecordOfANewLabellingDatabaseOffersAGoalForEveryComparedNutrient)
{
    ASSERT_NO_FATAL_FAILURE(NewDatabase(QStringLiteral("Labelling"), QStringLiteral("Goals.kvb")));
    messages.Clear();
    ASSERT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT CanSetAsGoal FROM Nutrients WHERE id=68")).trimmed(),
              QStringLiteral("0"))
        << "the template's carbohydrate is no goal";
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Food Record"), QStringLiteral("Goals")));
    ASSERT_NO_FATAL_FAILURE(DescribePerson(QStringLiteral("Female"), QStringLiteral("35")));
    ExpectComparedRows({QStringLiteral("Carbohydrate")});
    EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
}

}  // namespace
