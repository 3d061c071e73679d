/*
 * Builds a data source in memory from the food documents of a database. BuildKVS reads the
 * documents and prepares the kvsdrv and the calculator, then AddFoods works out each food and adds
 * it. The two share m_cancelled: AddFoods sets it when the user cancels, and BuildKVS then leaves
 * the caller's pointer as it was.
 */
#include "publishing/DataPublisherWiz.h"

#include "core/DebugMod.h"
#include "core/ProgressMod.h"
#include "data/DBClass.h"
#include "data/kvsdrv.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/Composition.h"
#include "nutrition/DocCalc.h"
#include "nutrition/RecordReads.h"

#include <vector>

namespace {

// The food documents outside the Templates and Deleted Items folders (bound
// in that order), in name order.
const QString kFoodDocumentsSql =
    QStringLiteral("SELECT d.ID, d.Name, d.VolumeML, d.VolumeG, d.ServeValue, d.IsLiquid, d.DefaultMeasure"
                   " FROM Documents AS d, Documents AS t"
                   " WHERE d.BasedOnTemplateId=t.Id AND t.DocType=1"
                   " AND d.FolderId<>? AND d.FolderId<>? ORDER BY d.Name;");

// The amount each food is calculated for, so the values of all foods refer to the same quantity.
const QString kPer100G = QStringLiteral("100G");

}  // namespace

void DataPublisherWiz::BuildKVS(DBClass& db, std::shared_ptr<kvsdrv>& kvs)
{
    DebugMod::Proc trace(33101001);
    // Cleared at the start, so a cancelled build does not make the next one of the same object
    // look cancelled.
    m_cancelled = false;
    const auto rs = db.DB()->OpenRecordset(kFoodDocumentsSql, DAOConst::dbOpenSnapshot, false,
                                           {db.templatesfolderid(), db.DeletedItemsFolderID()});
    // Sizes both the data source and the progress display, before the first food is read.
    const int32_t count = rs->RecordCount2();
    auto built = std::make_shared<kvsdrv>();
    bool version7 = false;
    built->Init1(version7);
    built->SetID(kvsdrv::NewDataSourceID());
    built->SetName(db.DatabaseName());
    built->Alloc(count);
    DocCalc calculator;
    calculator.Init(db);
    ProgressMod::ShowProgress(count, QStringLiteral("Preparing foods..."), nullptr, false, true);
    // An error must not leave the progress display standing. It is passed on afterwards, and kvs
    // is unchanged because it is assigned only at the end.
    try {
        AddFoods(*rs, calculator, *built);
    } catch (...) {
        ProgressMod::HideProgress();
        throw;
    }
    rs->CloseRS();
    ProgressMod::HideProgress();
    // A cancelled build hands back nothing: the caller relies on it.
    if (!m_cancelled)
        kvs = built;
}

void DataPublisherWiz::AddFoods(MyRecordset& rs, DocCalc& calculator, kvsdrv& built)
{
    // One buffer serves all foods. Each slot is written again for every food, so nothing is left
    // over from the one before.
    std::vector<float> values(Composition::kStoredCount);
    for (int32_t i = 0; !rs.IsEOF(); rs.MoveNext(), ++i) {
        const int32_t id = RecordReads::Lng(rs, QStringLiteral("ID"), 0);
        const QString name = RecordReads::Str(rs, QStringLiteral("Name"));
        const CompositionRef c = Composition::New();
        QString newName;
        QString newKey;
        QString newMeasure;
        int16_t mapStatus = 0;
        int16_t errorCode = 0;
        calculator.CalcAmt(c, name, QString::number(id), kPer100G, QString(), QString(), QString(), newName, newKey,
                           newMeasure, mapStatus, errorCode, nullptr, false, true);
        // A food that cannot be calculated is still added, with every nutrient unknown rather than
        // 0, so the index keeps step with the records.
        for (int32_t n = 0; n < Composition::kStoredCount; ++n)
            values[size_t(n)] = errorCode == DocCalc::kOK ? c->nutrient(n) : GlobalDBFunctions::UnknownAmount;
        built.Add(i, name, id, QString(), QString(), QString(), true, RecordReads::KvNum(rs, QStringLiteral("VolumeML")),
                   RecordReads::KvNum(rs, QStringLiteral("VolumeG")), RecordReads::KvNum(rs, QStringLiteral("ServeValue")),
                   values, QString(), QString(), QStringList{QString()}, QVector<float>{0.0f},
                   RecordReads::Str(rs, QStringLiteral("DefaultMeasure")),
                   RecordReads::BoolOr(rs, QStringLiteral("IsLiquid"), false), 0, QString(), 0, nullptr, QString());
        ProgressMod::StepProgress(-1);
        ProgressMod::RefreshProgress();
        // Tested after the food has been added, so a cancelled data source holds only part of the
        // foods; BuildKVS drops it.
        if (ProgressMod::ProgressCancelled()) {
            m_cancelled = true;
            return;
        }
    }
}

void DataPublisherWiz::PublishData(DBClass& db, bool flag)
{
    DebugMod::Proc trace(33101002);
    Q_UNUSED(db);
    Q_UNUSED(flag);
    DatabaseTools::ShowNotAvailable(QStringLiteral("The data-source publishing wizard"));
}

void DataPublisherWiz::Register()
{
    // Stores a function, not a wizard: each call makes a new one, which belongs to whoever called.
    DatabaseTools::DataPublisherOpener::Set([] { return std::make_unique<DataPublisherWiz>(); });
}
