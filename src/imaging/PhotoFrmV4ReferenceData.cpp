// The tools frame's commands that keep the project's reference data (new
// nutrient names of the keyed panels added to the Nutrients list, the keyed
// serving sizes split into weights, volumes and household measures) and
// make the phone apps' product databases.

#include "imaging/PhotoFrmV4.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "imaging/ServeSizeText.h"

void PhotoFrmV4::RunReferenceDataUpdate()
{
    // A true result means the writing was refused, so this test stands before the question: the
    // user isn't asked about an update that can't run.
    if (RefuseProjectWriting(QStringLiteral("Update Reference Data")))
        return;
    if (GlobalX::AskQuestion(QStringLiteral("Update reference data?")))
        AddNewNipNutrients(*m_projectDb);
}

void PhotoFrmV4::AddNewNipNutrients(MyDatabase& db)
{
    DebugMod::Proc trace(34142001);
    // The inner "IS NOT NULL" matters: in SQL, NOT IN over a list that holds a Null is true for no
    // row, so a single unnamed nutrient would hide every new name.
    const std::shared_ptr<MyRecordset> names = db.OpenRecordset(
        QStringLiteral("SELECT DISTINCT NutrientName FROM NIPs WHERE NutrientName IS NOT NULL AND NutrientName <> '' "
                       "AND NutrientName NOT IN (SELECT NutrientName FROM Nutrients WHERE NutrientName IS NOT NULL)"),
        DAOConst::dbOpenSnapshot, false);
    QStringList found;
    // The names are copied out and the recordset closed before the question, so no recordset stays
    // open while the user decides or while the rows are written.
    for (; !names->IsEOF(); names->MoveNext())
        found.append(names->FValueStr(QStringLiteral("NutrientName")));
    names->CloseRS();
    if (found.isEmpty() || !GlobalX::AskQuestion(QStringLiteral("new nutrients found, add now?")))
        return;
    // The names are added all together or not at all: a failing INSERT undoes those before it, and
    // the exception goes on to the caller.
    db.BeginTrans();
    try {
        for (const QString& name : std::as_const(found))
            db.Execute(QStringLiteral("INSERT INTO Nutrients (NutrientName) VALUES (?)"), {name});
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

void PhotoFrmV4::NormaliseServeSizes()
{
    DebugMod::Proc trace(34142002);
    if (RefuseProjectWriting(QStringLiteral("Update queries")))
        return;
    MyDatabase& db = *m_projectDb;
    // Answering no skips only the collecting of new texts; the splitting below runs either way.
    if (GlobalX::AskQuestion(QStringLiteral("update table...")))
        db.Execute(QStringLiteral(
            "INSERT INTO ServeSizes (ServingSize, IsNew) SELECT DISTINCT ServingSize, True FROM Products "
            "WHERE ServingSize IS NOT NULL AND ServingSize NOT IN "
            "(SELECT ServingSize FROM ServeSizes WHERE ServingSize IS NOT NULL)"));
    // Every row still marked new is split again, so a better reading of the
    // texts reaches the rows split before.
    const std::shared_ptr<MyRecordset> rows = db.OpenRecordset(
        QStringLiteral("SELECT * FROM ServeSizes WHERE IsNew=True"), DAOConst::dbOpenDynaset, false);
    // Nothing in this loop writes IsNew, so a row split here is split again by the next run.
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const ServeSizeText::Parts parts = ServeSizeText::Split(rows->FValueStr(QStringLiteral("ServingSize")));
        // Edit opens the row for changes and Update stores them, so both must stand around the
        // field assignments and before MoveNext leaves the row.
        rows->Edit();
        MyFields fields = rows->Fields();
        GlobalDBFunctions::SetAmountField(fields[QStringLiteral("ServeWeightG")], parts.weightG);
        GlobalDBFunctions::SetAmountField(fields[QStringLiteral("ServeVolumeML")], parts.volumeML);
        GlobalDBFunctions::SetAmountField(fields[QStringLiteral("KvAmount")], parts.amount);
        GlobalDBFunctions::SetStrField(fields[QStringLiteral("KvMeasure")], parts.measure);
        GlobalDBFunctions::SetStrField(fields[QStringLiteral("Description")], parts.description);
        rows->Update();
    }
    rows->CloseRS();
}

void PhotoFrmV4::GenerateIPhoneDatabase()
{
    if (!GlobalX::AskQuestion(QStringLiteral("Generate IPhone SQLite database?")))
        return;
    SQLiteDatabaseGenerator generator;
    generator.CreateDatabase(*m_projectDb, *this, !IDESwitch(), m_sessionCountry);
}

void PhotoFrmV4::RunLogged(const QString& line)
{
    // The prefix tells the lines of the product database apart from the others in the shared log.
    DebugMod::WriteLog(QStringLiteral("product database: ") + line, false, false);
}
