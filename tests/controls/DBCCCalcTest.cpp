// The database control's calculation and settings members: what they
// answer without a database, and that they reach it when one is held.

#include "DBCCFixture.h"

#include "nutrition/IList.h"

using namespace DBCCTestSupport;

namespace {

using DBCCCalcTest = DBCCTest;

TEST_F(DBCCCalcTest, CalcAmountWithoutADatabaseMakesAnUnknownComposition)
{
    DBCC control;
    QString newName, newKey, newMeasure;
    int16_t mapStatus = 0, errorCode = 0;
    // Fixes all the arguments but the composition, so the two runs below differ only in whether
    // one is handed in.
    const auto calc = [&](CompositionRef& c) {
        control.CalcAmount(c, QStringLiteral("Apple"), QStringLiteral("1:2"), 100.0f, QStringLiteral("g"), QString(),
                           QString(), newName, newKey, newMeasure, mapStatus, errorCode, nullptr, false, true);
    };
    // A null reference goes in, and the call has to put a new object into it.
    CompositionRef none;
    calc(none);
    ASSERT_NE(none, nullptr) << "a new composition";
    for (int32_t id : {0, 1, 4, 300})
        EXPECT_EQ(none->nutrient(id), -32.0f) << id;
    EXPECT_EQ(none->IList()->Count(), 0);

    // A composition given keeps its object and loses its values and ingredients.
    auto given = std::make_shared<Composition>();
    // Given a value and an ingredient first, so that their removal can be seen.
    given->SetNutrient(1, 250.0f);
    auto flour = std::make_shared<Composition>();
    flour->SetNutrient(0, 50.0f);
    flour->IList()->SetIngredientType(IList::kSimpleIngredient);
    flour->IList()->SetDeclarationName(QStringLiteral("Flour"));
    given->IList()->AddIngredient(flour);
    ASSERT_EQ(given->IList()->Count(), 1);
    // A second reference to the same object. If the call replaced the composition instead of
    // emptying it, this one would change while the first kept the old object.
    CompositionRef same = given;
    calc(same);
    EXPECT_EQ(same, given);
    EXPECT_EQ(given->nutrient(1), -32.0f);
    EXPECT_EQ(given->IList()->Count(), 0);
    EXPECT_EQ(newName, QString()) << "the outputs are left alone";
}

TEST_F(DBCCCalcTest, UnboundWeightsAndSettings)
{
    DBCC control;
    // Starts at 12 so that the -32 below is known to have been written by the call.
    float weight = 12.0f;
    control.CalcWeight(weight, QStringLiteral("1:2"), QStringLiteral("1 cup"), QString());
    EXPECT_EQ(weight, -32.0f);
    control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 3);
    control.SaveUserSettingBoolean(QStringLiteral("Folders"), QStringLiteral("ShowHiddenFolders"), true);
    // Without a database the caller's default is not used: true is passed and false comes back,
    // and likewise 0 comes back instead of 5. The values saved just before are not kept either.
    EXPECT_FALSE(control.GetUserSettingBoolean(QStringLiteral("Folders"), QStringLiteral("ShowHiddenFolders"), true));
    EXPECT_EQ(control.GetUserSettingLong(QStringLiteral("View"), QStringLiteral("DocShowType"), 5), 0);
    EXPECT_EQ(control.GetUserSetting(QString(), QStringLiteral("LastFolderID"), QStringLiteral("7")), QString());
}

TEST_F(DBCCCalcTest, BoundSettingsBelongToTheDatabase)
{
    DBCC control;
    // The path is set before anything is saved, since an unbound control keeps no settings.
    control.Setdatabasepath(NewDatabase());
    control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 3);
    control.SaveUserSettingBoolean(QStringLiteral("Folders"), QStringLiteral("ShowHiddenFolders"), true);
    // The default passed is the opposite of the saved value, so a true answer can only come from
    // the database.
    EXPECT_TRUE(control.GetUserSettingBoolean(QStringLiteral("Folders"), QStringLiteral("ShowHiddenFolders"), false));
    EXPECT_EQ(control.GetUserSettingLong(QStringLiteral("View"), QStringLiteral("DocShowType"), 5), 3);
    // With a database held, a key never saved does give the caller's default.
    EXPECT_EQ(control.GetUserSettingLong(QStringLiteral("View"), QStringLiteral("Missing"), 5), 5);
    // Saved as a number, read back as text.
    EXPECT_EQ(control.GetUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 0, 3, true),
              QStringLiteral("3"));

    DBCC other;
    other.Setdatabasepath(NewDatabase());
    // The default comes back, so the 3 saved through the first control is not shared between
    // databases.
    EXPECT_EQ(other.GetUserSettingLong(QStringLiteral("View"), QStringLiteral("DocShowType"), 5), 5)
        << "another database has its own";
}

TEST_F(DBCCCalcTest, NutValOfANegativeNutrientAsksNothing)
{
    DBCC bound;
    bound.Setdatabasepath(NewDatabase());
    DBCC unbound;
    // Two ways to the same answer: the bound control is asked for nutrient -1, the unbound one for
    // the ordinary nutrient 4.
    for (DBCC* control : {&bound, &unbound}) {
        // Five different starting values, none of them -32, so an output left unwritten would
        // show.
        float n100 = 1, nmj = 2, n100dw = 3, perWeight = 4, perEnergy = 5;
        QVariant units = QStringLiteral("mg");
        QString qty = QStringLiteral("1 cup");
        // A data source that is not installed: asking would find no food.
        control->NutVal(QStringLiteral("99:1"), control == &bound ? -1 : 4, n100, nmj, n100dw, units, perWeight,
                        perEnergy, qty);
        for (float value : {n100, nmj, n100dw, perWeight, perEnergy})
            EXPECT_EQ(value, -32.0f);
        // The quantity is emptied, while the units keep what the caller put in.
        EXPECT_EQ(qty, QString());
        EXPECT_EQ(units, QVariant(QStringLiteral("mg"))) << "left as it was";
    }
}

TEST_F(DBCCCalcTest, NutValOfAnEmptyFoodKeyIsAFatalReport)
{
    DBCC control;
    control.Setdatabasepath(NewDatabase());
    float n100 = 0, nmj = 0, n100dw = 0, perWeight = 0, perEnergy = 0;
    QVariant units;
    QString qty;
    // The fatal report would end the program; under test it surfaces as an exception that can be
    // caught, which lets the signature be read afterwards.
    EXPECT_THROW(control.NutVal(QString(), 4, n100, nmj, n100dw, units, perWeight, perEnergy, qty),
                 TestSupport::ProcessEnded);
    // Only the end of the signature is compared, so whatever stands before it is free to vary.
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-DBC72385423"))) << WER::Signature().toStdString();
}

}  // namespace
