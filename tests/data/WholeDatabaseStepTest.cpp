// A whole-database step (the data source publisher's, the analyses export)
// calculates its documents without keeping the compositions each was summed
// from: on the shipped sample and on a generated database of recipes nested
// five deep, every document's values, derivation codes, messages, error
// code and ingredient statement equal those of the calculation that keeps
// them, and the step's compositions hold no relationships.

#include "FoodDatabaseTest.h"

#include "db/MyRecordset.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/XList.h"
#include "support/GeneratedRecipeDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

namespace GeneratedRecipes = TestSupport::GeneratedRecipes;

// What a step reads of one document calculated per 100 g.
struct StepResult {
    int16_t errorCode = 0;
    std::vector<float> values;
    std::vector<int32_t> derivations;
    QStringList messages;
    int32_t entries = 0;
    QString statement;
    int32_t relationships = 0;  // the XList of the document and of its entries

    bool operator==(const StepResult& other) const
    {
        return errorCode == other.errorCode && values == other.values && derivations == other.derivations &&
               messages == other.messages && entries == other.entries && statement == other.statement;
    }
};

class WholeDatabaseStepTest : public FoodDatabaseTest
{
protected:
    void TearDown() override
    {
        XList::SetGenAnalyserDataOn(false);
        FoodDatabaseTest::TearDown();
    }

    StepResult Calculate(int32_t id, const QString& name)
    {
        CompositionRef c;
        QString newName, newKey, newMeasure;
        int16_t mapStatus = 0;
        StepResult r;
        db.CalcAmount(c, name, QString::number(id), 100.0f, QStringLiteral("G"), QStringLiteral("G"), QString(),
                      newName, newKey, newMeasure, mapStatus, r.errorCode, nullptr, false, true);
        if (!c)
            return r;
        for (int32_t n = 0; n <= Composition::kUpperBound; ++n) {
            r.values.push_back(c->nutrient(n));
            r.derivations.push_back(static_cast<int32_t>(c->NutrientDerivation(n)));
            r.messages << c->NutrientMessage(n);
        }
        const IListRef& list = c->IList();
        r.entries = list->Count();
        r.relationships = c->XList()->Count();
        for (int32_t e = 0; e < list->Count(); ++e)
            if (list->ItemComposition(e))
                r.relationships += list->ItemComposition(e)->XList()->Count();
        r.statement = list->listing(0, false, nullptr, 100.0f, QString());
        return r;
    }
};

struct StepDatabase {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* documents;  // the step's documents, by id
};

TEST_F(WholeDatabaseStepTest, DocumentsCalculatedWithoutRelationshipsGiveTheSameResults)
{
    const StepDatabase databases[] = {
        {"sample",
         [](const QString& path) { QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path); },
         "SELECT ID, Name FROM Documents ORDER BY ID"},
        {"nested recipes", [](const QString& path) { GeneratedRecipes::Create(path); },
         "SELECT ID, Name FROM Documents WHERE ID<=200 OR ID>=100000 ORDER BY ID"},
    };
    for (const StepDatabase& d : databases) {
        SCOPED_TRACE(d.name);
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/step-") + QString::fromLatin1(d.name);
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/foods.kvb");
        d.make(path);
        ASSERT_TRUE(db.OpenDB2(path));
        std::vector<std::pair<int32_t, QString>> documents;
        {
            const auto rs = db.DB()->OpenRecordset(QString::fromLatin1(d.documents), DAOConst::dbOpenSnapshot, false);
            for (; !rs->IsEOF(); rs->MoveNext())
                documents.emplace_back(rs->FieldValue(0).toInt(), rs->FieldValue(1).toString());
            rs->CloseRS();
        }
        ASSERT_GT(documents.size(), 50u);
        XList::SetGenAnalyserDataOn(true);
        std::vector<StepResult> kept;
        for (const auto& [id, name] : documents)
            kept.push_back(Calculate(id, name));
        int32_t withRelationships = 0;
        int32_t withEntries = 0;
        for (size_t i = 0; i < documents.size(); ++i) {
            const StepResult step = [&] {
                const XList::Pause noRelationships;
                return Calculate(documents[i].first, documents[i].second);
            }();
            SCOPED_TRACE(documents[i].second.toStdString());
            EXPECT_TRUE(step == kept[i]);
            EXPECT_EQ(step.statement, kept[i].statement);
            EXPECT_EQ(step.relationships, 0);
            withRelationships += kept[i].relationships > 0;
            withEntries += kept[i].entries > 1;
        }
        // The documents hold recipes, whose calculation kept what it was
        // summed from.
        EXPECT_GE(withEntries, 5);
        EXPECT_GE(withRelationships, 5);
        EXPECT_FALSE(XList::Paused());
        db.CloseDB();
    }
}

}  // namespace
