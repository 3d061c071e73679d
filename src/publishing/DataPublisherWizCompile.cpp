// Compiling the items of the database (documents of a food template outside
// the templates and deleted-items folders) into a data source, and the
// diary app's food database of the development database.

#include "publishing/DataPublisherWiz.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/kvsdrv.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/RecordReads.h"
#include "nutrition/XList.h"
#include "nutrition/nutrient.h"
#include "publishing/PLGdataSource.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>

#include <vector>

namespace {

// Publish IDs whose mapped items (method 1 or 3) are stored by reference.
bool IsMappedIngredientSource(int32_t id)
{
    return id == 7 || id == 11 || id == 12 || id == 16 || id == 31 || id == 32;
}

constexpr int32_t kCostNutrient = 190;

// An item's measures: names and grams, element 0 holding no measure.
void ReadItemMeasures(MyDatabase& db, const QString& sql, int32_t id, QStringList& names, QVector<float>& weights)
{
    names = QStringList{QString()};
    weights = QVector<float>{0.0f};
    const auto rs = db.OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, {id});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        names.append(RecordReads::Str(*rs, QStringLiteral("Measure")).trimmed());
        weights.append(RecordReads::KvNum(*rs, QStringLiteral("EPWeight")));
    }
    rs->CloseRS();
}

// The diary app's file holds the label's energy (112) and carbohydrate
// (110). A database that keeps other entries has its label's stand-ins
// (EnergyNoDF and carbohydrate by difference on a USDA database): their
// values, read before the publication leaves out what it does not
// publish, energy first.
std::pair<float, float> DiaryStandInValues(const Nutrients& catalogue, const std::vector<float>& values)
{
    const auto value = [&](const NutrientRef& entry) {
        return entry && entry->ID >= 0 && static_cast<size_t>(entry->ID) < values.size()
                   ? values[static_cast<size_t>(entry->ID)]
                   : CalcFunctions::kUnknown;
    };
    return {value(catalogue.LabelEnergy()), value(catalogue.LabelCarbohydrate())};
}

// The stand-ins in the diary's place of the label's energy and
// carbohydrate, where the food has no value of its own there.
void DiaryStandIns(const Nutrients& catalogue, const std::pair<float, float>& standIns, std::vector<float>& whole)
{
    const auto put = [&](int32_t id, const NutrientRef& entry, float value) {
        if (entry && entry->ID != id && CalcFunctions::IsUnknown(whole[static_cast<size_t>(id)]))
            whole[static_cast<size_t>(id)] = value;
    };
    put(Nutrients::kLabelEnergyId, catalogue.LabelEnergy(), standIns.first);
    put(Nutrients::kLabelCarbohydrateId, catalogue.LabelCarbohydrate(), standIns.second);
}

}  // namespace

QString DataPublisherWiz::CleanName(const QString& name)
{
    QString cleaned = name;
    const qsizetype plus = cleaned.indexOf(QStringLiteral(",+"));
    if (plus >= 0)
        cleaned = cleaned.left(plus);
    // "*_,*": a part that ends in "_" right before a comma.
    if (cleaned.contains(QStringLiteral("_,"))) {
        QStringList kept;
        for (const QString& part : cleaned.split(QLatin1Char(',')))
            if (!part.endsWith(QLatin1Char('_')))
                kept.append(part);
        cleaned = kept.join(QLatin1Char(','));
    }
    return cleaned;
}

void DataPublisherWiz::PumpEvents()
{
    m_pumping = true;
    DebugMod::SafeDoEvents();
    m_pumping = false;
}

void DataPublisherWiz::PublishNow(std::shared_ptr<kvsdrv>& kvs)
{
    DebugMod::Proc trace(33101010);
    kvs = std::make_shared<kvsdrv>();
    bool version7 = false;
    kvs->Init1(version7);
    std::unique_ptr<PLGdataSource> plg;
    const QString path = m_db->databasepath();
    if (IDESwitch() && GlobalX::GetFileTitle(path).compare(QStringLiteral("Delvana 2012"), Qt::CaseInsensitive) == 0) {
        const int32_t code = CountryID->text().trimmed().toInt();
        // The diary app knows two countries; any other writes no diary file.
        const QString country = code == 61 ? QStringLiteral("AU") : code == 64 ? QStringLiteral("NZ") : QString();
        if (country.isEmpty()) {
            GlobalX::ShowInfo(QStringLiteral("The diary app's food database is written only for the countries 61 "
                                             "(AU) and 64 (NZ), not %1.")
                                  .arg(CountryID->text()));
        } else {
            plg = std::make_unique<PLGdataSource>();
            plg->Init(QFileInfo(path).absolutePath() + QLatin1Char('/') + GlobalX::GetFileTitle(path) +
                      QStringLiteral(".Sqlite"));
            plg->SetID(PublishID->text().toInt());
            plg->Setversion(Revision->text().isEmpty() ? 1 : Revision->text().toInt());
            plg->SetCountry(country);
        }
    }
    repaint();
    msg->setText(QStringLiteral("Compiling ") + m_db->DatabaseName() + QStringLiteral("..."));
    bool failed = false;
    CompileItems(*kvs, plg.get(), true, true, false, failed);
    if (m_cancelled || failed) {
        kvs.reset();
        return;
    }
    bool numeric = false;
    const int32_t id = PublishID->text().trimmed().toInt(&numeric);
    WER::Assert(numeric, QStringLiteral("DPW33101"));
    kvs->SetID(id);
    bool countryNumeric = false;
    const int16_t country = int16_t(CountryID->text().trimmed().toShort(&countryNumeric));
    kvs->SetCountryId(countryNumeric ? country : 0);
    if (Revision->text().isEmpty())
        Revision->setText(QStringLiteral("1"));
    kvs->SetRevision(int16_t(Revision->text().toShort()));
    kvs->SetName(m_db->DatabaseName());
}

QString DataPublisherWiz::ItemsFrom(bool includeAllItems, const std::optional<QList<int32_t>>& tickedFolders)
{
    QString from = QStringLiteral(" FROM Documents AS d, Documents AS t, Folders AS f"
                                  " WHERE d.BasedOnTemplateId=t.Id AND d.FolderId=f.Id");
    if (tickedFolders) {
        QStringList ids;
        for (const int32_t id : *tickedFolders)
            ids.append(QString::number(id));
        from += ids.isEmpty() ? QStringLiteral(" AND d.IsPublished=TRUE")
                              : QStringLiteral(" AND (f.Id IN (%1) OR d.IsPublished=TRUE)").arg(ids.join(QLatin1Char(',')));
    } else if (!includeAllItems) {
        from += QStringLiteral(" AND (f.IsPublished=TRUE OR d.IsPublished=TRUE)");
    }
    return from + QStringLiteral(" AND t.DocType=1 AND d.FolderId<>? AND d.FolderId<>?");
}

int32_t DataPublisherWiz::CountItems(const QString& from)
{
    DebugMod::Proc trace(33101013);
    const auto counted = m_db->DB()->OpenRecordset(QStringLiteral("SELECT COUNT(*)") + from, DAOConst::dbOpenSnapshot,
                                                   false, {m_db->templatesfolderid(), m_db->DeletedItemsFolderID()});
    const int32_t count = counted->IsEOF() ? 0 : counted->FieldValue(0).toInt();
    counted->CloseRS();
    return count;
}

bool DataPublisherWiz::RefuseItemCount(int32_t count)
{
    if (count <= kMaxItems)
        return false;
    // The message names the format's limit and what the user can do about it.
    GlobalX::ShowError(QStringLiteral("This database contains too many items to publish (%1). A data source holds at "
                                      "most %2 items: publish fewer folders")
                           .arg(count)
                           .arg(QLocale(QLocale::English).toString(kMaxItems)));
    return true;
}

void DataPublisherWiz::CompileItems(kvsdrv& kvs, PLGdataSource* plgSource, bool includeAllItems,
                                    bool includeAllNutrients, bool stopOnError, bool& failed)
{
    DebugMod::Proc trace(33101011);
    failed = false;
    const QString from = ItemsFrom(includeAllItems);
    const QVariantList folders{m_db->templatesfolderid(), m_db->DeletedItemsFolderID()};
    MyDatabase& database = *m_db->DB();
    // Counted before any row is read: a database beyond the format's limit
    // is refused at once, without holding every item's row.
    const int32_t count = CountItems(from);
    if (RefuseItemCount(count)) {
        failed = true;
        return;
    }
    const auto rs = database.OpenRecordset(QStringLiteral("SELECT d.*, f.IsPublished AS IsInUse") + from +
                                               QStringLiteral(" ORDER BY d.Name;"),
                                           DAOConst::dbOpenSnapshot, false, folders);
    kvs.Alloc(count);
    const int32_t publishId = PublishID->text().trimmed().toInt();
    const bool mappedSource = IsMappedIngredientSource(publishId);
    const bool questionSource = IsQuestionCodeDataSource();
    if (!includeAllNutrients)
        SaveNutrientSelection();
    const std::shared_ptr<Nutrients> catalogue = m_db->Nutrients();
    WER::Assert(catalogue && catalogue->exists2(70) && catalogue->exists2(163) && catalogue->exists2(164),
                QStringLiteral("DPW33102"));
    const auto published = [&](int32_t id) { return catalogue->exists2(id) && catalogue->Item2(id)->IsPublished; };
    const bool hasFoodGroup = RecordReads::HasField(*rs, QStringLiteral("FoodGroup"));
    ProgressBar->show();
    ProgressBar->SetMax(count);
    ProgressBar->Start();
    ProgressBar->SetActionName(QString());

    std::vector<float> values(static_cast<size_t>(Composition::kStoredCount));
    int32_t index = 0;
    // Each recipe is calculated once, however many of the published hold it.
    const DBClass::CalculationRun run(*m_db);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (DevEnvSwitch() && index >= count)
            break;
        if (index % 10 == 0) {
            PumpEvents();
            if (m_cancelled) {
                rs->CloseRS();
                return;
            }
        }
        bool idNumeric = false;
        const int32_t id = RecordReads::Value(*rs, QStringLiteral("Id")).toInt(&idNumeric);
        WER::Assert(idNumeric && id >= 0, QStringLiteral("DPW33103"));
        int16_t calcMethod = RecordReads::Int(*rs, QStringLiteral("CalcMethod"), 0);
        QString mapTo = RecordReads::Str(*rs, QStringLiteral("MapTo"));
        const QString rawName = RecordReads::Str(*rs, QStringLiteral("Name"));
        const bool inUse = RecordReads::BoolOr(*rs, QStringLiteral("IsInUse"), false);

        QStringList measureNames;
        QVector<float> measureWeights;
        ReadItemMeasures(database, QStringLiteral("SELECT * FROM DocMeasures WHERE NOT Measure LIKE '@*' AND Id=?"), id,
                         measureNames, measureWeights);
        QStringList allNames;
        QVector<float> allWeights;
        // The diary app weighs every measure, the standard ones too, as the
        // database does: a cup logged in the app is the program's cup.
        if (plgSource)
            ReadItemMeasures(database, QStringLiteral("SELECT * FROM DocMeasures WHERE Id=?"), id, allNames,
                             allWeights);

        float serveWeight = CalcFunctions::kUnknown;
        if (!(mappedSource && calcMethod == 1))
            m_db->CalcWeight(serveWeight, QString::number(id), QStringLiteral("1SERVE"), QString());

        std::fill(values.begin(), values.end(), CalcFunctions::kUnknown);
        std::pair<float, float> diaryStandIns{CalcFunctions::kUnknown, CalcFunctions::kUnknown};
        QString statement;
        QString ilistName;
        const bool computed = plgSource || !mappedSource || (calcMethod != 1 && calcMethod != 3);
        if (computed) {
            CompositionRef c;
            QString newName;
            QString newKey;
            QString newMeasure;
            int16_t mapStatus = 0;
            int16_t errorCode = 0;
            {
                // Only the values and the ingredient statement are published.
                const XList::Pause noRelationships;
                m_db->CalcAmount(c, rawName, QString::number(id), 100.0f, QStringLiteral("G"), QStringLiteral("G"),
                                 QString(), newName, newKey, newMeasure, mapStatus, errorCode, nullptr, false, true);
            }
            if (errorCode != 0 && stopOnError) {
                DebugMod::WriteLog(QStringLiteral("Error=%1 (%2)").arg(errorCode).arg(rawName), false, false);
                if (!IDESwitch()) {
                    rs->CloseRS();
                    GlobalX::ShowError(QStringLiteral("Unable to analyse '") + rawName + QStringLiteral("' in folder '") +
                                       m_db->FolderName(m_db->DocFolderId(id)) + QStringLiteral("'. Error: ") +
                                       QString::number(errorCode) +
                                       QStringLiteral("\n\nYou will need to fix this error before publishing again."));
                    failed = true;
                    return;
                }
            }
            if (c) {
                c->NutrientsInto(std::span<float>(values.data(), static_cast<size_t>(Composition::kStoredCount)));
                diaryStandIns = DiaryStandInValues(*catalogue, values);
                const IListRef& list = c->IList();
                if (list) {
                    if (list->Count() == 1 &&
                        list->iname(0).compare(list->DeclarationName(), Qt::CaseInsensitive) == 0 &&
                        list->ItemComposition(0) && list->ItemComposition(0)->IList())
                        statement = list->ItemComposition(0)->IList()->listing(0, false, nullptr, 100.0f, QString());
                    else
                        statement = list->listing(0, false, nullptr, 100.0f, QString());
                }
            }
            for (int32_t n = 1; n < Composition::kStoredCount; ++n) {
                if (!catalogue->exists2(n) || n == kCostNutrient) {
                    values[size_t(n)] = CalcFunctions::kUnknown;
                } else if (!includeAllNutrients && !published(n)) {
                    const bool companion = ((n == 159 || n == 160) && published(70)) || (n == 161 && published(163)) ||
                                           (n == 162 && published(164));
                    if (!companion)
                        values[size_t(n)] = CalcFunctions::kUnknown;
                }
            }
            ilistName = RecordReads::Str(*rs, QStringLiteral("ilistname"));
        }

        int32_t questions = 0;
        if (questionSource) {
            bool valid = true;
            questions = GlobalX::NormaliseCodeList(RecordReads::Str(*rs, QStringLiteral("Description")), valid);
        }
        QString foodGroup = hasFoodGroup ? RecordReads::Str(*rs, QStringLiteral("FoodGroup")) : QString();
        if (DevEnvSwitch() && computed)
            foodGroup.clear();
        if (!mappedSource || (calcMethod != 1 && calcMethod != 3)) {
            calcMethod = 0;
            mapTo.clear();
        } else {
            statement = RecordReads::Str(*rs, QStringLiteral("ilistsubingredientstatement"));
            ilistName = RecordReads::Str(*rs, QStringLiteral("ilistname"));
        }
        const QString name = CleanName(rawName);
        const QString sourceId = RecordReads::Str(*rs, QStringLiteral("sourceid"));
        kvs.Add(index, name, id, sourceId, RecordReads::Str(*rs, QStringLiteral("SourceID2")), sourceId, inUse,
                RecordReads::KvNum(*rs, QStringLiteral("VolumeML")), RecordReads::KvNum(*rs, QStringLiteral("VolumeG")),
                serveWeight, values, ilistName, statement, measureNames, measureWeights,
                RecordReads::Str(*rs, QStringLiteral("DefaultMeasure")),
                RecordReads::BoolOr(*rs, QStringLiteral("IsLiquid"), false), calcMethod, mapTo, questions, nullptr,
                foodGroup);
        if (plgSource && !rawName.contains(QLatin1Char(';'))) {
            const CompositionRef filtered = Composition::New();
            filtered->Init();
            std::vector<float> whole(values);
            whole.resize(size_t(Composition::kUpperBound) + 1, CalcFunctions::kUnknown);
            DiaryStandIns(*catalogue, diaryStandIns, whole);
            filtered->Copy2(whole);
            plgSource->Add(id, name, QString(), !inUse, *filtered, {}, allNames, allWeights);
        }
        ++index;
        ProgressBar->SetValue(index);
    }
    if (plgSource)
        plgSource->CloseDB();
    rs->CloseRS();
}
