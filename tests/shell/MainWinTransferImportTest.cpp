// Transfer files imported into the main window on a copy of the sample, as
// start-up hands a file named on the command line to the window: a ZAVO
// record and a diary each become a new food record of their own rows, the
// open document untouched, every food under its own day and meal, and the
// analysis shown at once.

#include "MainWinSampleFixture.h"

#include "controls/kvObjectsComboBox.h"
#include "data/KvsTestFiles.h"
#include "data/Server.h"
#include "documents/TransferTexts.h"
#include "grid/window/FooditemsArray.h"
#include "panes/Summaries2.h"
#include "support/SqliteCli.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>

namespace {

class MainWinTransferImportTest : public MainWinSampleFixture {
protected:
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = TestSupport::TempFolder() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString Cli(const QString& sql) const { return TestSupport::SqliteCli(sample, sql); }
    FooditemsArray& Grid() { return *Doc().FoodItemsGrid(); }
    // The grid's rows as "day|meal|food id|quantity", up to the last that is not empty.
    QStringList Rows()
    {
        int32_t last = Grid().Items().RowCount() - 1;
        while (last > 0 && Grid().Items().HasNoItemOrNote(last))
            --last;
        QStringList rows;
        for (int32_t row = 1; row <= last; ++row)
            rows << Grid().Items().Day(row) + QLatin1Char('|') + Grid().Items().Meal(row) + QLatin1Char('|') +
                        Grid().Items().FoodKey(row) + QLatin1Char('|') + Grid().Items().Quantity(row);
        return rows;
    }
};

TEST_F(MainWinTransferImportTest, AZavoRecordOpensAsANewFoodRecordAnalysedAtOnceAndTheOpenRecallStaysAsItWas)
{
    const int32_t recall =
        window->DB()->docid(QStringLiteral("24 hour recall"), window->DB()->FolderIdFromName(QStringLiteral("Documents")));
    ASSERT_GT(recall, 0);
    Open(recall);
    const QString recallRows = QStringLiteral("SELECT SeqNo, Day, Meal, FoodName, Qty FROM DocFoods WHERE Id=%1 ORDER BY SeqNo;");
    const QString recallBefore = Cli(recallRows.arg(recall));
    const QString documentsBefore = Cli(QStringLiteral("SELECT ID, Name FROM Documents ORDER BY ID;"));

    const QStringList lines{QStringLiteral("ZAVO"), QStringLiteral("1.0"), QStringLiteral("Jane Smith"),
                            QStringLiteral("12/05/2013\t10:00"), QStringLiteral("F\t35\t62.5\t168"), QStringLiteral("Code\tx"),
                            QStringLiteral("ME\t1\t\tBreakfast"),
                            QStringLiteral("FT\t1\t1077\tMilk\tcup\t1\t1\td\t244"),
                            QStringLiteral("FT\t1\t8120\tOats\tcup\t0.5\t1\td\t81"),
                            QStringLiteral("ME\t1\t\tLunch"),
                            QStringLiteral("FT\t1\t9003\tApple\tmedium\t1\t1\td\t182")};
    window->ImportTransferFile(WriteFile(QStringLiteral("Jane.KVV"), lines.join(QLatin1Char('\n')).toLatin1()));
    EXPECT_EQ(messages.Count(), 0) << messages.Last().mainInstruction.toStdString();

    EXPECT_TRUE(Doc().isnew());
    EXPECT_EQ(Doc().DocName(), QStringLiteral("Jane Smith"));
    // The outline puts a blank row before each meal after the first.
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("|Breakfast||"), QStringLiteral("||1077|244.00g"),
                                   QStringLiteral("||8120|40.50g"), QStringLiteral("|||"), QStringLiteral("|Lunch||"),
                                   QStringLiteral("||9003|182.00g")}));
    // The energy of the stored foods (kJ per 100 g) by hand.
    const double hand = Cli(QStringLiteral("SELECT (244 * (SELECT Value FROM DocNutrients WHERE Id=1077 AND Nutrient=1) + "
                                           "40.5 * (SELECT Value FROM DocNutrients WHERE Id=8120 AND Nutrient=1) + "
                                           "182 * (SELECT Value FROM DocNutrients WHERE Id=9003 AND Nutrient=1)) / 100;"))
                            .toDouble();
    ASSERT_GT(hand, 0);
    EXPECT_NEAR(Grid().NutrientValue(1, QStringLiteral("Total")), hand, hand * 1e-5);
    TestSupport::SaveScreenshot(&Doc(), QStringLiteral("zavo-import-sample"));

    EXPECT_EQ(Cli(recallRows.arg(recall)), recallBefore);
    EXPECT_EQ(Cli(QStringLiteral("SELECT ID, Name FROM Documents ORDER BY ID;")), documentsBefore);
}

TEST_F(MainWinTransferImportTest, ADiaryOfTwoDaysPutsEveryFoodUnderItsOwnDayAndMeal)
{
    using TransferTexts::Entry;
    const auto meal = [](const char* date, const char* name, int product) {
        return TransferTexts::Meal(QString::fromLatin1(date), QString::fromLatin1(name),
                                   {Entry(1, product, QStringLiteral("@bowl"))});
    };
    // The diary app's food composition data set (data source 36) beside the
    // database: six foods, each with its energy and a bowl's weight (a
    // measure of the food's own, not a volume the database converts).
    const QString appFoods = QFileInfo(sample).path() + QStringLiteral("/App Foods.kvs");
    const auto removeAppFoods = qScopeGuard([appFoods] {
        QFile::remove(appFoods);
        Server::Instance().DataSources().Refresh();
    });
    const int32_t products[] = {11, 12, 13, 21, 22, 23};
    const float kilojoules[] = {250.0f, 1000.0f, 420.0f, 180.0f, 1500.0f, 610.0f};
    const float bowlGrams[] = {240.0f, 100.0f, 150.0f, 250.0f, 80.0f, 200.0f};
    ASSERT_TRUE(KvsTestFiles::WriteFoods(appFoods, false, TransferTexts::kAppFoodsSource, 6, [&](kvsdrv& drv, int32_t i) {
        KvsTestFiles::PutFood(drv, i, QStringLiteral("Milk"), products[i]);
        KvsTestFiles::PutMeasures(drv, i, {QStringLiteral("bowl")}, {bowlGrams[i]});
        drv.Contents().recsV6[size_t(i)].Nutrients = TaggedValue::FromItems(
            {TaggedValue::FromInts({0, 1}), TaggedValue::FromSingles({100.0f, kilojoules[i]})});
    }));
    Server::Instance().DataSources().Refresh();

    Open(applePie);
    const QString diary = TransferTexts::Diary({meal("20130512", "Breakfast", 11), meal("20130512", "Lunch", 12),
                                                meal("20130512", "Dinner", 13), meal("20130513", "Breakfast", 21),
                                                meal("20130513", "Lunch", 22), meal("20130513", "Dinner", 23)});
    window->ImportTransferFile(WriteFile(QStringLiteral("Week.KVPLG"), diary.toUtf8()));
    EXPECT_EQ(messages.Count(), 0) << messages.Last().mainInstruction.toStdString();

    EXPECT_TRUE(Doc().isnew());
    // The window is the new record's, not the recipe's it showed before.
    EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("Apple pie"))) << window->windowTitle().toStdString();
    EXPECT_NE(Doc().ui().FolderBox->Text(), QStringLiteral("Recipes"));
    EXPECT_EQ(Doc().FoodItemsGrid()->Style(), 1) << "a food record's grid of days and meals";
    const QString sunday = QLocale().toString(QDate(2013, 5, 12), QLocale::LongFormat);
    const QString monday = QLocale().toString(QDate(2013, 5, 13), QLocale::LongFormat);
    // Each day and meal of the file, each food under them, none of the template's own headings.
    const QStringList expected{
        sunday + QStringLiteral("|||"), QStringLiteral("|Breakfast||"), QStringLiteral("||36:11|2 bowl"), QStringLiteral("|||"),
        QStringLiteral("|Lunch||"),      QStringLiteral("||36:12|2 bowl"), QStringLiteral("|||"),
        QStringLiteral("|Dinner||"),     QStringLiteral("||36:13|2 bowl"), QStringLiteral("|||"),
        monday + QStringLiteral("|||"), QStringLiteral("|Breakfast||"), QStringLiteral("||36:21|2 bowl"), QStringLiteral("|||"),
        QStringLiteral("|Lunch||"),      QStringLiteral("||36:22|2 bowl"), QStringLiteral("|||"),
        QStringLiteral("|Dinner||"),     QStringLiteral("||36:23|2 bowl")};
    EXPECT_EQ(Rows(), expected);
    for (int32_t row = 1; row < Grid().Items().RowCount(); ++row)
        EXPECT_NE(Grid().Items().Meal(row), QStringLiteral("Morning tea")) << row;

    // Two bowls of each food: 2 x its bowl's grams x its energy per 100 g, by
    // hand; the record's analysis is the average of its two days.
    double hand = 0;
    for (int i = 0; i < 6; ++i)
        hand += 2.0 * bowlGrams[i] * kilojoules[i] / 100.0;
    EXPECT_NEAR(Grid().NutrientValue(1, QStringLiteral("PerDay")), hand / 2, hand * 1e-5);
    TestSupport::SaveScreenshot(&Doc(), QStringLiteral("diary-import-sample"));
}

// The import opens a new record in the window: changes to the document
// shown are asked about first, and Cancel imports nothing.
TEST_F(MainWinTransferImportTest, TheOpenDocumentsChangesAreAskedAboutFirst)
{
    Open(applePie);
    Doc().SetDirty(true);
    messages.Answer(GlobalX::MsgResult::Cancel);
    const QStringList lines{QStringLiteral("ZAVO"), QStringLiteral("1.0"), QStringLiteral("Jane Smith"),
                            QStringLiteral("12/05/2013\t10:00"), QStringLiteral("F\t35\t62.5\t168"), QStringLiteral("Code\tx"),
                            QStringLiteral("ME\t1\t\tBreakfast")};
    window->ImportTransferFile(WriteFile(QStringLiteral("Jane.KVV"), lines.join(QLatin1Char('\n')).toLatin1()));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_EQ(Doc().docid(), applePie);
    EXPECT_TRUE(Doc().Dirty());
}

}  // namespace
