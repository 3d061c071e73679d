// The tools frame's reference-data commands: new nutrient names of the
// keyed panels, and the keyed serving sizes split into weights, volumes and
// household measures, both through the window's buttons, and the split of
// the texts themselves.

#include "PhotoFrmV4Fixture.h"

#include "core/GlobalX.h"
#include "imaging/ServeSizeText.h"
#include "nutrition/CalcFunctions.h"

#include <QPushButton>

namespace {

// Checks two commands that fill reference tables from what was keyed, and the text split behind
// the second. The split is tested by itself on a table of labels, one case at a time. The command
// tests clear the tables they count, put in known rows, queue the answers to the questions and
// press the button, then compare whole tables as text. Both commands are run again to show that
// rows already there are not added twice or that new ones are split afresh.
constexpr float U = CalcFunctions::kUnknown;

// One label and the parts expected of it, in the order the cases below list them. U stands for a
// number not found, an empty text for a missing measure or description.
struct ServeCase {
    const char* text;
    float weight;
    float volume;
    float amount;
    const char* measure;
    const char* description;
};

class ServeSizeTextTest : public ::testing::TestWithParam<ServeCase>
{
};

// Runs once for each case; the label is added to every check because the parts alone would not
// tell which case failed.
TEST_P(ServeSizeTextTest, TheTextSplitsIntoWeightVolumeAndMeasure)
{
    const ServeCase& c = GetParam();
    const ServeSizeText::Parts parts = ServeSizeText::Split(QString::fromUtf8(c.text));
    EXPECT_FLOAT_EQ(parts.weightG, c.weight) << c.text;
    EXPECT_FLOAT_EQ(parts.volumeML, c.volume) << c.text;
    EXPECT_FLOAT_EQ(parts.amount, c.amount) << c.text;
    // A null QString equals an empty one, so "" covers both.
    EXPECT_EQ(parts.measure, QString::fromUtf8(c.measure)) << c.text;
    EXPECT_EQ(parts.description, QString::fromUtf8(c.description)) << c.text;
}

// The cases fix the limits of the split. The unit must touch its number: "(250ml)" is read but
// "(250 ml)" is not, though the cup is kept. "Approx" and "About" may lead, other words such as
// "Serving size:" may not. "1000g" gives no weight. A word becomes a measure only with an amount
// before it: "30g biscuits" has just a description, "30g (2 biscuits)" has 2 biscuits.
INSTANTIATE_TEST_SUITE_P(
    Labels, ServeSizeTextTest,
    ::testing::Values(ServeCase{"1 cup (250ml)", U, 250, 1, "cup", ""},
                      ServeCase{"30g (2 biscuits)", 30, U, 2, "biscuits", ""},
                      ServeCase{"2 biscuits (30g)", 30, U, 2, "biscuits", ""},
                      ServeCase{"30g biscuits", 30, U, U, "", "biscuits"},
                      ServeCase{"375ml carton", U, 375, U, "", "carton"},
                      ServeCase{"approx. 30g", 30, U, U, "", ""},
                      ServeCase{"Approx 1.5 cups (375ml)", U, 375, 1.5f, "cups", ""},
                      ServeCase{"(30g)", 30, U, U, "", ""},
                      ServeCase{"1 tbsp (20ml) serve", U, 20, 1, "tbsp", ""},
                      ServeCase{"1000g", U, U, U, "", ""},
                      ServeCase{"Serving size: 25g", U, U, U, "", ""},
                      ServeCase{"1 cup (250 ml)", U, U, 1, "cup", ""},
                      ServeCase{"1 bar = 45g", U, U, U, "", ""},
                      ServeCase{"About 2.5g", 2.5f, U, U, "", ""},
                      ServeCase{"12.5ML", U, 12.5f, U, "", ""},
                      ServeCase{"", U, U, U, "", ""}));

class ReferenceDataCommandsTest : public ImagingTest::PhotoFrmV4Fixture
{
protected:
    // The whole result as one text, a line per row. Null is written out as NULL, so it cannot be
    // mistaken for an empty text.
    QString Rows(const QString& sql) const
    {
        const std::shared_ptr<MyDatabase> db = project.Project();
        const std::shared_ptr<MyRecordset> rs = db->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false);
        QStringList rows;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList columns;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant value = rs->FieldValue(i);
                columns << (value.isNull() ? QStringLiteral("NULL") : value.toString());
            }
            rows << columns.join(QLatin1Char('|'));
        }
        rs->CloseRS();
        db->CloseDB();
        return rows.join(QLatin1Char('\n'));
    }
};

TEST_F(ReferenceDataCommandsTest, UpdateReferenceDataAddsEachNewNutrientNameOnce)
{
    project.RunInProject(QStringLiteral("DELETE FROM Nutrients"));
    project.RunInProject(QStringLiteral("DELETE FROM NIPs"));
    // The one name already known, with an id that the update must leave as it is.
    project.RunInProject(QStringLiteral("INSERT INTO Nutrients (NutrientName, KalorvaneNutrientID) VALUES ('Energy', 112)"));
    // Of these six rows only Lutein and Inulin are new: Energy is known, the second Lutein is a
    // repeat, and the empty and Null names must not become nutrients.
    for (const QVariant& name : {QVariant(QStringLiteral("Energy")), QVariant(QStringLiteral("Lutein")),
                                 QVariant(QStringLiteral("Lutein")), QVariant(QStringLiteral("Inulin")),
                                 QVariant(QString()), QVariant()})
        project.RunInProject(QStringLiteral("INSERT INTO NIPs (ProductId, NutrientName) VALUES (1, ?)"), {name});
    auto frm = Open(true, true);
    frm->show();
    ASSERT_TRUE(frm->UpdateRefDataCmd()->isVisible());
    TestSupport::SaveScreenshot(frm.get(), QStringLiteral("PhotoFrmV4-tools-administrator"));

    messages.Answer(GlobalX::MsgResult::No);
    QTest::mouseClick(frm->UpdateRefDataCmd(), Qt::LeftButton);
    // No to the first question ends the command before it looks for names to add.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, QStringLiteral("Update reference data?"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM Nutrients")), QStringLiteral("1"));

    // Two answers, as a Yes to the first question leads to a second one about the names found.
    messages.Answer(GlobalX::MsgResult::Yes);
    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::mouseClick(frm->UpdateRefDataCmd(), Qt::LeftButton);
    // The count runs on over the clicks: one message from the No, two from this run.
    ASSERT_EQ(messages.Count(), 3);
    EXPECT_EQ(messages.Last().text, QStringLiteral("new nutrients found, add now?"));
    // The new names come in without a nutrient id; Energy keeps 112.
    EXPECT_EQ(Rows(QStringLiteral("SELECT NutrientName, KalorvaneNutrientID FROM Nutrients ORDER BY NutrientName")),
              QStringLiteral("Energy|112\nInulin|NULL\nLutein|NULL"));

    // Nothing new: the question of the names is not asked.
    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::mouseClick(frm->UpdateRefDataCmd(), Qt::LeftButton);
    // One more message, not two.
    EXPECT_EQ(messages.Count(), 4);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM Nutrients")), QStringLiteral("3"));
}

TEST_F(ReferenceDataCommandsTest, UpdateQueriesSplitsTheNewServingSizesOfTheProducts)
{
    project.RunInProject(QStringLiteral("DELETE FROM ServeSizes"));
    // Clears the sample's own sizes, so that only the products added below supply any.
    project.RunInProject(QStringLiteral("UPDATE Products SET ServingSize=Null"));
    // A size already handled: its IsNew is False, and 'old' would be overwritten if it were split
    // again.
    project.RunInProject(QStringLiteral("INSERT INTO ServeSizes (ServingSize, IsNew, KvMeasure) VALUES ('1 cup (250ml)', False, 'old')"));
    // The first is already in ServeSizes and the last repeats the third, so four products give two
    // new rows.
    const QStringList sizes = {QStringLiteral("1 cup (250ml)"), QStringLiteral("30g biscuits"),
                               QStringLiteral("2 biscuits (30g)"), QStringLiteral("2 biscuits (30g)")};
    int32_t id = 9000;
    for (const QString& size : sizes)
        project.RunInProject(
            QStringLiteral("INSERT INTO Products (Id, ProductName, Country, Status, ServingSize) VALUES (?, 'P', 'NZ', 0, ?)"),
            {id++, size});
    auto frm = Open(true, true);
    frm->show();
    // The button stays hidden for everyone; a click on it runs the command.
    EXPECT_FALSE(frm->ExecuteQueryCmd()->isVisible());
    messages.Answer(GlobalX::MsgResult::Yes);
    // click() presses the button from code, so it need not be on screen, only enabled.
    frm->ExecuteQueryCmd()->click();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, QStringLiteral("update table..."));
    // The known size keeps 'old' and its Nulls. In the new rows, parts not found are stored as
    // Null, not as the unknown number or an empty text, and IsNew stays true.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ServingSize, IsNew, ServeWeightG, ServeVolumeML, KvAmount, KvMeasure, "
                                  "Description FROM ServeSizes ORDER BY ServingSize")),
              QStringLiteral("1 cup (250ml)|false|NULL|NULL|NULL|old|NULL\n"
                             "2 biscuits (30g)|true|30|NULL|2|biscuits|NULL\n"
                             "30g biscuits|true|30|NULL|NULL|NULL|biscuits"));

    // No: nothing is added, and the rows still new are split again.
    project.RunInProject(QStringLiteral("UPDATE ServeSizes SET KvMeasure='x' WHERE IsNew=True"));
    // A size that would make a fourth row if the answer were Yes.
    project.RunInProject(
        QStringLiteral("INSERT INTO Products (Id, ProductName, Country, Status, ServingSize) VALUES (9100, 'Q', 'AU', 0, '375ml carton')"));
    messages.Answer(GlobalX::MsgResult::No);
    frm->ExecuteQueryCmd()->click();
    // No stops only the adding: 'x' is gone from both new rows, replaced by "biscuits" in one and
    // by Null in the other, whose text has no measure.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ServingSize, KvMeasure FROM ServeSizes ORDER BY ServingSize")),
              QStringLiteral("1 cup (250ml)|old\n2 biscuits (30g)|biscuits\n30g biscuits|NULL"));
}

}  // namespace
