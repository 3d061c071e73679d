// The base-on rows of the overrides pane: each row shows and writes one
// nutrient group's calculation code and food, through the picker or a
// dropped food; the set shows the rows of the groups in use and sizes itself.

#include "panes/OverridesBaseOnSetUC.h"
#include "panes/OverridesBaseOnUC.h"

#include "controls/DocumentControl.h"
#include "controls/OLEDragDropObject.h"
#include "data/KvsTestFiles.h"
#include "docmodel/DocumentClass.h"
#include "grid/window/SuiteDatabase.h"
#include "nutrition/Nutrients.h"
#include "panes/FoodPicker.h"
#include "platform/Twips.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using TestSupport::kNutrientDefinitionsPath;
// Names both the folder under the temp folder and the suite passed to OpenSuiteDatabase. The two
// must match, or Source300.kvs would not lie beside the database.
const QString kSuite = QStringLiteral("baseon");
constexpr int32_t kFattyAcids = OverridesBaseOnUC::kFattyAcids;

struct PickerCall {
    QString caption, settingsKey, filter;
    int32_t leftOut;
};

// A drag's data carrying the foods.
std::unique_ptr<QMimeData> FoodsDrag(const QStringList& ids)
{
    OLEDragDropObject payload;
    payload.Setvalue(QString::fromLatin1(OLEDragDropObject::kMarker) + QLatin1Char('\n'));
    // The path is not that of the test database, yet the drop tests expect id 123 to show as Oats,
    // so a dropped id is looked up in the row's own database.
    payload.Setdbpath(QStringLiteral("elsewhere.kvb"));
    // An empty list is allowed and gives a drag that has the payload format but no food in it.
    for (const QString& id : ids)
        payload.Add(id);
    auto data = std::make_unique<QMimeData>();
    payload.ToMimeData(*data);
    return data;
}

// The database is shared by the whole suite, while the window, host, row and recorded calls are
// new for each test. A test may therefore change its document freely but must leave the database
// and the catalogue as they are.
class OverridesBaseOnTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A data source beside the database names its foods.
        const QString folder = TestSupport::TempFolder() + QLatin1Char('/') + kSuite;
        QDir().mkpath(folder);
        kvsdrv drv;
        KvsTestFiles::NewDriver(drv, false);
        // This id is the part before the colon in the key 300:1, which the tests expect to show as
        // Kiwi -- Source300.
        drv.SetID(300);
        drv.SetName(QStringLiteral("Source300"));
        drv.Alloc(1);
        KvsTestFiles::PutFood(drv, 0, QStringLiteral("Kiwi"), 1);
        ASSERT_TRUE(drv.WriteFile(folder + QStringLiteral("/Source300.kvs")));
        // A fatal assertion returns from this function at once, so a failed open never reaches the
        // catalogue code below, which dereferences database.
        ASSERT_TRUE(TestSupport::OpenSuiteDatabase(database, dbcc, kNutrientDefinitionsPath, kSuite, [](MyDatabase& db) {
            db.Execute(QStringLiteral("INSERT INTO Documents (Id, Name) VALUES (123, 'Oats'), (124, 'Rye')"));
        }));
        // Fatty acids and amino acids are in use; glycemic index,
        // carotenoids and flavonoids are not.
        const std::shared_ptr<Nutrients> catalogue = database->Nutrients();
        ASSERT_TRUE(catalogue);
        const QStringList unused = {QStringLiteral("Glycemic Index"), QString(), QStringLiteral("Flavanones"),
                                    QStringLiteral("Flavonols"), QStringLiteral("Flavones"),
                                    QStringLiteral("Flavan-3-ols")};
        for (int16_t i = 0; i < catalogue->Count(); ++i) {
            // The const covers only the handle, not the nutrient behind it. The flags set below
            // change the shared catalogue and so hold for every test of the suite.
            const NutrientRef& entry = catalogue->items(i);
            // Categories named neither here nor in the branch below keep the flags they got from
            // the nutrient definitions.
            if (unused.contains(entry->CategoryName)) {
                entry->IsEnabledForDB = false;
            } else if (entry->CategoryName == QStringLiteral("Fatty Acids") ||
                       entry->CategoryName == QStringLiteral("Amino Acids")) {
                entry->IsEnabledForDB = true;
                entry->IsEnabledForEdit = true;
            }
        }
    }
    static void TearDownTestSuite() { TestSupport::CloseSuiteDatabase(database, dbcc); }

    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The window is the Qt parent of host and row and deletes both, so the fixture holds plain
        // pointers and never frees them.
        host = new DocumentControl(&window);
        host->setObjectName(QStringLiteral("doc"));
        host->SetDB(dbcc);
        // Replaces the dialog: the request is recorded and answer is returned at once. A test that
        // leaves answer empty plays a user who cancels.
        FoodPicker::SetPicker([this](DBCC*, const QString& caption, const QString& key, const QString& filter,
                                     int32_t leftOut) {
            calls.push_back({caption, key, filter, leftOut});
            return answer;
        });
        row = new OverridesBaseOnUC(&window);
        row->Move(0, 0, 9000, 315);
    }
    void TearDown() override
    {
        FoodPicker::SetPicker({});
        TestSupport::ResetRuntime();
    }

    DocumentClass& Doc() { return *host->Doc(); }
    // Writes straight to the document, past the row, so the row shows it only after the next Init.
    // The method codes are 0 for Default, 1 for a chosen food, 2 for the entry "0" and 3 for
    // Unknown; they are not the positions in the list.
    void Store(int32_t group, int32_t method, const QString& key)
    {
        Doc().SetCalcMethod2(group, method);
        Doc().SetMappedToID2(group, key);
    }
    // findText gives -1 for an entry that is not there, which clears the selection instead of
    // failing, so the text must match exactly.
    void Choose(const QString& entry) { row->CalcMethods()->setCurrentIndex(row->CalcMethods()->findText(entry)); }

    // Runs the step on the drop menu once it shows; the menu closes after it.
    void WhenMenuShown(std::function<void(QMenu&)> step, int attemptsLeft = 300)
    {
        // Must be called before the drop, because the menu is handled inside the drop call and
        // only a timer can act meanwhile. It looks every 10 ms, at first and then up to 300 times
        // more, about three seconds. With row as context, a pending timer dies with the row.
        QTimer::singleShot(10, row, [this, step, attemptsLeft] {
            QMenu* menu = row->DragDropMenu();
            if (!menu->isVisible()) {
                if (attemptsLeft > 0)
                    WhenMenuShown(step, attemptsLeft - 1);
                else
                    ADD_FAILURE() << "the drop menu did not show";
                return;
            }
            // A step that does nothing leaves only the close, which is how a test dismisses the
            // menu without a choice.
            step(*menu);
            menu->close();
        });
    }
    // A drag over the list with the buttons, then the drop.
    void Drop(const QString& id, Qt::MouseButtons buttons)
    {
        const auto data = FoodsDrag({id});
        // The buttons are passed only here, not to the drop, so the row has to remember them from
        // the last drag over. Dropping without this call would not tell left from right.
        row->calcmethods_OLEDragOver(data.get(), buttons, Qt::CopyAction | Qt::MoveAction);
        row->calcmethods_OLEDragDrop(data.get(), QPoint(10, 10));
    }

    static inline std::shared_ptr<DBClass> database;
    static inline DBCC* dbcc = nullptr;
    QWidget window;
    DocumentControl* host = nullptr;
    OverridesBaseOnUC* row = nullptr;
    std::vector<PickerCall> calls;
    QString answer;
};

// ---- One row -------------------------------------------------------------------------------

TEST_F(OverridesBaseOnTest, TheCaptionNamesTheGroup)
{
    struct Case {
        int32_t group;
        const char* caption;
    };
    // One row is initialised again for each group, so the caption must be replaced each time. 7 is
    // not a single group's code and gets the question mark.
    for (const Case c : {Case{2, "Base Glycemic Index on:"}, Case{4, "Base Amino Acids on:"},
                         Case{8, "Base Carotenoids on:"}, Case{16, "Base Flavonoids on:"},
                         Case{32, "Base Fatty Acids on:"}, Case{7, "Base ? on:"}}) {
        row->Init(host, c.group);
        EXPECT_EQ(row->Label()->text(), QString::fromLatin1(c.caption)) << c.group;
    }
}

TEST_F(OverridesBaseOnTest, NoStoredValuesSelectsDefaultAndWritesZeroWithoutChanged)
{
    host->SetDirty(false);
    // The spy is in place before Init so that a signal sent while loading would be counted.
    QSignalSpy changed(row, &OverridesBaseOnUC::Changed);
    row->Init(host, kFattyAcids);
    EXPECT_EQ(row->CalcMethods()->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(Doc().DataProperty(u"FACalcMethod").toInt(), 0);
    // toInt also gives 0 for a null value, so only this check tells a written zero from a property
    // never written.
    EXPECT_FALSE(Doc().DataProperty(u"FACalcMethod").isNull());
    EXPECT_FALSE(host->Dirty()) << "loading is no change of the user's";
    EXPECT_EQ(changed.count(), 0);
    const QStringList entries = {QStringLiteral("Default"), QStringLiteral("Unknown"), QStringLiteral("0"),
                                 QStringLiteral("Other item...")};
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(row->CalcMethods()->itemText(i), entries[i]);
}

TEST_F(OverridesBaseOnTest, AStoredFoodShowsItsName)
{
    struct Case {
        const char* why;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"a document of the database", "123", "Oats"},
        {"a food of a named data source", "300:1", "Kiwi -- Source300"},
        {"no food chosen: nothing selected", "", ""},
    };
    for (const Case& c : cases) {
        Store(kFattyAcids, 1, QString::fromLatin1(c.key));
        row->Init(host, kFattyAcids);
        EXPECT_EQ(row->CalcMethods()->currentText(), QString::fromLatin1(c.shown)) << c.why;
        // Init must leave the stored code alone, even in the case where no entry ends up selected.
        EXPECT_EQ(Doc().CalcMethod2(kFattyAcids), 1) << c.why;
    }
}

TEST_F(OverridesBaseOnTest, UnknownAfterAChosenFoodWritesThreeAndKeepsTheFood)
{
    Store(kFattyAcids, 1, QStringLiteral("123"));
    row->Init(host, kFattyAcids);
    QSignalSpy changed(row, &OverridesBaseOnUC::Changed);
    Choose(QStringLiteral("Unknown"));
    EXPECT_EQ(Doc().CalcMethod2(kFattyAcids), 3);
    EXPECT_EQ(Doc().MappedToID2(kFattyAcids), QStringLiteral("123"));
    // The four fixed entries take positions 0 to 3, so the stored food comes at 4.
    EXPECT_EQ(row->CalcMethods()->findText(QStringLiteral("Oats")), 4) << "the entry stays until the next Init";
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(OverridesBaseOnTest, ThePickerIsAskedUnderTheGroupsKeyWithTheChosenFoodsName)
{
    Store(kFattyAcids, 1, QStringLiteral("300:1"));
    row->Init(host, kFattyAcids);
    answer = QStringLiteral("124");
    QSignalSpy changed(row, &OverridesBaseOnUC::Changed);
    row->BrowseFoodsCmd_Click();
    ASSERT_EQ(calls.size(), 1u);
    // The key is OVERRIDE followed by the group code, here 32, so each group has its own picker
    // settings.
    EXPECT_EQ(calls[0].settingsKey, QStringLiteral("OVERRIDE32"));
    EXPECT_EQ(calls[0].caption, QStringLiteral("Select Food/Recipe"));
    // The filter is the bare food name, without the data source that the list shows after it.
    EXPECT_EQ(calls[0].filter, QStringLiteral("Kiwi"));
    EXPECT_EQ(calls[0].leftOut, host->isnew() ? -1 : host->docid());
    EXPECT_EQ(row->CalcMethods()->currentText(), QStringLiteral("Rye"));
    EXPECT_EQ(Doc().MappedToID2(kFattyAcids), QStringLiteral("124"));
    EXPECT_EQ(Doc().CalcMethod2(kFattyAcids), 1);
    EXPECT_GE(changed.count(), 1);
}

TEST_F(OverridesBaseOnTest, OtherItemCancelledShowsTheStoredChoiceAgain)
{
    Store(kFattyAcids, 2, QString());
    row->Init(host, kFattyAcids);
    // Choosing this entry opens the picker at once; answer is still empty, so the request counts
    // as cancelled and the row must go back to the entry for code 2.
    Choose(QStringLiteral("Other item..."));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].filter, QString());
    EXPECT_EQ(row->CalcMethods()->currentText(), QStringLiteral("0"));
    EXPECT_EQ(Doc().CalcMethod2(kFattyAcids), 2);
}

TEST_F(OverridesBaseOnTest, OnlyADragOfOneFoodMayCopy)
{
    row->Init(host, kFattyAcids);
    struct Case {
        const char* why;
        QStringList ids;
        Qt::DropAction effect;
    };
    const Case cases[] = {
        {"one food", {QStringLiteral("123")}, Qt::CopyAction},
        {"two foods", {QStringLiteral("123"), QStringLiteral("124")}, Qt::IgnoreAction},
        {"no food", {}, Qt::IgnoreAction},
    };
    for (const Case& c : cases) {
        const auto data = FoodsDrag(c.ids);
        EXPECT_EQ(row->calcmethods_OLEDragOver(data.get(), Qt::LeftButton, Qt::CopyAction | Qt::MoveAction), c.effect)
            << c.why;
    }
    // Plain text is refused even when it reads like a valid food id; only the payload format
    // counts.
    QMimeData text;
    text.setText(QStringLiteral("123"));
    EXPECT_EQ(row->calcmethods_OLEDragOver(&text, Qt::LeftButton, Qt::CopyAction), Qt::IgnoreAction);
}

TEST_F(OverridesBaseOnTest, ALeftButtonDropTakesTheFoodAtOnce)
{
    row->Init(host, kFattyAcids);
    QSignalSpy changed(row, &OverridesBaseOnUC::Changed);
    Drop(QStringLiteral("123"), Qt::LeftButton);
    EXPECT_EQ(Doc().MappedToID2(kFattyAcids), QStringLiteral("123"));
    EXPECT_EQ(Doc().CalcMethod2(kFattyAcids), 1);
    EXPECT_EQ(row->CalcMethods()->currentText(), QStringLiteral("Oats"));
    EXPECT_GE(changed.count(), 1);
}

TEST_F(OverridesBaseOnTest, ARightButtonDropClosedWithoutAChoiceChangesNothingAlsoAfterACopy)
{
    row->Init(host, kFattyAcids);
    // The menu's default action is the copy, so this first drop takes the food and leaves a
    // confirmed copy behind.
    WhenMenuShown([](QMenu& menu) { menu.defaultAction()->trigger(); });
    Drop(QStringLiteral("123"), Qt::RightButton);
    ASSERT_EQ(Doc().MappedToID2(kFattyAcids), QStringLiteral("123"));

    QSignalSpy changed(row, &OverridesBaseOnUC::Changed);
    WhenMenuShown([](QMenu&) {});
    Drop(QStringLiteral("124"), Qt::RightButton);
    EXPECT_EQ(Doc().MappedToID2(kFattyAcids), QStringLiteral("123"));
    EXPECT_EQ(row->CalcMethods()->currentText(), QStringLiteral("Oats"));
    EXPECT_EQ(changed.count(), 0);
    // The confirmation of the first drop must not carry over, or a dismissed menu would still copy
    // the second food.
    EXPECT_FALSE(row->CopyConfirmed());
}

TEST_F(OverridesBaseOnTest, ARowIsInUseWhenItsCategoryIsEnabled)
{
    struct Case {
        int32_t group;
        bool inUse;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{4, true}, Case{8, false}, Case{16, false},
                         Case{32, true}, Case{64, false}}) {
        row->Init(host, c.group);
        EXPECT_EQ(row->IsDefinedForDoc(), c.inUse) << c.group;
    }
    // Fatty acids are enabled, so the false below can come only from the missing host. The list
    // was filled by the cases above and has to be emptied.
    row->Init(nullptr, kFattyAcids);
    EXPECT_FALSE(row->IsDefinedForDoc()) << "no host";
    EXPECT_EQ(row->CalcMethods()->count(), 0) << "no host fills no list";
}

// ---- The set -------------------------------------------------------------------------------

TEST_F(OverridesBaseOnTest, TheSetShowsFattyAcidsAboveAminoAcidsAndFitsThem)
{
    OverridesBaseOnSetUC set(&window);
    // The height is deliberately far from the fitted one, so Refresh2 has to change it.
    set.Move(0, 0, 9000, 3000);
    set.Init(host);
    // Fatal, because the checks below index the rows up to 4.
    ASSERT_EQ(set.BaseOn().size(), 5);
    QSignalSpy resized(&set, &OverridesBaseOnSetUC::Resized);
    set.Refresh2();
    const auto& rows = set.BaseOn();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows[i]->GroupCode(), OverridesBaseOnSetUC::kGroups[i]);
    EXPECT_FALSE(rows[0]->isHidden());
    EXPECT_FALSE(rows[1]->isHidden());
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(rows[i]->isHidden()) << i;
    EXPECT_EQ(OverridesBaseOnSetUC::Mark(rows[0]), QStringLiteral("TRUE"));
    EXPECT_EQ(OverridesBaseOnSetUC::Mark(rows[2]), QString());
    EXPECT_LT(rows[0]->Top(), rows[1]->Top());
    const double pixel = Twips::PerPixel();
    // Heights are in twips. Neighbouring rows overlap by one pixel, and the last pixel is added
    // back below a margin of 200. With rows 315 high and 15 twips to the pixel, two rows give 200
    // + 2 * 300 + 15 = 815.
    EXPECT_DOUBLE_EQ(set.Height(), 200 + 2 * (rows[0]->Height() - pixel) + pixel);
    EXPECT_EQ(resized.count(), 1);

    set.Init(host);
    EXPECT_EQ(set.BaseOn().size(), 5) << "a second Init makes no rows";
}

TEST_F(OverridesBaseOnTest, WithNoGroupInUseTheSetIsItsMarginHighAndStillResized)
{
    OverridesBaseOnSetUC set(&window);
    set.Move(0, 0, 9000, 3000);
    // Without a host no row is in use, whatever the catalogue says, so all rows are hidden.
    set.Init(nullptr);
    QSignalSpy resized(&set, &OverridesBaseOnSetUC::Resized);
    set.Refresh2();
    for (const OverridesBaseOnUC* r : set.BaseOn())
        EXPECT_TRUE(r->isHidden());
    // The same sum with no rows: at 15 twips to the pixel the set is 215 high.
    EXPECT_DOUBLE_EQ(set.Height(), 200 + Twips::PerPixel());
    EXPECT_EQ(resized.count(), 1);
}

TEST_F(OverridesBaseOnTest, TheSetPassesOnARowsChange)
{
    OverridesBaseOnSetUC set(&window);
    set.Init(host);
    QSignalSpy changed(&set, &OverridesBaseOnSetUC::Changed);
    // Row 1 holds the amino acids and entry 1 is Unknown, so the document gets code 3. The row
    // starts at Default, so the index really changes and the signal is sent.
    set.BaseOn()[1]->CalcMethods()->setCurrentIndex(1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(Doc().CalcMethod2(OverridesBaseOnUC::kAminoAcids), 3);
}

}  // namespace
