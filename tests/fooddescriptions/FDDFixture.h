#pragma once
// Food description databases for the tree and transform tests: copies of the
// food database template with the tables of a food description database
// (the term tables, the food groups, an older description list), a folder
// "Foods" (5) for the descriptions and the deleted-items folder 15 they are
// dropped into.

#include "StudyDatabaseFixture.h"

#include "docmodel/StoredDocumentOpener.h"
#include "data/DatabaseTools.h"

#include <QStringList>

namespace FDDTest {

constexpr int32_t kFoods = 5;
constexpr int32_t kDropped = 15;

inline void AddFDDTables(MyDatabase& d)
{
    d.Execute(QStringLiteral("CREATE TABLE DocTerms (ID LONG, seq LONG, term TEXT(255), name TEXT(255))"));
    d.Execute(QStringLiteral("CREATE TABLE DocTerms2 (Term TEXT(255), NewTerm TEXT(255), IsSplit BOOLEAN, "
                             "DelTerm BOOLEAN, DelFood BOOLEAN, Questions TEXT(255))"));
    d.Execute(QStringLiteral("CREATE TABLE AUSNUTFoodGroups (id LONG, IsHomemadeOrCommercial BOOLEAN, "
                             "Additions TEXT(255))"));
    d.Execute(QStringLiteral("CREATE TABLE DocumentsVollarnFDD (Name TEXT(255))"));
    d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Foods')"), QVariantList{kFoods});
    d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'FDD Deleted')"), QVariantList{kDropped});
}

// One description: a food document (type 1, from the template "Food").
struct Doc {
    int32_t id;
    QString name;
    int32_t folder = kFoods;
    QVariant foodGroup{};
    QVariant description{};
};

inline void AddDoc(MyDatabase& d, const Doc& doc)
{
    d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType, BasedOnTemplateID, FoodGroup, "
                             "Description) VALUES (?, ?, ?, 1, 1, ?, ?)"),
              {doc.id, doc.name, doc.folder, doc.foodGroup, doc.description});
}

// Descriptions numbered from firstId in folder "Foods".
inline void AddDocs(MyDatabase& d, const QStringList& names, int32_t firstId = 100)
{
    for (const QString& name : names)
        AddDoc(d, {firstId++, name});
}

// One row of the term table as an editor marked it.
struct Term {
    QString term;
    QVariant newTerm{};
    bool isSplit = false;
    bool delTerm = false;
    bool delFood = false;
};

inline void AddTerm(MyDatabase& d, const Term& t)
{
    d.Execute(QStringLiteral("INSERT INTO DocTerms2 (Term, NewTerm, IsSplit, DelTerm, DelFood) VALUES (?, ?, ?, ?, ?)"),
              {t.term, t.newTerm, t.isSplit ? -1 : 0, t.delTerm ? -1 : 0, t.delFood ? -1 : 0});
}

inline void AddGroup(MyDatabase& d, int32_t id, bool homemadeOrCommercial, const QVariant& additions = {})
{
    d.Execute(QStringLiteral("INSERT INTO AUSNUTFoodGroups (id, IsHomemadeOrCommercial, Additions) VALUES (?, ?, ?)"),
              {id, homemadeOrCommercial ? -1 : 0, additions});
}

class FDDDatabaseTest : public StudyTest::StudyDatabaseTest {
protected:
    void SetUp() override
    {
        StudyTest::StudyDatabaseTest::SetUp();
        StoredDocumentOpener::Register();
    }
    void TearDown() override
    {
        StudyTest::StudyDatabaseTest::TearDown();
        DatabaseTools::DocumentOpener::Set({});
    }

    // A food description database named fileName with the descriptions
    // and whatever fill adds; closed.
    static QString MakeFDD(const QString& fileName, const std::function<void(MyDatabase&)>& fill,
                           const QString& folder = QString())
    {
        return MakeDatabase(fileName,
                            [&fill](MyDatabase& d) {
                                AddFDDTables(d);
                                if (fill)
                                    fill(d);
                            },
                            folder);
    }

    // The names of a folder's documents (every food folder when folder is
    // 0), in name order.
    QStringList Names(int32_t folder = 0)
    {
        const QString sql = folder == 0 ? QStringLiteral("SELECT Name FROM Documents WHERE FolderID <> 3 ORDER BY Name, ID")
                                        : QStringLiteral("SELECT Name FROM Documents WHERE FolderID = ? ORDER BY Name, ID");
        const auto rs = db->DB()->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false,
                                                folder == 0 ? QVariantList{} : QVariantList{folder});
        QStringList names;
        for (; !rs->IsEOF(); rs->MoveNext())
            names << rs->FValueStr(QStringLiteral("Name"));
        rs->CloseRS();
        return names;
    }
    int32_t FolderOf(int32_t docId)
    {
        return Text(QStringLiteral("SELECT FolderID FROM Documents WHERE ID = ") + QString::number(docId)).toInt();
    }
    int32_t FolderId(const QString& name)
    {
        const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT ID FROM Folders WHERE Name = ?"),
                                                DAOConst::dbOpenSnapshot, false, {name});
        const int32_t id = rs->IsEOF() ? -1 : rs->FValueLng(QStringLiteral("ID"), -1);
        rs->CloseRS();
        return id;
    }
    QString DescriptionOf(const QString& name)
    {
        const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT Description FROM Documents WHERE Name = ?"),
                                                DAOConst::dbOpenSnapshot, false, {name});
        const QString text = rs->IsEOF() ? QStringLiteral("<none>") : rs->FValueStr(QStringLiteral("Description"));
        rs->CloseRS();
        return text;
    }
};

}  // namespace FDDTest
