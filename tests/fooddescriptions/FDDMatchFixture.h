#pragma once
// Survey databases for the matching of food descriptions: a study database
// named as its study kind is, with its descriptions in the folder "Foods",
// the reference data sources written beside it and installed, and the
// matching-terms file of its study kind in the same folder.

#include "StudyDatabaseFixture.h"
#include "StudySourcesFixture.h"

#include "data/DatabaseTools.h"
#include "docmodel/StoredDocumentOpener.h"
#include "fooddescriptions/MapFDDFoodsBuilder.h"

#include <QFileInfo>

#include <vector>

namespace FDDMatchTest {

// The folder of the descriptions; from 100 up, as the default mappings'
// clearing expects.
constexpr int32_t kFoodsFolder = 120;

struct Food {
    QString name;
    int32_t id;
    bool hidden = false;
};

struct Reference {
    int32_t id;
    std::vector<Food> foods;
};

// One row of the matching-terms table; a null value stands for an empty cell.
struct TermRow {
    QVariant source{};
    QVariant term{};
    QVariant priority{};
    QVariant synonyms{};
    QVariant keyword{};
    QVariant reversible{};
};

inline void WriteTermsFile(const QString& path, const std::vector<TermRow>& rows)
{
    DAODBEngine::CreateDatabase(path);
    auto d = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    d->Execute(QStringLiteral("CREATE TABLE FDDMatchingTerms (Source TEXT(50), Term TEXT(255), Priority TEXT(10), "
                              "Synonyms TEXT(255), Keyword TEXT(100), Reversible BOOLEAN)"));
    for (const TermRow& r : rows)
        d->Execute(QStringLiteral("INSERT INTO FDDMatchingTerms (Source, Term, Priority, Synonyms, Keyword, Reversible) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {r.source, r.term, r.priority, r.synonyms, r.keyword, r.reversible.toBool() ? -1 : 0});
    d->CloseDB();
}

// A description: a food document of the folder "Foods".
struct Description {
    int32_t id;
    QString name;
    int32_t calcMethod = 0;
};

inline void AddDescriptions(MyDatabase& d, const std::vector<Description>& descriptions)
{
    for (const Description& x : descriptions)
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType, BasedOnTemplateID, CalcMethod) "
                                 "VALUES (?, ?, ?, 1, 1, ?)"),
                  {x.id, x.name, kFoodsFolder, x.calcMethod});
}

inline void AddMappingRow(MyDatabase& d, int32_t id, int32_t seqNo, const QString& name, const QVariant& source,
                          int32_t food, const QString& note)
{
    d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, FoodDSId, FoodId, Qty, Note) "
                             "VALUES (?, ?, ?, ?, ?, '1g', ?)"),
              {id, seqNo, name, source, food, note});
}

class FDDMatchDatabaseTest : public StudyTest::StudyDatabaseTest {
protected:
    void SetUp() override
    {
        StudyTest::StudyDatabaseTest::SetUp();
        StoredDocumentOpener::Register();
    }
    void TearDown() override
    {
        StudyTest::StudyDatabaseTest::TearDown();
        StudyTest::ForgetSources();
        DatabaseTools::DocumentOpener::Set({});
    }

    // The survey database with its descriptions (and what fill adds), the
    // reference sources installed from its folder and, unless terms is
    // null, its matching-terms file; opened as db.
    void MakeSurvey(const QString& fileName, const std::vector<Description>& descriptions,
                    const std::vector<Reference>& references, const std::vector<TermRow>* terms = nullptr,
                    const std::function<void(MyDatabase&)>& fill = {})
    {
        path = MakeDatabase(fileName, [&](MyDatabase& d) {
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Foods')"), QVariantList{kFoodsFolder});
            AddDescriptions(d, descriptions);
            if (fill)
                fill(d);
        });
        ASSERT_FALSE(path.isEmpty());
        folder = QFileInfo(path).absolutePath();
        std::vector<StudyTest::Source> sources;
        for (const Reference& reference : references)
            sources.push_back({reference.id, static_cast<int>(reference.foods.size()), [reference](kvsdrv& drv) {
                                   for (size_t i = 0; i < reference.foods.size(); ++i)
                                       KvsTestFiles::PutFood(drv, static_cast<int32_t>(i), reference.foods[i].name,
                                                             reference.foods[i].id, reference.foods[i].hidden);
                               }});
        ASSERT_NO_FATAL_FAILURE(StudyTest::InstallSources(folder, sources));
        if (terms)
            WriteTermsFile(folder + QLatin1Char('/') + TermsFileName(fileName), *terms);
        ASSERT_NO_FATAL_FAILURE(Open(path));
    }
    static QString TermsFileName(const QString& fileName)
    {
        if (fileName.startsWith(QLatin1String("pastrel"), Qt::CaseInsensitive))
            return QStringLiteral("PastrelFDDMatchingTerms.MDB");
        if (fileName.startsWith(QLatin1String("vollarn"), Qt::CaseInsensitive))
            return QStringLiteral("VollarnFDDMatchingTerms.MDB");
        return QStringLiteral("FDDMatchingTerms.MDB");
    }
    // The mapping rows of a description as "SeqNo|FoodName|FoodDSId:FoodId|Qty|Note".
    QStringList MappingRows(int32_t id)
    {
        const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE Id = ? ORDER BY SeqNo"),
                                                DAOConst::dbOpenSnapshot, false, {id});
        QStringList rows;
        for (; !rs->IsEOF(); rs->MoveNext())
            rows << QString::number(rs->FValueLng(QStringLiteral("SeqNo"), -1)) + QLatin1Char('|') +
                        rs->FValueStr(QStringLiteral("FoodName")) + QLatin1Char('|') +
                        rs->FValueStr(QStringLiteral("FoodDSId")) + QLatin1Char(':') +
                        rs->FValueStr(QStringLiteral("FoodId")) + QLatin1Char('|') + rs->FValueStr(QStringLiteral("Qty")) +
                        QLatin1Char('|') + rs->FValueStr(QStringLiteral("Note"));
        rs->CloseRS();
        return rows;
    }

    QString path;
    QString folder;
};

}  // namespace FDDMatchTest
