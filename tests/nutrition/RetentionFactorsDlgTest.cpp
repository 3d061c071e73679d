// The retention factors window: its group and profile lists, the row
// position it shares with the food-items grid, and the window itself.

#include "FoodDatabaseFixture.h"

#include "core/GlobalX.h"
#include "nutrition/RetentionFactorProfiles.h"
#include "nutrition/RetentionFactorsDlg.h"
#include "support/TempSettings.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace NutritionTest;

namespace {

// Test data, invented for these tests: food and process parts in mixed case,
// one food part ("Pastry") split into two runs by the description order, and
// one ("Vegetables") spelt in two cases.
const QString kProfileRows = QStringLiteral(
    "INSERT INTO RetentionFactorProfiles VALUES (101, 'BEEF, BRAISED', 'BEEF', 'BRAISED');"
    "INSERT INTO RetentionFactorProfiles VALUES (102, 'BEEF, ROASTED', 'BEEF', 'ROASTED');"
    "INSERT INTO RetentionFactorProfiles VALUES (301, 'Cereal, baked', 'Cereal', 'baked');"
    "INSERT INTO RetentionFactorProfiles VALUES (401, 'Meat pie, baked', 'Pastry', 'baked');"
    "INSERT INTO RetentionFactorProfiles VALUES (501, 'Meat, stewed', 'Meat', 'stewed');"
    "INSERT INTO RetentionFactorProfiles VALUES (402, 'Pastry, fried', 'Pastry', 'fried');"
    "INSERT INTO RetentionFactorProfiles VALUES (201, 'Vegetables, boiled', 'Vegetables', 'boiled');"
    "INSERT INTO RetentionFactorProfiles VALUES (202, 'Vegetables, steamed', 'vegetables', 'STEAMED');"
    "INSERT INTO RetentionFactors VALUES (201, 401, 55);");

std::shared_ptr<RetentionFactorProfiles> LoadProfiles(const QString& rows)
{
    const QString path = CopyOfDefinitions();
    RawExec(path, rows);
    DefinitionsScope scope(path);
    auto profiles = std::make_shared<RetentionFactorProfiles>();
    profiles->Init();
    return profiles;
}

// The desktop's visual styles on, as the program finds them at start-up:
// the title and the note at the bottom take their instruction fonts.
class StylesOn
{
public:
    StylesOn() : m_was(GlobalX::IsThemeActive()) { GlobalX::SetThemeActive(true); }
    ~StylesOn() { GlobalX::SetThemeActive(m_was); }
    StylesOn(const StylesOn&) = delete;
    StylesOn& operator=(const StylesOn&) = delete;

private:
    bool m_was;
};

QStringList Texts(const RFListModel& list)
{
    QStringList texts;
    for (int i = 0; i < list.Count(); ++i)
        texts << list.List(i);
    return texts;
}

QList<int32_t> ItemIds(const RFListModel& list)
{
    QList<int32_t> ids;
    for (int i = 0; i < list.Count(); ++i)
        ids << list.ItemData(i);
    return ids;
}

class RetentionFactorsDlgTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_profiles = LoadProfiles(kProfileRows); }
    static void TearDownTestSuite() { s_profiles.reset(); }
    void SetUp() override { TestSupport::ResetRuntime(); }

    static std::shared_ptr<RetentionFactorProfiles> s_profiles;
    TestSupport::TempSettings settings;
};

std::shared_ptr<RetentionFactorProfiles> RetentionFactorsDlgTest::s_profiles;

TEST_F(RetentionFactorsDlgTest, GroupsAreTheFoodPartsOfEachRunInDescriptionOrder)
{
    RetentionFactorsChooser chooser(s_profiles);
    EXPECT_EQ(Texts(chooser.Groups()), (QStringList{"Beef", "Cereal", "Pastry", "Meat", "Pastry", "Vegetables"}));
    EXPECT_EQ(chooser.Groups().ListIndex(), -1);
    EXPECT_EQ(chooser.Process().Count(), 0);

    // No profiles, or no food data server: nothing to choose from.
    RetentionFactorsChooser empty(std::make_shared<RetentionFactorProfiles>());
    RetentionFactorsChooser noServer(nullptr);
    EXPECT_EQ(empty.Groups().Count(), 0);
    EXPECT_EQ(noServer.Groups().Count(), 0);
    EXPECT_EQ(noServer.Process().Count(), 0);
}

TEST_F(RetentionFactorsDlgTest, ClickingAGroupListsItsProfilesEndingInNoRetentionFactor)
{
    struct Case {
        int group;
        QStringList texts;
        QList<int32_t> ids;
    } cases[] = {
        {0, {"Braised", "Roasted", "No Retention Factor"}, {101, 102, -1}},
        {2, {"Baked", "Fried", "No Retention Factor"}, {401, 402, -1}},  // both runs of the food part
        {5, {"Boiled", "Steamed", "No Retention Factor"}, {201, 202, -1}},  // food parts in two cases
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        RetentionFactorsChooser chooser(s_profiles);
        QSignalSpy changed(&chooser, &RetentionFactorsChooser::RetentionFactorChanged);
        chooser.Groups().SetListIndex(c.group);
        EXPECT_EQ(Texts(chooser.Process()), c.texts);
        EXPECT_EQ(ItemIds(chooser.Process()), c.ids);
        EXPECT_EQ(chooser.Process().ListIndex(), -1);
        EXPECT_EQ(chooser.RetentionFactorID(), -1);
        EXPECT_EQ(changed.count(), 0);
    }
}

TEST_F(RetentionFactorsDlgTest, ChoosingAProfileRaisesRetentionFactorChangedWithItsId)
{
    RetentionFactorsChooser chooser(s_profiles);
    QList<int32_t> seen;
    QObject::connect(&chooser, &RetentionFactorsChooser::RetentionFactorChanged,
                     [&] { seen << chooser.RetentionFactorID(); });
    chooser.Groups().SetListIndex(0);
    chooser.Process().SetListIndex(1);  // Roasted
    chooser.Process().SetListIndex(2);  // No Retention Factor
    chooser.Process().SetListIndex(2);  // the same entry again: no change
    EXPECT_EQ(seen, (QList<int32_t>{102, -1}));
}

TEST_F(RetentionFactorsDlgTest, SettingTheIdShowsTheProfilesGroupWithoutRaisingAChange)
{
    struct Case {
        int32_t id;
        int group;
        int entry;
        QString groupText;
    } cases[] = {
        {101, 0, 0, "Beef"},
        {202, 5, 1, "Vegetables"},
        {402, 2, 1, "Pastry"},  // the first run of the food part
        {501, 3, 0, "Meat"},
    };
    RetentionFactorsChooser chooser(s_profiles);
    QSignalSpy changed(&chooser, &RetentionFactorsChooser::RetentionFactorChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        chooser.SetRetentionFactorID(c.id);
        EXPECT_EQ(chooser.Groups().ListIndex(), c.group);
        EXPECT_EQ(chooser.Groups().Text(), c.groupText);
        EXPECT_EQ(chooser.Process().ListIndex(), c.entry);
        EXPECT_EQ(chooser.RetentionFactorID(), c.id);
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(RetentionFactorsDlgTest, MinusOneOrAnUnknownIdShowsNoGroup)
{
    struct Case {
        const char* name;
        int32_t before;  // 0: a freshly opened window
        int32_t id;
        QStringList process;
    } cases[] = {
        {"opened on a row without a factor", 0, -1, {}},
        {"moved to a row without a factor", 202, -1, {"No Retention Factor"}},
        {"an id that names no profile", 202, 999, {"No Retention Factor"}},
        {"opened on an id that names no profile", 0, 999, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RetentionFactorsChooser chooser(s_profiles);
        if (c.before)
            chooser.SetRetentionFactorID(c.before);
        QSignalSpy changed(&chooser, &RetentionFactorsChooser::RetentionFactorChanged);
        chooser.SetRetentionFactorID(c.id);
        EXPECT_EQ(chooser.Groups().ListIndex(), -1);
        EXPECT_EQ(chooser.Groups().Text(), QString());
        EXPECT_EQ(Texts(chooser.Process()), c.process);
        EXPECT_EQ(chooser.Process().ListIndex(), -1);
        EXPECT_EQ(chooser.RetentionFactorID(), -1);
        EXPECT_EQ(changed.count(), 0);
    }
}

TEST_F(RetentionFactorsDlgTest, ProcessListSelectsByIdQuietlyButReportsAClearedChoice)
{
    RetentionFactorsChooser chooser(s_profiles);
    QSignalSpy changed(&chooser, &RetentionFactorsChooser::RetentionFactorChanged);
    chooser.Groups().SetText(QStringLiteral("BEEF"));
    EXPECT_EQ(chooser.Groups().ListIndex(), 0);
    chooser.Process().SetRetentionFactorID(102);
    EXPECT_EQ(chooser.RetentionFactorID(), 102);
    chooser.Process().SetRetentionFactorID(-1);  // "No Retention Factor" is an entry too
    EXPECT_EQ(chooser.Process().ListIndex(), 2);
    EXPECT_EQ(changed.count(), 0);
    chooser.Process().SetRetentionFactorID(201);  // not in this group
    EXPECT_EQ(chooser.Process().ListIndex(), -1);
    EXPECT_EQ(changed.count(), 1);
    chooser.Process().SetRetentionFactorID(201);  // nothing chosen to clear
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(RetentionFactorsDlgTest, AnEmptyTitleDisablesBothLists)
{
    RetentionFactorsDlg dlg(s_profiles);
    const struct {
        QString title;
        bool enabled;
    } cases[] = {{"", false}, {"Beef stew", true}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        dlg.SetTitle(c.title);
        EXPECT_EQ(dlg.Title(), c.title);
        EXPECT_EQ(dlg.findChild<RFGroups*>(QStringLiteral("RFGroups"))->Enabled(), c.enabled);
        EXPECT_EQ(dlg.findChild<RFProcess*>(QStringLiteral("ProcessLB"))->Enabled(), c.enabled);
        EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("TitleBox"))->text(), c.title);
    }
}

// The row position as the grid sets it, and Next.
struct PositionCase {
    const char* name;
    int16_t max;
    int16_t value;
    int16_t thenValue;  // a second value the grid sets; 0: none
    int16_t expectedValue;
    bool positionEnabled;
    bool nextEnabled;
};

TEST_F(RetentionFactorsDlgTest, TheRowPositionFollowsTheGrid)
{
    const PositionCase cases[] = {
        {"a middle row", 5, 3, 0, 3, true, true},
        {"the last row", 5, 5, 0, 5, true, false},
        {"a single row", 1, 1, 0, 1, false, false},
        {"above the last row: disabled, value kept", 5, 3, 7, 3, false, false},
        {"below the first row: ignored", 5, 3, -2, 3, true, true},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        RetentionFactorsChooser chooser(s_profiles);
        QSignalSpy scrolled(&chooser, &RetentionFactorsChooser::Scroll);
        chooser.SetScrollBarMax(c.max);
        chooser.SetScrollbarValue(c.value);
        if (c.thenValue)
            chooser.SetScrollbarValue(c.thenValue);
        EXPECT_EQ(chooser.ScrollBarMin(), 1);
        EXPECT_EQ(chooser.ScrollBarMax(), c.max);
        EXPECT_EQ(chooser.ScrollbarValue(), c.expectedValue);
        EXPECT_EQ(chooser.ScrollBarEnabled(), c.positionEnabled);
        EXPECT_EQ(chooser.NextEnabled(), c.nextEnabled);
        EXPECT_EQ(scrolled.count(), 0);  // the grid's own settings raise no Scroll
    }
}

TEST_F(RetentionFactorsDlgTest, NextMovesOneRowAndIgnoresTheGridsAnsweringPosition)
{
    RetentionFactorsChooser chooser(s_profiles);
    chooser.SetScrollBarMax(3);
    chooser.SetScrollbarValue(2);
    int scrolls = 0;
    // The grid answers Scroll as it does on any change of current row.
    QObject::connect(&chooser, &RetentionFactorsChooser::Scroll, [&] {
        ++scrolls;
        EXPECT_EQ(chooser.ScrollbarValue(), 3);
        chooser.SetScrollBarMax(9);
        chooser.SetScrollbarValue(1);
        chooser.SetTitle(QStringLiteral("Row three"));
        chooser.SetRetentionFactorID(301);
    });
    chooser.NextCmd_Click();
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(chooser.ScrollbarValue(), 3);
    EXPECT_EQ(chooser.ScrollBarMax(), 3);
    EXPECT_EQ(chooser.Title(), QStringLiteral("Row three"));
    EXPECT_EQ(chooser.RetentionFactorID(), 301);
    EXPECT_FALSE(chooser.NextEnabled());

    chooser.NextCmd_Click();  // at the last row
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(chooser.ScrollbarValue(), 3);
}

TEST_F(RetentionFactorsDlgTest, TheWindowShowsTheChoiceAndReportsTheUsersClick)
{
    StylesOn styles;
    RetentionFactorsDlg dlg(s_profiles);
    dlg.SetTitle(QStringLiteral("Steamed carrots"));
    dlg.SetScrollBarMax(4);
    dlg.SetScrollbarValue(2);
    dlg.SetRetentionFactorID(202);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));

    auto* groups = dlg.findChild<RFGroups*>(QStringLiteral("RFGroups"))->ListBox();
    auto* process = dlg.findChild<RFProcess*>(QStringLiteral("ProcessLB"))->ListBox();
    EXPECT_EQ(groups->selectionModel()->selectedRows().value(0).row(), 5);
    EXPECT_EQ(process->selectionModel()->selectedRows().value(0).row(), 1);
    TestSupport::SaveScreenshot(&dlg, QStringLiteral("RetentionFactorsDlg"));

    QSignalSpy changed(&dlg, &RetentionFactorsDlg::RetentionFactorChanged);
    const QRect first = process->visualRect(process->model()->index(0, 0));
    QTest::mouseClick(process->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(dlg.RetentionFactorID(), 201);

    // A click on another group lists its profiles with none chosen.
    const QRect beef = groups->visualRect(groups->model()->index(0, 0));
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, Qt::NoModifier, beef.center());
    EXPECT_EQ(process->model()->rowCount(), 3);
    EXPECT_TRUE(process->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(changed.count(), 1);

    // Enter presses Next, the default button.
    QSignalSpy scrolled(&dlg, &RetentionFactorsDlg::Scroll);
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_EQ(scrolled.count(), 1);
    EXPECT_EQ(dlg.ScrollbarValue(), 3);
}

TEST_F(RetentionFactorsDlgTest, TheLayoutFollowsTheWindowsSizeAndNoTextIsClipped)
{
    StylesOn styles;
    RetentionFactorsDlg dlg(s_profiles);
    dlg.SetTitle(QStringLiteral("A rather long food name that needs more than one line of the title"));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QSize sizes[] = {QSize(426, 383), QSize(640, 520), QSize(330, 300)};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        dlg.resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.size() == size; }, 2000));
        const auto rect = [&](const char* name) { return dlg.findChild<QWidget*>(QLatin1String(name))->geometry(); };
        const int m = rect("RFGroups").left();
        const int titleTop = rect("TitleBox").top();
        EXPECT_EQ(rect("NextCmd").right() + 1, dlg.width() - m);
        EXPECT_EQ(rect("ProcessLB").right() + 1, dlg.width() - m);
        EXPECT_EQ(rect("BLabel").bottom() + 1, dlg.height() - titleTop);
        EXPECT_EQ(rect("RFGroups").top(), rect("ProcessLB").top());
        EXPECT_EQ(rect("RFGroups").height(), rect("ProcessLB").height());
        EXPECT_EQ(rect("RFGroups").top(), rect("PLabel").bottom() + 1);
        EXPECT_EQ(rect("GLabel").top(), rect("TitleBox").bottom() + 1 + titleTop);
        EXPECT_LE(rect("ProcessLB").bottom(), rect("BLabel").top());
        EXPECT_LE(rect("TitleBox").right(), rect("NextCmd").left());
        for (QLabel* label : dlg.findChildren<QLabel*>()) {
            SCOPED_TRACE(label->objectName().toStdString());
            if (label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            } else {
                EXPECT_GE(label->width(), label->sizeHint().width());
            }
        }
        auto* next = dlg.findChild<QPushButton*>(QStringLiteral("NextCmd"));
        EXPECT_GE(next->width(), next->sizeHint().width());
    }
    TestSupport::SaveScreenshot(&dlg, QStringLiteral("RetentionFactorsDlgNarrow"));
}

TEST_F(RetentionFactorsDlgTest, UnloadingSavesThePlacementAndRaisesUnloaded)
{
    {
        RetentionFactorsDlg first(s_profiles);
        first.resize(520, 450);
        first.show();
        QSignalSpy unloaded(&first, &RetentionFactorsDlg::Unloaded);
        first.close();
        EXPECT_EQ(unloaded.count(), 1);
        EXPECT_FALSE(first.isVisible());
    }
    RetentionFactorsDlg second(s_profiles);
    EXPECT_EQ(second.size(), QSize(520, 450));
}

TEST_F(RetentionFactorsDlgTest, DisableUIDisablesEveryControl)
{
    RetentionFactorsDlg dlg(s_profiles);
    dlg.SetTitle(QStringLiteral("Boiled rice"));
    dlg.DisableUI();
    EXPECT_FALSE(dlg.isEnabled());
    for (QWidget* control : dlg.findChildren<QWidget*>())
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}

}  // namespace
