// The measure picker: the measures it lists for a food and a typed filter,
// its deferred rebuild, the chosen measure read and set through a quantity
// text, and in interview mode the question and the size guides.

#include "grid/editing/MeasuresListBox.h"

#include "platform/Twips.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// A picker whose foods' measures are given by the test instead of a database.
class Picker : public MeasuresListBox
{
public:
    // The measures of every food, or none to ask as a picker without a database does.
    std::optional<QStringList> measures;
    // Measures of single foods, by key, before the common ones.
    QMap<QString, QStringList> foods;

protected:
    // Answers in place of the database lookup, so a test decides what the picker finds for its
    // current food.
    bool MeasureNames(QStringList& names) override
    {
        // Unset and empty differ here: an unset measures goes to the base class, while an empty
        // list is still an answer and returns true with nothing but the blank entry.
        if (!measures)
            return MeasuresListBox::MeasureNames(names);
        // The blank entry comes first and is not among the rows the tests expect. A key missing
        // from foods adds nothing, as QMap::value then gives an empty list. With key 2 holding
        // potato and cup common to all, the names are blank, potato, cup.
        names = QStringList{QString()} + foods.value(foodid()) + *measures;
        return true;
    }
};

// Reads the texts from the list widget itself, top to bottom, so a comparison covers the order of
// the rows as well as their content.
QStringList Rows(const MeasuresListBox& picker)
{
    QStringList rows;
    for (int i = 0; i < picker.ListCount(); ++i)
        rows.append(picker.Measures()->item(i)->text());
    return rows;
}

// Runs the pending rebuild as the timer's firing does.
void Fire(MeasuresListBox& picker)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run and may fail as well.
    ASSERT_TRUE(picker.RefreshTimer()->isActive());
    // A single-shot QTimer stops before it emits timeout. Stopping it here keeps that order and
    // prevents a second rebuild when the real interval runs out.
    picker.RefreshTimer()->stop();
    // timeout is a private signal and cannot be emitted from here, so it is invoked by name. The
    // picker lives in this thread, so the connected rebuild has run by the time the call returns.
    QMetaObject::invokeMethod(picker.RefreshTimer(), "timeout");
}

// The entries are chosen for their edge cases: _crust is hidden by its underscore, teacup holds
// cup inside a word, large Cup differs in case, and [2] pack holds characters a pattern could read
// as a list. Changing one shifts the expected rows and indexes in several tests.
const QStringList kSliceFood = {QStringLiteral("slice"), QStringLiteral("large slice"), QStringLiteral("whole"),
                                QStringLiteral("_crust"), QStringLiteral("cup"), QStringLiteral("1 cup, chopped"),
                                QStringLiteral("large Cup"), QStringLiteral("teacup"), QStringLiteral("[2] pack")};

class MeasuresListBoxTest : public ::testing::Test
{
protected:
    // Runs before each test body. The pickers are built inside the bodies, so none exists before
    // the reset.
    void SetUp() override { TestSupport::ResetRuntime(); }
};

TEST_F(MeasuresListBoxTest, ListsTheFoodsMeasuresThatTheFilterBegins)
{
    // current: the row the list makes current, the measure Enter takes: the
    // one the filter names, the only one it begins, none when it begins
    // several or none; the first row while nothing is typed.
    const struct {
        // In the c*p case the star stands for the u of cup, which finds a word in cup, 1 cup,
        // chopped and large Cup, but not in teacup, where the match would start inside the word.
        // Only cup begins with it as a whole name, so row 0 is current.
        const char* name;
        bool database;
        bool percentOnly;
        const char* filter;
        QStringList rows;
        int current;
    } cases[] = {
        {"no database control", false, false, "sl", {QStringLiteral("g")}, -1},
        {"percent only", true, true, "sl", {QStringLiteral("%")}, -1},
        {"no filter: hidden measures never show", true, false, "",
         {QStringLiteral("slice"), QStringLiteral("large slice"), QStringLiteral("whole"), QStringLiteral("cup"),
          QStringLiteral("1 cup, chopped"), QStringLiteral("large Cup"), QStringLiteral("teacup"),
          QStringLiteral("[2] pack")},
         0},
        {"a word begins with the filter; the one name that begins with it is highlighted", true, false, "sl",
         {QStringLiteral("slice"), QStringLiteral("large slice")}, 0},
        {"any case, not inside a word", true, false, "cup",
         {QStringLiteral("cup"), QStringLiteral("1 cup, chopped"), QStringLiteral("large Cup")}, 0},
        {"a plural names its singular", true, false, "cups",
         {QStringLiteral("cup"), QStringLiteral("1 cup, chopped"), QStringLiteral("large Cup")}, 0},
        {"the only measure a word begins", true, false, "who", {QStringLiteral("whole")}, 0},
        {"wildcards act as wildcards; the one measure they begin is highlighted", true, false, "c*p",
         {QStringLiteral("cup"), QStringLiteral("1 cup, chopped"), QStringLiteral("large Cup")}, 0},
        {"brackets are no character list", true, false, "[2]", {}, -1},
        {"an unclosed bracket", true, false, "[2", {}, -1},
        {"a hidden name typed", true, false, "_cr", {}, -1},
    };
    for (const auto& c : cases) {
        Picker picker;
        // Without a database, measures stays unset and the base class answers. Its single g is
        // listed although the filter is sl, and it is not made current because sl does not name
        // it.
        if (c.database)
            picker.measures = kSliceFood;
        picker.SetIsShowPercentOnly(c.percentOnly);
        // A filter equal to the present one apart from case starts no rebuild. Going through x
        // first makes even the empty filter a change, so Fire finds the timer running.
        picker.SetFilter(QStringLiteral("x"));
        picker.SetFilter(QString::fromLatin1(c.filter));
        Fire(picker);
        EXPECT_EQ(Rows(picker), c.rows) << c.name;
        // With no row left the list widget is hidden instead of standing empty, as for the filter
        // [2].
        EXPECT_EQ(picker.Measures()->isHidden(), c.rows.isEmpty()) << c.name;
        EXPECT_EQ(picker.ListIndex(), c.current) << c.name;
    }
}

TEST_F(MeasuresListBoxTest, TheHostsUnitsFollowAndABareAmountHighlightsItsMeasure)
{
    Picker picker;
    picker.measures = QStringList{QStringLiteral("cup, ground"), QStringLiteral("almond")};
    // almond is both a measure of the food and a unit of the host, and must be listed once, at the
    // food's place. The other host units follow after the food's own measures.
    picker.SetExtraMeasures({QStringLiteral("g"), QStringLiteral("kg"), QStringLiteral("almond")});
    // With an empty filter the bare measure decides the current row. Here that is g in row 2, not
    // cup, ground in row 0.
    picker.SetBareMeasure(QStringLiteral("g"));
    // For gr the list keeps cup, ground, because its second word begins with gr, and g, because gr
    // is a beginning of gram. With gram the cup drops out, since ground does not begin with gram.
    const struct {
        const char* filter;
        QStringList rows;
        const char* text;
    } cases[] = {
        {"", {QStringLiteral("cup, ground"), QStringLiteral("almond"), QStringLiteral("g"), QStringLiteral("kg")}, "g"},
        {"g", {QStringLiteral("cup, ground"), QStringLiteral("g")}, "g"},
        {"gram", {QStringLiteral("g")}, "g"},
        // "ground" describes the cup: listed, but grams are what "gr" names.
        {"gr", {QStringLiteral("cup, ground"), QStringLiteral("g")}, "g"},
        {"kilos", {QStringLiteral("kg")}, "kg"},
        {"almonds", {QStringLiteral("almond")}, "almond"},
    };
    for (const auto& c : cases) {
        // One picker serves all the cases. The x is replaced before Fire runs, so no list is ever
        // built for it; it only makes the next filter count as a change.
        picker.SetFilter(QStringLiteral("x"));
        picker.SetFilter(QString::fromLatin1(c.filter));
        Fire(picker);
        EXPECT_EQ(Rows(picker), c.rows) << c.filter;
        EXPECT_EQ(picker.Text(), QString::fromLatin1(c.text)) << c.filter;
    }
}

TEST_F(MeasuresListBoxTest, TextWidthIsTheWidestMeasurePlus400Twips)
{
    Picker picker;
    picker.measures = kSliceFood;
    picker.SetFilter(QStringLiteral("sl"));
    Fire(picker);
    // The width depends on the fonts of the machine, so the expected value is measured with the
    // list's own font instead of being written as a number.
    const QFontMetrics metrics(picker.Measures()->font());
    // Only listed rows count: under sl the widest is large slice, although 1 cup, chopped is among
    // the food's measures too. The width is rounded to whole twips before the 400 are added.
    EXPECT_EQ(picker.TextWidth(),
              std::lround(Twips::FromPixels(metrics.horizontalAdvance(QStringLiteral("large slice")))) + 400);

    picker.SetFilter(QStringLiteral("bowl"));
    Fire(picker);
    EXPECT_EQ(picker.ListCount(), 0);
    // With no rows the widest text counts as 0, and the 400 twips alone remain.
    EXPECT_EQ(picker.TextWidth(), 400);
}

TEST_F(MeasuresListBoxTest, ChangesRebuildTheList200MsAfterTheLast)
{
    Picker picker;
    picker.measures = kSliceFood;
    picker.SetFilter(QStringLiteral("CUP"));
    Fire(picker);
    ASSERT_EQ(picker.ListCount(), 3);

    // Blanks around the filter are dropped and case is ignored, so this equals CUP. The timer
    // stays off, the list stays visible and Filter keeps the spelling it was first given.
    picker.SetFilter(QStringLiteral("  cup "));
    EXPECT_FALSE(picker.RefreshTimer()->isActive()) << "a filter differing in case alone rebuilds nothing";
    EXPECT_EQ(picker.Filter(), QStringLiteral("CUP"));
    EXPECT_FALSE(picker.Measures()->isHidden());

    // Each letter starts the 200 ms wait anew. Meanwhile the list still holds the three cup rows,
    // hidden, so they cannot be taken for the answer to the new filter.
    for (const char* typed : {"s", "sl", "sli"}) {
        picker.SetFilter(QString::fromLatin1(typed));
        EXPECT_TRUE(picker.RefreshTimer()->isActive());
        EXPECT_TRUE(picker.RefreshTimer()->isSingleShot());
        EXPECT_EQ(picker.RefreshTimer()->interval(), 200);
        EXPECT_TRUE(picker.Measures()->isHidden()) << "hidden while a rebuild waits";
        EXPECT_EQ(picker.ListCount(), 3) << "nothing rebuilt yet";
    }
    // This waits for the real timer instead of calling Fire. The loop ends as soon as the timer
    // has stopped; the 30 seconds are only a limit for a busy machine, not the expected duration.
    const QDeadlineTimer deadline(30000);
    // The timer stops and the rebuild runs within the same processEvents call, so once isActive is
    // false the new rows are in place.
    while (picker.RefreshTimer()->isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(Rows(picker), (QStringList{QStringLiteral("slice"), QStringLiteral("large slice")}));
    EXPECT_FALSE(picker.Measures()->isHidden());
}

TEST_F(MeasuresListBoxTest, FindAndTextRunAPendingRebuildFirst)
{
    Picker picker;
    picker.measures = QStringList{QStringLiteral("cup")};
    picker.foods = {{QStringLiteral("1"), {QStringLiteral("slice")}}, {QStringLiteral("2"), {QStringLiteral("potato")}}};
    picker.Setfoodid(QStringLiteral("1"));
    Fire(picker);
    // Leaves a rebuild pending on purpose: the list still shows slice and cup of food 1 when Find
    // is called.
    picker.Setfoodid(QStringLiteral("2"));
    // The spy is created after the first rebuild, so it counts only what Find itself causes.
    QSignalSpy changed(&picker, &MeasuresListBox::SelectionChanged);
    // Find has to run the waiting rebuild before it searches. The rebuild lists potato and cup and
    // makes potato current, then CU finds cup in row 1, which makes the two signals counted below.
    picker.Find(QStringLiteral("CU"));
    EXPECT_FALSE(picker.RefreshTimer()->isActive());
    EXPECT_EQ(Rows(picker), (QStringList{QStringLiteral("potato"), QStringLiteral("cup")}));
    EXPECT_EQ(picker.Text(), QStringLiteral("cup"));
    EXPECT_EQ(changed.count(), 2) << "the rebuild's first row, then the row found";
    picker.Find(QStringLiteral("bowl"));
    EXPECT_EQ(picker.ListIndex(), 1) << "no match changes nothing";

    // A measure typed a moment before the quantity is committed is never
    // answered from the list of the text before it.
    picker.SetFilter(QStringLiteral("bowls"));
    // Reading Text is what runs the rebuild here, so it must come before the timer check. No
    // measure begins with bowls, so the text is empty and not the cup that was current a moment
    // ago.
    EXPECT_EQ(picker.Text(), QString());
    EXPECT_FALSE(picker.RefreshTimer()->isActive());
}

TEST_F(MeasuresListBoxTest, TextSetByAQuantitySelectsItsMeasureQuietly)
{
    // before and after are row indexes, with -1 for no current row. 2 CUPS takes row 1, the exact
    // name, over cup in row 0; 2 cu takes the first row it begins. An amount alone picks row 0
    // when nothing is current, but leaves row 2 as it is.
    const struct {
        const char* quantity;
        int before;
        int after;
    } cases[] = {
        {"2 CUPS", 0, 1},  {"2 cu", 3, 0}, {"2 Cups l", 0, 2},
        {"2 bowls", 0, -1}, {"2", -1, 0},  {"2", 2, 2},
    };
    for (const auto& c : cases) {
        Picker picker;
        picker.measures = QStringList{QStringLiteral("cup"), QStringLiteral("cups"), QStringLiteral("Cups large"),
                                      QStringLiteral("slice")};
        // The rebuild must be over before a row is set. A pending one would run at the next read
        // of Text and choose a row of its own.
        Fire(picker);
        picker.SetListIndex(c.before);
        // SetListIndex sends SelectionChanged, so the spy starts after it. The count of 0 below
        // then speaks for SetText alone.
        QSignalSpy changed(&picker, &MeasuresListBox::SelectionChanged);
        picker.SetText(QString::fromLatin1(c.quantity));
        EXPECT_EQ(picker.ListIndex(), c.after) << c.quantity;
        EXPECT_EQ(picker.Text(), c.after < 0 ? QString() : Rows(picker).at(c.after)) << c.quantity;
        EXPECT_EQ(picker.Text2(), picker.Text()) << c.quantity;
        EXPECT_EQ(changed.count(), 0) << c.quantity;
    }
}

TEST_F(MeasuresListBoxTest, ChoosingARowTellsTheHost)
{
    Picker picker;
    picker.measures = QStringList{QStringLiteral("cup"), QStringLiteral("slice")};
    Fire(picker);
    QSignalSpy changed(&picker, &MeasuresListBox::SelectionChanged);
    // After the rebuild row 0 is current, so going to row 1 and back to 0 are two real changes.
    // The first goes through the picker, the second through the list widget as a user's click
    // would, and both must reach the host.
    picker.SetListIndex(1);
    picker.Measures()->setCurrentRow(0);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(picker.Text(), QStringLiteral("cup"));
}

// ---- Interview mode ------------------------------------------------------------------------

struct Guide {
    bool shown;
    QString keyword;
    QString title;  // empty: no title shown
    QString prompt;
    QString text;
};

// Types one filter into a new picker and returns what it shows. The Guide holds copies of the
// texts, because the picker and its labels are gone when the function returns.
Guide Typed(const QString& filter, bool interview, const QStringList& measures = kSliceFood)
{
    Picker picker;
    picker.measures = measures;
    // The mode is set before the filter, and one Fire then covers both changes.
    picker.SetIsInterviewMode(interview);
    picker.SetFilter(filter);
    Fire(picker);
    // The picker is never shown here, so isVisible would be false for each of its children.
    // isHidden tells whether a child was itself hidden, which holds without a window.
    const bool shown = !picker.Guides()->isHidden();
    // The list gives way to the guides whenever they show. An empty list is hidden only outside an
    // interview; in an interview the guides alone decide.
    EXPECT_EQ(picker.Measures()->isHidden(), shown || (!interview && picker.ListCount() == 0)) << filter.toStdString();
    EXPECT_EQ(picker.Info()->isHidden(), shown) << filter.toStdString();
    EXPECT_EQ(picker.PromptMsg()->isHidden(), !interview) << filter.toStdString();
    // A hidden title is returned as an empty string whatever text its label still holds, so a test
    // can tell an untitled guide from a titled one.
    return {shown, picker.GuideKeyword(), picker.GuideLabel()->isHidden() ? QString() : picker.GuideLabel()->text(),
            picker.Prompt(), picker.Text()};
}

TEST_F(MeasuresListBoxTest, SizeGuidesShowForTheShapeTypedInAnInterview)
{
    // The first word picks the guide. The whole entry is then the measure as typed, since its
    // sizes match no row of the list.
    Guide g = Typed(QStringLiteral("slice 8 B 2"), true);
    EXPECT_TRUE(g.shown);
    EXPECT_EQ(g.keyword, QStringLiteral("slice"));
    EXPECT_EQ(g.title, QStringLiteral("Slice:"));
    EXPECT_EQ(g.prompt, QStringLiteral("What was the size of the slice?"));
    EXPECT_EQ(g.text, QStringLiteral("slice 8 B 2"));

    g = Typed(QStringLiteral("SLICE"), true);
    EXPECT_TRUE(g.shown);
    EXPECT_EQ(g.text, QString()) << "the shape alone is no measure yet";

    // A plural the guides know stays plural in the title and the question, while its help text is
    // the same as for the singular.
    g = Typed(QStringLiteral("cones"), true);
    EXPECT_TRUE(g.shown);
    EXPECT_EQ(g.title, QStringLiteral("Cones:"));
    EXPECT_EQ(g.prompt, QStringLiteral("What was the size of the cones?"));
    EXPECT_EQ(MeasuresListBox::GuideHelpText(QStringLiteral("cones")),
              MeasuresListBox::GuideHelpText(QStringLiteral("CONE")));

    // wedges is not among the known words although cones is. An unknown word with something after
    // it is still accepted as the measure, under the untitled UNKNOWN guide.
    g = Typed(QStringLiteral("wedges 3"), true);
    EXPECT_TRUE(g.shown);
    EXPECT_EQ(g.keyword, QStringLiteral("UNKNOWN"));
    EXPECT_EQ(g.title, QString()) << "untitled";
    EXPECT_EQ(g.prompt, QString());
    EXPECT_EQ(g.text, QStringLiteral("wedges 3"));

    g = Typed(QString(), true);
    EXPECT_FALSE(g.shown) << "an empty filter over a list";
    EXPECT_EQ(g.prompt, QStringLiteral("How much did you have?"));
    EXPECT_EQ(g.text, QString()) << "no row is made current";
    // The braces pass an empty list in place of the default kSliceFood. With no list to choose
    // from, even an empty filter brings up the guide.
    EXPECT_EQ(Typed(QString(), true, {}).keyword, QStringLiteral("UNKNOWN")) << "an empty filter over no list";

    // The same words as above, plus one that names no shape, show that the guides depend on the
    // interview mode and not on the word alone.
    for (const char* typed : {"slice 8 B 2", "SLICE", "cones", "wedges 3", "bowl"}) {
        g = Typed(QString::fromLatin1(typed), false);
        EXPECT_FALSE(g.shown) << typed << ": outside an interview";
        EXPECT_EQ(g.keyword, QString()) << typed;
    }
}

TEST_F(MeasuresListBoxTest, TheGuidesHelpTexts)
{
    // The texts are compared whole, so the line ends count, including the one that closes some
    // texts and not others. The words vary in case on purpose: the lookup ignores it. A word
    // without a guide gives an empty text, whereas unknown has a text of its own.
    const struct {
        const char* word;
        const char* help;
    } cases[] = {
        {"Wedge",
         "wedge  l  w  h\r\n\r\nWhere:\r\n\r\nl = Length (cm)\r\nw = Width (cm)\r\nh = Height (cm)\r\n\r\n"
         "Option: For width use the codes from the Food Model Book.\r\n\r\nExamples:\r\n\r\nWedge 11 A 3\r\nWedge 11 4 3"},
        {"slice",
         "slice  l  w  h  OR slice PRECUT\r\n\r\nWhere\r\n\r\nl = Length (cm)\r\nw = Width (cm)\r\nh = Height (cm)\r\n\r\n"
         "PRECUT - use for commercial products with standard size\r\n\r\n"
         "Option: For width use the codes from the Food Model Book\r\n\r\nExamples\r\n\r\n"
         "Slice 11 A 3, Slice 11 4 3, Slice PRECUT\r\n"},
        {"Patties", "patties  d h\r\n\r\nWhere:\r\n\r\nd = Diameter (cm)\r\nh = Height (cm)"},
        {"BALLS", "balls  d\r\n\r\nWhere:\r\n\r\nd = Diameter (cm)\r\n"},
        {"square", "square  l w h\r\n\r\nWhere:\r\n\r\nl = Diameter (cm)\r\nw = Width (cm)\r\nh = Height (cm)"},
        {"PIECE", "piece l w h\r\n\r\nWhere:\r\n\r\nl = Length (cm)"},
        {"length", "length  l\r\n\r\nWhere:\r\n\r\nl = Length (cm)"},
        {"can",
         "CAN <weight> G OR CAN <volume> ML\r\n\r\nWhere\r\n\r\n<weight> = nett weight in grams\r\n"
         "<volume> = volume in mls\r\n\r\nExamples\r\n\r\nCAN 300 g, CAN 270 ML\r\n"},
        {"unknown", "Ensure this measure is quantifiable. To continue, press Enter."},
        {"wedges", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeasuresListBox::GuideHelpText(QString::fromLatin1(c.word)), QString::fromLatin1(c.help)) << c.word;
}

TEST_F(MeasuresListBoxTest, EmptyQuestionsReadAsTheDefaults)
{
    // The plain class will do here, since only the two questions are read and no list is built.
    MeasuresListBox picker;
    // Setting an empty question does not leave the picker without one: reading it gives the
    // default, so a host can drop a question of its own by setting an empty one.
    picker.SetHowMuchPrompt(QString());
    picker.SetHowManyPrompt(QString());
    EXPECT_EQ(picker.HowMuchPrompt(), QStringLiteral("How much did you have?"));
    EXPECT_EQ(picker.HowManyPrompt(), QStringLiteral("How many did you have?"));
    picker.SetHowMuchPrompt(QStringLiteral("For the toast how much did you have?"));
    EXPECT_EQ(picker.HowMuchPrompt(), QStringLiteral("For the toast how much did you have?"));
}

TEST_F(MeasuresListBoxTest, TheQuestionSitsAboveTheSliceGuide)
{
    Picker picker;
    picker.measures = kSliceFood;
    // A fixed size makes the checks below a question of whether the prompt, the guide and the
    // bottom frame fit into 320 by 360 pixels.
    picker.resize(320, 360);
    picker.SetIsInterviewMode(true);
    picker.SetFilter(QStringLiteral("slice 8 B 2"));
    Fire(picker);
    // The layout gives its children their places only once the widget is shown and its events have
    // run. Read earlier, the geometries would mean nothing.
    picker.show();
    QCoreApplication::processEvents();
    EXPECT_LE(picker.PromptMsg()->geometry().bottom(), picker.Guides()->geometry().top());
    // A guide squeezed to no height would still pass the two order checks, so its height is
    // checked as well.
    EXPECT_GT(picker.GuideInfo()->height(), 0);
    EXPECT_LE(picker.Guides()->geometry().bottom(), picker.BottomFrame()->geometry().top());
    TestSupport::SaveScreenshot(&picker, QStringLiteral("MeasuresListBoxSliceGuide"));
}

}  // namespace
