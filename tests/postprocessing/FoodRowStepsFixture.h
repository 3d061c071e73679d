#pragma once
// Survey databases for the steps over recall food rows: documents with their
// rows, measures and volume factors, and a step run as the window runs it.

#include "fooddescriptions/StudyDatabaseFixture.h"

#include "core/KvError.h"
#include "core/WER.h"
#include "data/DatabaseTools.h"
#include "docmodel/StoredDocumentOpener.h"
#include "postprocessing/DBUtilsFrm.h"
#include "postprocessing/PostInterviewProcessingTasks.h"

#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QTest>

namespace FoodRowTest {

// One DocFoods row.
struct Row {
    int32_t doc;
    int32_t seqNo;
    QString foodName;
    QVariant qty{};
    QVariant foodId{};
    QVariant ql{};
    QVariant note{};
    QVariant foodDSId{};
};

inline void AddRow(MyDatabase& d, const Row& r)
{
    d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodId, Reserved5, Note, FoodDSID) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {r.doc, r.seqNo, r.foodName, r.qty, r.foodId, r.ql, r.note, r.foodDSId});
}

// A food document (type 1) made from the template "Food", in folder, with
// its map-to key and volume factor.
inline void AddFood(MyDatabase& d, int32_t id, const QString& name, int32_t folder = 1, const QVariant& mapTo = {},
                    const QVariant& volumeML = {}, const QVariant& volumeG = {}, const QVariant& notes = {})
{
    d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType, MapTo, VolumeML, VolumeG, Notes, "
                             "BasedOnTemplateID) VALUES (?, ?, ?, 1, ?, ?, ?, ?, 1)"),
              {id, name, folder, mapTo, volumeML, volumeG, notes});
}

inline void AddMeasure(MyDatabase& d, int32_t id, const QString& measure, const QVariant& weight,
                       const QVariant& description = {})
{
    d.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight, Description) VALUES (?, ?, ?, ?)"),
              {id, measure, weight, description});
}

// Milk with its cup and slice, and the study's edited measures beside
// them: the cup's weight edited, a glass and a mug by volume, a jug with
// neither, and a pot of a food the study lacks.
inline void AddMilkWithEditedMeasures(MyDatabase& d)
{
    d.Execute(QStringLiteral("CREATE TABLE DocMeasuresEditable (Id LONG, Measure TEXT(50), Volume SINGLE, "
                             "EPWeight SINGLE, Description TEXT(255))"));
    AddFood(d, 800, QStringLiteral("milk"), 1, {}, 1, 1.25);
    AddMeasure(d, 800, QStringLiteral("cup"), 240, QStringLiteral("old"));
    AddMeasure(d, 800, QStringLiteral("slice"), 30);
    d.Execute(QStringLiteral("INSERT INTO DocMeasuresEditable (Id, Measure, Volume, EPWeight, Description) "
                             "VALUES (800, 'cup', NULL, 250, 'edited'), (800, 'glass', 250, NULL, 'tall'), "
                             "(800, 'jug', NULL, NULL, 'j'), (801, 'pot', 100, NULL, 'p'), "
                             "(800, 'mug', 300, 310, 'm')"));
}

// A recall of one interview (100, "1:1") whose three rows name
// "bread,white,DK", "soup,other" and "apple" (1 slice, data source 77, food
// 7), and a food "apple" (50) that is none of them yet.
inline void AddThreeRowRecall(MyDatabase& d)
{
    StudyTest::AddRecall(d, {100, "1:1"});
    AddFood(d, 50, QStringLiteral("apple"), 1);
    int seqNo = 0;
    for (const char* name : {"bread,white,DK", "soup,other", "apple"})
        AddRow(d, {100, seqNo++, QString::fromUtf8(name), QStringLiteral("1 slice"), 77, {}, {}, 7});
}

class FoodRowSteps : public StudyTest::StudyDatabaseTest {
protected:
    // Documents open through the document model, as in the program.
    void SetUp() override
    {
        StudyTest::StudyDatabaseTest::SetUp();
        StoredDocumentOpener::Register();
        // No message is shown while a transaction of the program's is open.
        messages.RefuseInsideTransaction();
    }
    void TearDown() override
    {
        delete window.data();
        StudyTest::StudyDatabaseTest::TearDown();
        DatabaseTools::DocumentOpener::Set({});
    }
    // The utilities window on the open database, shown.
    void ShowUtilities()
    {
        window = new DBUtilsFrm(&owner);
        window->Init(db);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // Clicks the entry of the list, which must read caption.
    void SelectEntry(int row, const QString& caption)
    {
        QListWidget* list = window->List();
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(list->currentItem()->text(), caption);
    }
    // Runs the step; the error it ended with ("" when none), and what it had
    // not committed rolled back, as the window does.
    QString RunStep(void (PostInterviewProcessingTasks::*step)())
    {
        PostInterviewProcessingTasks tasks;
        tasks.Init(db, progress);
        const int depth = db->DB()->TransactionDepth();
        QString error;
        try {
            if (!Err::Trap([&] { (tasks.*step)(); }))
                error = Err::Current().description;
        } catch (const TestSupport::ProcessEnded&) {
            ADD_FAILURE() << "fatal: " << WER::Signature().toStdString();
        }
        while (db->DB()->TransactionDepth() > depth)
            db->Rollback(true);
        return error;
    }
    // The rows of a query, columns joined by "|", Null as "<null>".
    QStringList Rows(const QString& sql) { return RowsIn(*db->DB(), sql); }
    static QStringList RowsIn(MyDatabase& database, const QString& sql)
    {
        QStringList rows;
        const auto rs = database.OpenRecordset(sql, DAOConst::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList columns;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant v = rs->Fields().Item(i).value();
                columns << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << columns.join(QLatin1Char('|'));
        }
        rs->CloseRS();
        return rows;
    }
    QStringList Shown() const
    {
        QStringList shown;
        for (const auto& message : messages.Messages())
            shown << TestSupport::Unwrapped(message.text);
        return shown;
    }

    QString path;
    QWidget owner;
    QPointer<DBUtilsFrm> window;
};

}  // namespace FoodRowTest
