// Supplements and medicines: their folders and their zero weights, and the
// volume flags of foods measured by a volume.

#include "postprocessing/PostInterviewProcessingTasks.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProgressReporter.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Measures.h"

namespace {

// The keywords of each folder, in the order they are tried: the last
// keyword a name holds decides, so a medicine keyword wins.
struct KeywordFolder {
    // Keywords are separated by semicolons. Those at either end produce empty parts, which the
    // split in the loop drops; an empty keyword could otherwise match any name.
    const char* keywords;
    const char* folder;
};
// A new entry at the end takes precedence over all entries before it.
constexpr KeywordFolder kSupplementFolders[] = {
    {";Supplement;Vitamin;Multivitamin;Caltrate;Iron Supplement;Zinc Supplement;Centrum;Cod liver oil supplement;"
     "Fish oil;Glucosamine;Omega 3 supplement;Selenium Supplement;Echinacea;Evening Primrose;Folic Acid Supplement;"
     "Ginkgo;Inner Health Plus;Magnesium;",
     "Supplements"},
    {";Medication;Aspirin;Lipitor;Solavert;", "Medicines"},
};

}  // namespace

// Sorts documents of DocType 1 into folders by the words in their names.
// SetSupplementAndMedicineTo0 picks its documents by these folders, so it depends on this step
// having run.
void PostInterviewProcessingTasks::FixFolderForSupplementsAndMedicines()
{
    DebugMod::Proc trace(27123001);
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral(" FROM Documents ") +
                                           QStringLiteral(" WHERE DocType=1 ") + QStringLiteral(" ORDER BY Name"),
                                       0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    // Holds one folder id for each entry of kSupplementFolders, in the same order. The loop below
    // uses one index for both lists, so neither may be filtered or sorted on its own.
    QList<int32_t> folders;
    for (const KeywordFolder& list : kSupplementFolders)
        folders << FolderOrNew(*mDB, QLatin1String(list.folder));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Name")));
        // The value -1 stands for no keyword found, and such a document stays in the folder it
        // has.
        int32_t target = -1;
        // The search does not stop at the first hit. "Magnesium with Aspirin" first gets the id of
        // "Supplements" and then that of "Medicines", which remains. Keywords match anywhere in
        // the name, not only as whole words.
        for (qsizetype i = 0; i < folders.size(); ++i)
            for (const QString& keyword :
                 QString::fromLatin1(kSupplementFolders[i].keywords).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (GlobalX::Contains(name, keyword))
                    target = folders.at(i);
        if (target != -1) {
            rs->Edit();
            GlobalDBFunctions::SetLngField2(rs->Fields().Item(QStringLiteral("FolderId")), target);
            rs->Update();
        }
        mProgress->Increment();
    }
    rs->CloseRS();
}

void PostInterviewProcessingTasks::ExtractSupplementsAndMedicines()
{
    DebugMod::Proc trace(27123002);
    // "Vitamins" is a folder of its own here, while FixFolderForSupplementsAndMedicines puts names
    // with "Vitamin" under "Supplements".
    for (const char* folder : {"Supplements", "Medicines", "Vitamins"})
        FolderOrNew(*mDB, QLatin1String(folder));
    const auto rs = mDB->OpenRecordset(
        QStringLiteral("SELECT id,Name,FolderID ") + QStringLiteral(" FROM Documents ") + QStringLiteral(" ORDER BY Name"),
        0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    mProgress->Start();
    mDB->BeginTrans();
    for (; !rs->IsEOF(); rs->MoveNext())
        mProgress->Increment();
    mDB->CommitTrans();
    rs->CloseRS();
}

// Marks the document of each measure whose description gives a volume by setting its VolumeML to
// 1. With VolumeG still null, that is the pair of values UpdateUnknownVCFs selects on.
void PostInterviewProcessingTasks::AddVCFFlagsWhereDocMeasuresNoteSpecifiesVolume()
{
    DebugMod::Proc trace(27123003);
    // The description must begin with "$VOL=" and have a closing "$" later on: "$VOL=250$ cup" is
    // selected, "$VOL=250" is not.
    const auto measures =
        mDB->OpenRecordset(QStringLiteral("SELECT * FROM DocMeasures WHERE Description LIKE '$VOL=*$*' "), 0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*measures));
    for (; !measures->IsEOF(); measures->MoveNext()) {
        // A measure of no document flags nothing.
        const auto document = mDB->DB()->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE Id=?"),
                                                       DAOConst::dbOpenDynaset, false,
                                                       {measures->FValue(QStringLiteral("Id"))});
        // Only an unknown volume is set, so a factor entered earlier keeps its value. When a
        // document has several such measures, the first sets the 1 and the others find it known
        // and change nothing.
        if (!document->IsEOF() &&
            CalcFunctions::IsUnknown(GlobalDBFunctions::ReadAmountField(document->Fields().Item(QStringLiteral("VolumeML"))))) {
            document->Edit();
            GlobalDBFunctions::SetAmountField(document->Fields().Item(QStringLiteral("VolumeML")), 1);
            document->Update();
        }
        document->CloseRS();
        mProgress->Increment();
    }
    measures->CloseRS();
}

void PostInterviewProcessingTasks::AddVCFFlagsWhereRefMeasureIsVolume()
{
    DebugMod::Proc trace(27123004);
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE NOT FoodId IS NULL"), 0);
    const std::shared_ptr<Measures> household = mDB->Measures();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QString amount, unit, note;
        CalcFunctions::SplitQuantityText(GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Qty"))), amount, unit, note);
        const int16_t index = household->Find(unit);
        // The sign is tested first, so that isvolume is never asked about a unit the list does not
        // have.
        if (index < 0 || !household->isvolume(index))
            continue;
        const auto document = mDB->DB()->OpenRecordset(QStringLiteral("SELECT VolumeML FROM Documents WHERE Id=?"),
                                                       DAOConst::dbOpenSnapshot, false,
                                                       {rs->FValue(QStringLiteral("FoodId"))});
        if (!document->IsEOF())
            GlobalDBFunctions::ReadAmountField(document->Fields().Item(QStringLiteral("VolumeML")));
        document->CloseRS();
    }
    rs->CloseRS();
}

// Works in two steps for each document: the document row gets its calculation method and, where
// needed, a zero VolumeG; then its measures lose their weights.
void PostInterviewProcessingTasks::SetSupplementAndMedicineTo0()
{
    DebugMod::Proc trace(27135001);
    // A folder the database lacks has the id -1, which no document has.
    const int32_t medicines = mDB->FolderIdFromName(QStringLiteral("Medicines"));
    const int32_t supplements = mDB->FolderIdFromName(QStringLiteral("Supplements"));
    const auto rs = mDB->DB()->OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral(" FROM Documents ") +
                                                 QStringLiteral(" WHERE (FolderId=? OR FolderId=?)") +
                                                 QStringLiteral(" ORDER BY Name"),
                                             DAOConst::dbOpenDynaset, false, {medicines, supplements});
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        rs->Edit();
        GlobalDBFunctions::SetLngField2(rs->Fields().Item(QStringLiteral("CalcMethod")), 2);
        // A volume without a weight gets 0 g, so 1 mL then converts to 0 g. A weight that is
        // already there is kept. Filling the null also takes the document out of the selection of
        // UpdateUnknownVCFs, which would otherwise give it a mean of similar names.
        if (!rs->FValue(QStringLiteral("VolumeML")).isNull() && rs->FValue(QStringLiteral("VolumeG")).isNull())
            rs->Fields().Item(QStringLiteral("VolumeG")).SetValue(0);
        rs->Update();
        // The text comes from the document and not from the measure, and it replaces the measure's
        // own description. A document described as "Tablet" gives "$AUTO0$ Tablet"; a null
        // description gives the tag followed by a space.
        const QString description =
            QStringLiteral("$AUTO0$ ") + GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Description")));
        const auto measures = mDB->DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocMeasures WHERE Id=?"),
                                                       DAOConst::dbOpenDynaset, false,
                                                       {rs->FValue(QStringLiteral("Id"))});
        for (; !measures->IsEOF(); measures->MoveNext()) {
            const QVariant weight = measures->FValue(QStringLiteral("EPWeight"));
            // A null weight stays null and is not turned into a zero. Skipping zeros also means a
            // second run leaves the measures of the first run alone, with the description they
            // were given then.
            if (weight.isNull() || weight.toDouble() == 0)
                continue;
            measures->Edit();
            measures->Fields().Item(QStringLiteral("EPWeight")).SetValue(0);
            GlobalDBFunctions::SetStrField(measures->Fields().Item(QStringLiteral("Description")), description);
            measures->Update();
        }
        measures->CloseRS();
        mProgress->Increment();
    }
    rs->CloseRS();
}
