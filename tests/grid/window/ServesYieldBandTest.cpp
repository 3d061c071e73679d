// The serves and yield band in a window of its own over the sample's apple
// pie, driven by clicks and keys: what it shows is the open document's, what
// is typed is the open document's at once (and what a save writes), a value
// out of the ordinary waits for its answer, and the buttons switch the
// meaning of their boxes. Figures by hand from the sample (sqlite3): the pie
// is 200 + 100 + 80 + 600 = 980 g in 8 serves, 8 serves per pack.

#include "grid/window/ServesYieldBand.h"

#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/Captions.h"
#include "platform/Twips.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the serves and yield band over a document opened from a private copy of the sample
// database. The band reaches the document and the weights through the callbacks of its Host, and
// reports edits and held values through the same object, where the fixture counts them. A typed
// value goes from the box into open, and Save() carries it on into doc and the database file. The
// tests look at the box, at open and at the stored row separately, so a failure shows at which
// stage a value was lost.
constexpr int32_t kPieId = 100001;
// The sum is 980, which a float holds exactly, so results such as 980 / 4 = 245 can be compared
// with EXPECT_EQ.
constexpr float kPieGrams = 200 + 100 + 80 + 600;

class ServesYieldBandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // Set before the database is opened, because opening brings its Nutrients table into line
        // with the definitions found at this path.
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        path = TestSupport::NewTestFolder(QStringLiteral("servesyieldband")) + QStringLiteral("/Sample.kvb");
        // The tests save into the file, so they work on a copy and leave the sample as it was.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        // QFile::copy() takes the permissions along, so a read-only sample would give a copy that
        // cannot be saved to.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        doc.SetDB2(db);
        bool ok = false;
        doc.OpenDoc(kPieId, false, true, ok);
        ASSERT_TRUE(ok);
        open.Load();

        band = new ServesYieldBand(&window);
        // PlaceControls() lays the row out for a height of 300 twips and gives the width it needs.
        // Both sizes are turned into pixels for setGeometry().
        band->setGeometry(4, 4, Twips::SizeToPixels(band->PlaceControls(300)), Twips::SizeToPixels(300));
        ServesYieldBand::Host host;
        host.document = [this] { return &open; };
        // Read at each call and not captured as a value, so a test can replace the weights after
        // SetUp() and the band works with the new ones.
        host.weights = [this] { return weights; };
        host.quiet = [] { return false; };
        // Counts the reports and gathers the property names over the whole test, so the tests ask
        // whether a name is contained and not what the last report was.
        host.changed = [this](const QStringList& properties) {
            ++changes;
            changedProperties += properties;
        };
        host.held = [this] { ++held; };
        band->SetHost(std::move(host));
        // The host is set first, so a change wrongly reported while the stored values are shown
        // would be counted. The first test relies on this when it expects 0.
        band->ShowValues(open.ServesValue(), open.YieldValue());
        // The 8 extra pixels are the margin of 4 on the left and the same on the right.
        window.resize(band->width() + 8, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        // Taken while the document is still open. The test name in the file name gives each test
        // its own picture.
        TestSupport::SaveScreenshot(&window, QStringLiteral("ServesYieldBand-") +
                                                 QString::fromLatin1(::testing::UnitTest::GetInstance()
                                                                         ->current_test_info()
                                                                         ->name()));
        db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }
    // Replaces the box's text by typing, as a user does.
    static void Type(QLineEdit* box, const QString& keys)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        // Selects the old text so that the first key replaces it. The keys then arrive one at a
        // time, and the band sees every value on the way to the final one.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, keys);
    }
    QString Stored(const char* column) const
    {
        // The column text goes into the query as it stands, so callers may pass an SQL expression
        // that joins several columns into one answer.
        return TestSupport::SqliteCli(path, QStringLiteral("SELECT %1 FROM Documents WHERE ID = %2")
                                                .arg(QString::fromLatin1(column))
                                                .arg(kPieId));
    }
    void Save()
    {
        // Comes before doc.Save(), so that what was typed into open is in doc when the row is
        // written.
        open.Store();
        bool ok = false;
        bool history = false;
        int32_t preferred = 0;
        doc.Save(ok, false, history, preferred);
        // A fatal failure leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_TRUE(ok);
    }

    QString path;
    std::shared_ptr<DBClass> db;
    DocumentClass doc;
    // Built on doc, which therefore has to be declared above it: members are built in order of
    // declaration and destroyed in reverse.
    OpenDocument open{doc};
    QWidget window;
    // Owned by window through the Qt parent link, so nothing here deletes it.
    ServesYieldBand* band = nullptr;
    ServesYield::Weights weights{true, kPieGrams, kPieGrams};
    int changes = 0;
    int held = 0;
    QStringList changedProperties;
    ScriptedMessages messages;
};

TEST_F(ServesYieldBandTest, ShowsTheStoredServesAndTakesWhatIsTypedIntoTheOpenDocument)
{
    EXPECT_EQ(band->ServesBox()->text(), Stored("ServeValue"));
    EXPECT_EQ(band->ServesPerPackBox()->text(), Stored("ServesPerPack"));
    EXPECT_EQ(band->YieldBox()->text(), QString());
    EXPECT_EQ(band->ServesButton()->text(), ServesYieldBand::kNumberOfServesCaption);
    EXPECT_EQ(band->YieldButton()->text(), ServesYieldBand::kYieldPercentCaption);
    EXPECT_TRUE(band->YieldCalculatorButton()->isEnabled());
    EXPECT_EQ(changes, 0) << "showing the stored values is no edit";

    Type(band->ServesBox(), QStringLiteral("4"));
    EXPECT_TRUE(band->HasFocusedBox());
    EXPECT_EQ(open.ServesValue().value, 4.0f);
    EXPECT_TRUE(open.ServesValue().isNumberOfServes);
    EXPECT_GE(changes, 1);
    // A letter is no part of a number of serves: the box drops it.
    QTest::keyClicks(band->ServesBox(), QStringLiteral("x"));
    EXPECT_EQ(band->ServesBox()->text(), QStringLiteral("4"));
    Type(band->YieldBox(), QStringLiteral("80"));
    EXPECT_EQ(open.YieldValue().value, 80.0f);
    // 980 / 4 = 245 g. The yield of 80 % typed above plays no part, since weights is a fixed value
    // of the fixture.
    EXPECT_EQ(ServesYield::ServeWeight(open.ServesValue(), weights), kPieGrams / 4);

    ASSERT_NO_FATAL_FAILURE(Save());
    // One joined answer checks the kind and the value of both entries in a single comparison.
    EXPECT_EQ(Stored("ServeType || ' ' || ServeValue || ' ' || YieldType || ' ' || YieldValue"),
              QStringLiteral("NumServes 4 Percent 80"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(ServesYieldBandTest, TheServesButtonSwitchesToTheWeightOfAServe)
{
    QTest::mouseClick(band->ServesButton(), Qt::LeftButton);
    EXPECT_EQ(band->ServesButton()->text(), ServesYieldBand::kServeWeightCaption);
    // The box is emptied on the switch, so the old count of 8 is not taken for a weight of 8 g.
    // The focus moves into it too, which is why the keys below need no click first.
    EXPECT_EQ(band->ServesBox()->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), band->ServesBox());
    EXPECT_FALSE(open.ServesValue().isNumberOfServes);
    EXPECT_TRUE(changedProperties.contains(QStringLiteral("IsNumberServeOfServes")));

    QTest::keyClicks(band->ServesBox(), QStringLiteral("196"));
    EXPECT_EQ(open.ServesValue().value, 196.0f);
    // 980 g in serves of 196 g is 5 serves.
    EXPECT_FLOAT_EQ(ServesYield::NumServes(open.ServesValue(), weights), 5.0f);
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(Stored("ServeType || ' ' || ServeValue"), QStringLiteral("Weight 196"));
}

TEST_F(ServesYieldBandTest, AValueOutOfTheOrdinaryWaitsForItsAnswer)
{
    // The box passes through 5, 50 and 500 before it holds 5000. Only the last is out of the
    // ordinary, so the document stops at 500.
    Type(band->ServesPerPackBox(), QStringLiteral("5000"));
    EXPECT_GE(held, 1);
    EXPECT_EQ(open.ServesValue().perPack, 500.0f) << "the last value typed that raised no question; 5000 waits";
    // Queued before Return is pressed, because that key raises the question and the answer must be
    // ready by then.
    messages.Answer(GlobalX::MsgResult::No);
    QTest::keyClick(band->ServesPerPackBox(), Qt::Key_Return);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(QStringLiteral("5000 serves per pack")))
        << messages.Last().text.toStdString();
    // No goes back to 8, the value from before the typing began, and not to 500, the last value
    // the document had taken.
    EXPECT_EQ(band->ServesPerPackBox()->text(), QStringLiteral("8"));
    EXPECT_EQ(open.ServesValue().perPack, 8.0f) << "No puts back the value the box had";

    QTest::keyClick(band->ServesPerPackBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(band->ServesPerPackBox(), QStringLiteral("5000"));
    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::keyClick(band->ServesPerPackBox(), Qt::Key_Return);
    // The count runs over the whole test: one question answered No and one answered Yes.
    EXPECT_EQ(messages.Count(), 2);
    EXPECT_EQ(band->ServesPerPackBox()->text(), QStringLiteral("5000"));
    EXPECT_EQ(open.ServesValue().perPack, 5000.0f) << "Yes takes it";
}

TEST_F(ServesYieldBandTest, TheYieldButtonKeepsTheYieldGivenInTheOtherForm)
{
    // 85 % of 200 g of flour is a final weight of 170 g.
    weights = {true, 200.0f, 200.0f};
    Type(band->YieldBox(), QStringLiteral("85"));
    ASSERT_EQ(open.YieldValue().value, 85.0f);
    QTest::mouseClick(band->YieldButton(), Qt::LeftButton);
    EXPECT_EQ(band->YieldButton()->text(), ServesYieldBand::kFinalWeightCaption);
    // The calculator is available only while the yield is a percentage.
    EXPECT_FALSE(band->YieldCalculatorButton()->isEnabled());
    EXPECT_EQ(band->YieldBox()->text(), QStringLiteral("170"));
    EXPECT_EQ(open.YieldValue().isPercent, false);
    EXPECT_EQ(open.YieldValue().value, 170.0f);
    EXPECT_TRUE(changedProperties.contains(QStringLiteral("IsYieldPercent")));

    // The way back divides again: 170 / 200 is 85 %, so switching twice gives the value first
    // typed.
    QTest::mouseClick(band->YieldButton(), Qt::LeftButton);
    EXPECT_EQ(band->YieldButton()->text(), ServesYieldBand::kYieldPercentCaption);
    EXPECT_EQ(band->YieldBox()->text(), QStringLiteral("85"));
    EXPECT_TRUE(open.YieldValue().isPercent);
    EXPECT_EQ(open.YieldValue().value, 85.0f);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(ServesYieldBandTest, LaysItsControlsOutLeftToRightWholeAndHidesThemTogether)
{
    const QList<QWidget*> row = {band->ServesButton(),     band->ServesBox(),   band->ServesPerPackLabel(),
                                 band->ServesPerPackBox(), band->YieldButton(), band->YieldBox(),
                                 band->YieldCalculatorButton()};
    // QRect::right() is left + width - 1, so neighbours may touch but not overlap: a control 40
    // pixels wide at 0 has its right edge at 39, and the next may start at 40.
    for (qsizetype i = 1; i < row.size(); ++i)
        EXPECT_LT(row[i - 1]->geometry().right(), row[i]->geometry().left()) << row[i]->objectName().toStdString();
    // The button can carry either caption, so its width has to fit both. Setting the text directly
    // leaves the meaning of the box alone.
    for (const QString& caption : {ServesYieldBand::kNumberOfServesCaption, ServesYieldBand::kServeWeightCaption}) {
        band->ServesButton()->setText(caption);
        EXPECT_GE(band->ServesButton()->width(), Captions::FittingWidth(band->ServesButton())) << caption.toStdString();
    }
    EXPECT_GE(band->ServesPerPackLabel()->width(), Captions::FittingWidth(band->ServesPerPackLabel()));
    EXPECT_LE(row.last()->geometry().right(), band->width());

    band->ShowControls(false);
    EXPECT_TRUE(band->isHidden());
    // isHidden() tells whether the control itself was hidden. A child of a hidden parent is merely
    // not visible, so this holds only if each control was hidden in its own right.
    for (QWidget* control : row)
        EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
    band->ShowControls(true);
    EXPECT_FALSE(band->isHidden());
    for (QWidget* control : row)
        EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
}

}  // namespace
