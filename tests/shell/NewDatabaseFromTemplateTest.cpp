// A database made with File > New from each shipped template works from its
// first document: once the sample release is imported, a new food record
// shows an analysis of energy, protein, fat, carbohydrate and sodium, and
// its quantities "250 g" and "1 cup" resolve in the household measures the
// template enables. The figures are worked out here from the release's own
// rows.

#include "NewDatabaseFixture.h"


namespace {

const QString kSampleRelease = QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample");

class NewDatabaseFromTemplateTest : public NewDatabaseFixture, public ::testing::WithParamInterface<const char*> {
};

// Butter of the release: per 100 g its energy, protein, fat, carbohydrate
// and sodium, and the grams of its cup, read from the text files.
struct Butter {
    QHash<int, double> per100g;
    double cup = 0;
};

Butter ButterOfTheRelease()
{
    Butter butter;
    QFile values(kSampleRelease + QStringLiteral("/NUT_DATA.txt"));
    if (values.open(QIODevice::ReadOnly))
        while (!values.atEnd()) {
            const QList<QByteArray> fields = values.readLine().split('^');
            if (fields.size() > 2 && fields[0] == "~01001~")
                butter.per100g.insert(fields[1].mid(1, fields[1].size() - 2).toInt(), fields[2].toDouble());
        }
    QFile weights(kSampleRelease + QStringLiteral("/WEIGHT.txt"));
    if (weights.open(QIODevice::ReadOnly))
        while (!weights.atEnd()) {
            const QList<QByteArray> fields = weights.readLine().split('^');
            if (fields.size() > 4 && fields[0] == "~01001~" && fields[3] == "~cup~")
                butter.cup = fields[4].toDouble() / fields[2].toDouble();
        }
    return butter;
}

TEST_P(NewDatabaseFromTemplateTest, AFirstFoodRecordShowsItsAnalysisAndHouseholdMeasuresResolve)
{
    const QString entry = QString::fromLatin1(GetParam());
    ASSERT_NO_FATAL_FAILURE(NewDatabase(entry, entry + QStringLiteral(".kvb")));
    ImportRelease(kSampleRelease);
    ASSERT_TRUE(TestSupport::Unwrapped(messages.Last().text).startsWith(QStringLiteral("Finished importing")))
        << messages.Last().text.toStdString();
    messages.Clear();

    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Food Record"), QStringLiteral("Foods")));
    // The record starts on Day 1 and its meals: the foods go under breakfast.
    ASSERT_EQ(Cells().TextMatrix(1, FoodItemsModel::kDayCol), QStringLiteral("Day 1"));
    ASSERT_EQ(Cells().TextMatrix(2, FoodItemsModel::kMealCol), QStringLiteral("Breakfast"));
    const int32_t first = 3;
    const int32_t second = 4;

    ASSERT_NO_FATAL_FAILURE(Enter(first, FoodItemsModel::kFoodCol, QStringLiteral("Butter,salted")));
    ASSERT_NO_FATAL_FAILURE(Enter(first, FoodItemsModel::kQuantityCol, QStringLiteral("250 g")));
    ASSERT_NO_FATAL_FAILURE(Enter(second, FoodItemsModel::kFoodCol, QStringLiteral("Butter,salted")));
    ASSERT_NO_FATAL_FAILURE(Enter(second, FoodItemsModel::kQuantityCol, QStringLiteral("1 cup")));
    const Butter butter = ButterOfTheRelease();
    ASSERT_GT(butter.cup, 0);
    ShownInTheAnalysis(QStringLiteral("Energy"));
    EXPECT_EQ(Cells().TextMatrix(first, FoodItemsModel::kNutrientCol), QStringLiteral("250.00"));
    EXPECT_EQ(Cells().TextMatrix(second, FoodItemsModel::kNutrientCol), QString::number(butter.cup, 'f', 2))
        << "the release's cup of butter";
    const double grams = 250 + butter.cup;
    const struct {
        const char* name;
        int number;  // the release's nutrient number
    } rows[] = {{"Energy", 268}, {"Protein", 203}, {"Fat", 204}, {"Carbohydrate", 205}, {"Sodium", 307}};
    for (const auto& row : rows) {
        const double expected = butter.per100g.value(row.number) * grams / 100;
        EXPECT_NEAR(ShownInTheAnalysis(QString::fromLatin1(row.name)), expected, std::max(0.01, expected * 0.001)) << row.name;
    }
    EXPECT_EQ(messages.Count(), 0);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("NewDatabase-FoodRecord-") + entry);
}

INSTANTIATE_TEST_SUITE_P(Templates, NewDatabaseFromTemplateTest, ::testing::Values("Standard", "Labelling"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
