// Measures and volume factors of the local foods: from the recalled units,
// from the "cm cubed" measure of the mapped food, from the study's working
// database and from an edited copy of the measure table; and the pass over
// the foods with the mapping database open.

#include "postprocessing/PostInterviewProcessingTasks.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressReporter.h"
#include "data/DBClass.h"
#include "db/AccessFileConverter.h"
#include "db/AccessFunctions.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Measures.h"
#include "nutrition/ShapeParser.h"

#include <QHash>

namespace {

// A null field comes back as an empty string, so callers test with isEmpty() and cannot tell a
// null from a stored empty text.
QString MeasureRowText(MyRecordset& rs, const QString& field)
{
    return GlobalX::NullToEmpty(rs.FValue(field));
}

// Reads through ReadAmountField, the counterpart of the SetAmountField that writes these columns
// here. The callers test the result with CalcFunctions::IsUnknown, so an amount must not go into
// arithmetic unchecked.
float AmountOf(MyRecordset& rs, const QString& field)
{
    return GlobalDBFunctions::ReadAmountField(rs.Fields().Item(field));
}

// Whether the unit reads as a shape with its dimensions.
bool IsValidShape(const QString& unit, bool vollarn)
{
    ShapeParser parser;
    parser.SetIsVollarnAdjust(vollarn);
    parser.SetMeasure(unit);
    return parser.IsValid();
}

// The measures of the food the document maps to. A map-to that is neither
// a data-source key nor a document id names no food: it has none.
void MappedMeasures(DBClass& db, int32_t docId, QStringList& names, QVector<float>& weights)
{
    // On the early return below, names and weights stay as the caller passed them. The callers
    // pass empty lists, so their search loops run zero times and the food counts as having no
    // measures.
    const QString mapTo = db.DocMapTo(docId);
    const int colon = mapTo.indexOf(QLatin1Char(':'));
    // A key needs digits on both sides of the first colon: "12:345" gives colon 2 with "12" and
    // "345" and passes, while ":345" fails because its colon stands at 0. A plain "345" is not a
    // key but passes the next test as a document id.
    const bool key = colon > 0 && PostInterviewProcessingTasks::IsAllDigits(mapTo.left(colon)) &&
                     PostInterviewProcessingTasks::IsAllDigits(mapTo.mid(colon + 1));
    if (!key && !PostInterviewProcessingTasks::IsAllDigits(mapTo))
        return;
    // GetMeasures fills all of these, yet just the names and weights leave this function. The two
    // lists run in parallel: weights.at(i) belongs to names.at(i).
    float ml = CalcFunctions::kUnknown, g = CalcFunctions::kUnknown, edible = CalcFunctions::kUnknown;
    QString defaultMeasure;
    bool liquid = false;
    db.GetMeasures(mapTo.trimmed(), names, weights, ml, g, defaultMeasure, edible, liquid);
}

}  // namespace

// Appends one row without looking for an existing one with the same id and measure. That is up to
// the callers: AddWholeFlagMeasures asks MeasureExists first, and
// AppendDocMeasuresEditableToMeasures deletes the matching rows beforehand. The weight is a
// QVariant so that a row can be written with an empty value instead of a number.
void PostInterviewProcessingTasks::AddMeasureRow(MyRecordset& table, int32_t id, const QString& measure,
                                                 const QVariant& weight, const QString& description)
{
    table.AddNew();
    GlobalDBFunctions::SetLngField2(table.Fields().Item(QStringLiteral("Id")), id);
    GlobalDBFunctions::SetStrField(table.Fields().Item(QStringLiteral("Measure")), measure);
    table.Fields().Item(QStringLiteral("EPWeight")).SetValue(weight);
    GlobalDBFunctions::SetStrField(table.Fields().Item(QStringLiteral("Description")), description);
    table.Update();
}

// Works on the row the recordset stands on, which must carry EPWeight and Description and be
// editable. The old description is replaced, not extended.
void PostInterviewProcessingTasks::SetMeasureRow(MyRecordset& rs, float weight, const QString& description)
{
    rs.Edit();
    GlobalDBFunctions::SetAmountField(rs.Fields().Item(QStringLiteral("EPWeight")), weight);
    GlobalDBFunctions::SetStrField(rs.Fields().Item(QStringLiteral("Description")), description);
    rs.Update();
}

// Returns null after a warning when the file is missing or does not open, so each caller has to
// test the result before it touches its own data. Otherwise the database stays open as long as
// someone holds the pointer, and the deleter closes it.
std::shared_ptr<DBClass> PostInterviewProcessingTasks::OpenStudyDatabase(const QString& path, const QString& what)
{
    if (!GlobalX::FileExists(path)) {
        GlobalX::ShowWarning(GlobalX::FormatAt(QStringLiteral("The @ @ is missing: nothing was changed."), what, path));
        return nullptr;
    }
    std::shared_ptr<DBClass> study(new DBClass(), [](DBClass* db) {
        // Also on the way out of a failed step, where a second error must
        // not replace the first.
        Err::Trap([db] { db->CloseDB(); });
        delete db;
    });
    bool opened = false;
    study->OpenDb(AccessFileConverter::OpenablePath(path), opened, true);
    // Returning null here drops the last pointer to the half-opened object, so the deleter still
    // runs CloseDB on it. The trap in the deleter keeps an error from that close from reaching the
    // caller.
    if (!opened) {
        GlobalX::ShowWarning(
            GlobalX::FormatAt(QStringLiteral("The @ @ cannot be opened: nothing was changed."), what, path));
        return nullptr;
    }
    return study;
}

// Maps the name of an operation to the file it works with. The result is empty, and what stays
// untouched, when the name is not listed or when the study is not of the kind the operation is
// for, as with the Pastrel and Vollarn mappings.
QString PostInterviewProcessingTasks::StudyDatabaseOf(const QString& operation, QString* what) const
{
    const QString studyFolder = GlobalX::GetParentFolderPath(mDB->databasepath());
    // The kind of database is just for the warnings of OpenStudyDatabase. A caller that wants the
    // path alone can pass null for what.
    const auto give = [what](const QString& path, const char* kind) {
        if (what)
            *what = QString::fromLatin1(kind);
        return path;
    };
    // Operations are matched by their exact, case-sensitive name. A method that passes its own
    // name to OpenStudyDatabaseOf must be renamed here too, or it gets an empty path.
    if (operation == QLatin1String("AppendPastrelNutrientMappingsToDocFoodsFromRevisedMappingsDatabase")) {
        if (mDB->IsPastrel(QString()))
            return give(FileInFolder(GetReferenceDataFolder(), QStringLiteral("delvana2009.mdb")), "reference database");
    } else if (operation == QLatin1String("AppendVollarnNutrientMappingsToDocFoodsFromRevisedMappingsDatabase")) {
        if (AccessFunctions::LikeMatches(QStringLiteral("Vollarn*"), mDB->DatabaseName()))
            return give(FileInFolder(GetReferenceDataFolder(), QStringLiteral("Revised-Vollarn-Mappings.KVB")),
                        "revised mappings database");
    } else if (operation == QLatin1String("CreateLocalFoodsFromDocFoodDescriptions")) {
        if (mDB->IsPastrel(QString()))
            return give(FileInFolder(studyFolder, QStringLiteral("delvana2009.mdb")), "reference database");
    } else if (operation == QLatin1String("FixVollarnHHIDAnomalies")) {
        return give(FileInFolder(studyFolder, QStringLiteral("vollarninterviews.mdb")), "interviews list");
    } else if (operation == QLatin1String("MoveRecipesToCorrectFolders")) {
        return give(FileInFolder(studyFolder + QStringLiteral("/dunmore"), QStringLiteral("pastrel24dunmoreaccess.kvb")),
                    "second study database");
    } else if (operation == QLatin1String("MatchCMDataFromWorkingDatabase")) {
        return give(WorkingDatabasePath(false), "working database");
    } else if (operation == QLatin1String("MatchVCFDataFromWorkingDatabase")) {
        return give(WorkingDatabasePath(true), "working database");
    } else if (operation == QLatin1String("CreateCMFromVolumeForWholeFlagsInWorkingDunmoreDatabase")) {
        return give(FileInFolder(studyFolder + QStringLiteral("/dunmore"), QStringLiteral("pastrel24.kvb")),
                    "working database");
    } else if (operation == QLatin1String("MapFDDFoodsToBaseFoods")) {
        return give(FileInFolder(GetReferenceDataFolder(), QStringLiteral("RevisedMappinsWithCategoriesAndbrandNameFoods.KVB")),
                    "mapping database");
    }
    return QString();
}

std::shared_ptr<DBClass> PostInterviewProcessingTasks::OpenStudyDatabaseOf(const QString& operation)
{
    QString what;
    // StudyDatabaseOf fills what while the arguments are being evaluated, in an order C++ does not
    // fix. It works because OpenStudyDatabase takes what by reference and reads it after the call
    // has begun; passed by value, it could be copied while still empty.
    return OpenStudyDatabase(StudyDatabaseOf(operation, &what), what);
}

// In a Vollarn study the two steps use names that differ just in the letter case of the extension,
// which matters where file names are case-sensitive. In other studies volumeStep has no effect,
// and both steps read the same file in the dunmore folder beside the study.
QString PostInterviewProcessingTasks::WorkingDatabasePath(bool volumeStep) const
{
    if (mDB->IsVollarn(QString()))
        return FileInFolder(GetReferenceDataFolder(),
                            volumeStep ? QStringLiteral("Vollarn-VCFAndCMs.mdb") : QStringLiteral("Vollarn-VCFAndCMs.MDB"));
    return FileInFolder(GlobalX::GetParentFolderPath(mDB->databasepath()) + QStringLiteral("/dunmore"),
                        QStringLiteral("pastrel24.kvb"));
}

// Gives the density of the mapped food as a pair: one cubic centimetre is 1 mL, so the weight of
// "cm cubed" is the grams per 1 mL. With "cup" at 240 and "cm cubed" at 1.03 the result is
// volumeML 1 and weightG 1.03. When found is false, volumeML is 1 all the same and weightG is
// unknown, so callers must test found first.
void PostInterviewProcessingTasks::GetCmCubedWeight(int32_t docId, float& volumeML, float& weightG, bool& found)
{
    found = false;
    weightG = CalcFunctions::kUnknown;
    QStringList names;
    QVector<float> weights;
    MappedMeasures(*mDB, docId, names, weights);
    // The loop does not stop at a match, so the last of several "cm cubed" entries counts. The
    // double bound guards against lists of unequal length.
    for (qsizetype i = 0; i < names.size() && i < weights.size(); ++i)
        if (GlobalX::SameText(names.at(i), QStringLiteral("cm cubed"))) {
            weightG = weights.at(i);
            found = true;
        }
    volumeML = 1;
}

// Fills the volume factor of DocType 1 documents from their mapped food. There is no transaction
// around the loop, so rows written before an error are not undone here.
void PostInterviewProcessingTasks::PatchCmCubed()
{
    DebugMod::Proc trace(27103001);
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE DocType=1"), 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        float volumeML = 0, weightG = 0;
        bool found = false;
        GetCmCubedWeight(rs->FValueLng(QStringLiteral("Id"), 0), volumeML, weightG, found);
        const QVariant stored = rs->FValue(QStringLiteral("VolumeG"));
        // A factor already present wins: a stored 0.9 stays, while null and 0 count as not set.
        // This also makes a second run pass over the rows that the first one filled with a weight
        // other than 0.
        if (!found || !(stored.isNull() || stored.toDouble() == 0))
            continue;
        rs->Edit();
        GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("VolumeML")), volumeML);
        GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("VolumeG")), weightG);
        // Replaces whatever the Notes held, so the origin of the factor is the one thing they say
        // afterwards.
        GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Notes")), QStringLiteral("Source:CmCubed"));
        rs->Update();
    }
    rs->CloseRS();
    GlobalX::ShowInfo(QStringLiteral("done"));
}

// Makes sure that each local food has what its recalled quantities need: a volume factor for
// volume units and shapes, or a measure row for other units. Nothing is overwritten, because each
// branch first asks whether the factor or measure exists.
void PostInterviewProcessingTasks::UpdateMeasures()
{
    DebugMod::Proc trace(27103002);
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT Id,FoodName,Qty,FoodId,FoodDSID ") +
                                           QStringLiteral(" FROM DocFoods") +
                                           QStringLiteral(" WHERE NOT foodname Is Null") +
                                           QStringLiteral(" ORDER BY FoodName"),
                                       0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    mProgress->Start();
    mDB->BeginTrans();
    const bool vollarn = mDB->IsVollarn(QString());
    // Fetched once before the loop, as is the Vollarn flag, since neither depends on the row.
    const std::shared_ptr<Measures> household = mDB->Measures();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString qty = MeasureRowText(*rs, QStringLiteral("Qty"));
        // The default -1 stands for a null column. Both at -1 means the row is linked to nothing;
        // a source of -1 with a food id means a local food; any other source means a food of a
        // data source, which gets no measures here.
        const int32_t source = rs->FValueLng(QStringLiteral("FoodDSID"), -1);
        const int32_t food = rs->FValueLng(QStringLiteral("FoodId"), -1);
        if (source == -1 && food == -1) {
            const int32_t document = rs->FValueLng(QStringLiteral("Id"), 0);
            // One unlinked row ends the whole pass, and it does so before CommitTrans is reached.
            // The message names the row and its document so that the user can find it.
            Err::Raise(ErrNo::InvalidCall, QStringLiteral("PostInterviewProcessingTasks"),
                       GlobalX::FormatAt(QStringLiteral("The row \"@\" of the document \"@\" (id @) points at no food "
                                                        "(DBP8347837). Run \"Step 2b: Convert interview food "
                                                        "descriptions to local foods\" first."),
                                         MeasureRowText(*rs, QStringLiteral("FoodName")), mDB->DocName(document),
                                         document));
        }
        QString amount, unit, note;
        // The blank before a slash is closed first, so that "1 /2 cup" reaches the splitter as
        // "1/2 cup" and the fraction stays in one piece.
        CalcFunctions::SplitQuantityText(GlobalX::ReplaceText(qty, QStringLiteral(" /"), QStringLiteral("/")), amount,
                                         unit, note);
        if (source == -1 && unit != QLatin1String("%")) {
            // A negative index means the unit is not in the household table. It is then tried as a
            // shape and, failing that, as a measure of the food's own.
            const int16_t index = household->Find(unit);
            if (index >= 0) {
                // Volume units such as millilitres share the one volume factor of the food, so
                // they get no rows of their own. Weight units need neither factor nor row and fall
                // through both branches.
                if (household->isvolume(index)) {
                    if (!mDB->VolumeExists(food))
                        mDB->SetVolumeRequired(food);
                } else if (!household->IsWeight(index) && !mDB->MeasureExists(food, unit)) {
                    // A household unit that is neither volume nor weight gets a row with unknown
                    // weight and no description, a placeholder still to be filled. The mapped food
                    // is not consulted in this branch.
                    mDB->AddMeasure(food, unit, CalcFunctions::kUnknown, QString());
                }
            } else if (!unit.isEmpty() && !mDB->MeasureExists(food, unit) &&
                       !mDB->MeasureExists(food, unit + QLatin1Char('_'))) {
                // Reached when the food has neither the unit nor the unit with an underscore at
                // its end: with "slice_" present, a recalled "slice" adds nothing. A shape yields
                // a volume from its dimensions, so it needs the volume factor rather than a
                // measure row.
                if (IsValidShape(unit, vollarn)) {
                    if (!mDB->VolumeExists(food))
                        mDB->SetVolumeRequired(food);
                } else {
                    // Starts from the failing case, an unknown weight marked "Auto:Missing". A
                    // measure of the same name on the mapped food replaces both values together,
                    // so the mark tells whether a weight was taken over.
                    float weight = CalcFunctions::kUnknown;
                    QString description = QStringLiteral("Auto:Missing");
                    QStringList names;
                    QVector<float> weights;
                    MappedMeasures(*mDB, food, names, weights);
                    for (qsizetype i = 0; i < names.size() && i < weights.size(); ++i)
                        if (GlobalX::SameText(names.at(i), unit)) {
                            weight = weights.at(i);
                            description = QStringLiteral("Auto:Default");
                        }
                    mDB->AddMeasure(food, unit, weight, description);
                }
            }
        }
        mProgress->Increment();
        DebugMod::SafeDoEvents();
    }
    mDB->CommitTrans();
    rs->CloseRS();
}

void PostInterviewProcessingTasks::MatchCMDataFromWorkingDatabase()
{
    DebugMod::Proc trace(27121001);
    // Opened before the recordset, so that a missing working database ends the step with nothing
    // read or changed.
    const auto work = OpenStudyDatabaseOf(QStringLiteral("MatchCMDataFromWorkingDatabase"));
    if (!work)
        return;
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral(" FROM DocMeasures "), 0);
    GlobalX::ShowErrorWithDetail(QStringLiteral("what is fn like '*]' doing"), QString(), QString());
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    mProgress->SetActionName(QStringLiteral("Match CM From working copy"));
    mProgress->Start();
    // The two placeholders are filled by position with the working id and then the measure. The
    // query must keep that order and return both Description and EPWeight.
    MatchMeasureRows(*rs, *work, QStringLiteral("SELECT Description, EPWeight FROM DocMeasures WHERE Id=? AND Measure=?"));
    rs->CloseRS();
}

// Walks from the current row to the end. The caller opens rs with Id, Measure, Description and
// EPWeight, starts the progress display, and closes the recordset afterwards.
void PostInterviewProcessingTasks::MatchMeasureRows(MyRecordset& rs, DBClass& work, const QString& twinSql)
{
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const int32_t id = rs.FValueLng(QStringLiteral("Id"), 0);
        const QString description = MeasureRowText(rs, QStringLiteral("Description"));
        const QString measure = MeasureRowText(rs, QStringLiteral("Measure"));
        const QString name = GetDescriptionName(mDB->DocName(id));
        // The ids of the two databases need not agree, so the document is looked up by name in the
        // working copy, and -1 means that it has none. The twin measure is then sought under
        // workId, not under id.
        const int32_t workId = work.docid(name);
        // Leaves out percentage rows, names that end in "]" and documents unknown to the working
        // copy. These rows still count in the progress display.
        if (measure != QLatin1String("%") && !name.endsWith(QLatin1Char(']')) && workId != -1) {
            const auto twin = work.DB()->OpenRecordset(twinSql, DAOConst::dbOpenSnapshot, false, {workId, measure});
            if (!twin->IsEOF()) {
                const QString workDescription = MeasureRowText(*twin, QStringLiteral("Description"));
                const float workWeight = AmountOf(*twin, QStringLiteral("EPWeight"));
                const float weight = AmountOf(rs, QStringLiteral("EPWeight"));
                // With equal weights just the text can differ, and the working text is then taken
                // unless the local one is "Auto:Default", the mark UpdateMeasures sets on weights
                // copied from the mapped food.
                bool change = false;
                // A local gap is filled whenever the working weight differs from it. Where the
                // local weight is known, a differing one replaces it just when the working row has
                // a description: 120 here against 150 there stays 120 if that text is empty, and
                // becomes 150 if it says anything.
                if (CalcFunctions::IsUnknown(weight) && workWeight != weight)
                    change = true;
                else if (workWeight != weight)
                    change = !workDescription.isEmpty();
                else if (!GlobalX::SameText(description, workDescription))
                    change = !GlobalX::SameText(description, QStringLiteral("Auto:Default"));
                // Weight and description are written as a pair, so that the text keeps describing
                // the weight beside it.
                if (change)
                    SetMeasureRow(rs, workWeight, workDescription);
            }
            twin->CloseRS();
        }
        mProgress->Increment();
    }
}

void PostInterviewProcessingTasks::MatchVCFDataFromWorkingDatabase()
{
    DebugMod::Proc trace(27121002);
    const auto work = OpenStudyDatabaseOf(QStringLiteral("MatchVCFDataFromWorkingDatabase"));
    if (!work)
        return;
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral(" FROM Documents ") +
                                           QStringLiteral(" WHERE DocType=1 ") + QStringLiteral(" ORDER BY Name"),
                                       0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    mProgress->SetActionName(QStringLiteral("match working vcf data"));
    mProgress->Start();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = GetDescriptionName(MeasureRowText(*rs, QStringLiteral("Name")));
        const QString description = MeasureRowText(*rs, QStringLiteral("Description"));
        // Looks up the shortened name directly in the Name column, passed as a parameter so that
        // quotes in a food name cannot break the query. If several documents share the name, the
        // first row returned is used.
        const auto twin = work->DB()->OpenRecordset(
            QStringLiteral("SELECT Description, VolumeG, VolumeML FROM Documents WHERE Name=?"),
            DAOConst::dbOpenSnapshot, false, {name});
        if (!twin->IsEOF()) {
            if (name.endsWith(QLatin1Char(']'))) {
                GlobalX::ShowErrorWithDetail(QStringLiteral("what is this? resp recipe?"), QString(), QString());
            } else {
                const QString workDescription = MeasureRowText(*twin, QStringLiteral("Description"));
                const float workG = AmountOf(*twin, QStringLiteral("VolumeG"));
                const float workML = AmountOf(*twin, QStringLiteral("VolumeML"));
                const float g = AmountOf(*rs, QStringLiteral("VolumeG"));
                const float ml = AmountOf(*rs, QStringLiteral("VolumeML"));
                // The working factor must be complete, with both grams and millilitres, and not
                // flagged as whole. On the local side one known half is enough: grams unknown with
                // 50 mL qualifies, while a food with both unknown is left alone.
                const bool open = !CalcFunctions::IsUnknown(workG) && !CalcFunctions::IsUnknown(workML) &&
                                  !GlobalX::Contains(workDescription, QStringLiteral("flag: whole")) &&
                                  !(CalcFunctions::IsUnknown(g) && CalcFunctions::IsUnknown(ml));
                // Rows that already agree are not written again. With 50 g per 50 mL here and 52 g
                // per 50 mL there, all three fields are taken over, so the factor and its text
                // stay together.
                if (open && (!GlobalX::SameText(description, workDescription) || g != workG || ml != workML)) {
                    rs->Edit();
                    GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("VolumeG")), workG);
                    GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("VolumeML")), workML);
                    GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Description")), workDescription);
                    rs->Update();
                }
            }
        }
        twin->CloseRS();
        mProgress->Increment();
    }
    rs->CloseRS();
}

// Works in two stages: the flagged documents are first collected from the working database, then
// AddWholeFlagMeasures turns their weights into measures of this study's foods. The block around
// the first recordset ends its life before the second stage starts.
void PostInterviewProcessingTasks::CreateCMFromVolumeForWholeFlagsInWorkingDunmoreDatabase()
{
    DebugMod::Proc trace(27121003);
    const auto work = OpenStudyDatabaseOf(QStringLiteral("CreateCMFromVolumeForWholeFlagsInWorkingDunmoreDatabase"));
    if (!work)
        return;
    // The first flagged document of each name.
    QHash<QString, QPair<QVariant, QString>> flagged;
    {
        const auto rs = work->OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral(" FROM Documents ") +
                                                QStringLiteral(" WHERE lcase(Notes) like '*flag: whole*' ") +
                                                QStringLiteral(" OR lcase(Notes) like '*flag: whole' "),
                                            0);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            // Lower case on purpose: AddWholeFlagMeasures looks names up with toLower(), and QHash
            // compares keys exactly. Both sides must fold in the same way.
            const QString key = MeasureRowText(*rs, QStringLiteral("Name")).toLower();
            // QHash::insert would replace an earlier entry, so this test is what keeps the first
            // one. VolumeG is kept as the raw field value, so a null stays a null down to the new
            // row.
            if (!flagged.contains(key))
                flagged.insert(key, {rs->FValue(QStringLiteral("VolumeG")), MeasureRowText(*rs, QStringLiteral("Notes"))});
        }
        rs->CloseRS();
    }
    AddWholeFlagMeasures(flagged);
}

// For a flagged food, a recalled volume is taken to mean the whole item. VolumeG therefore becomes
// the weight of one such unit as it stands, without being divided by VolumeML.
void PostInterviewProcessingTasks::AddWholeFlagMeasures(const QHash<QString, QPair<QVariant, QString>>& flagged)
{
    const auto measures = mDB->OpenRecordset(QStringLiteral("DocMeasures"), 0);
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral(" FROM DocFoods ") +
                                           QStringLiteral(" WHERE NOT FoodID IS NULL AND FoodDSID IS NULL "),
                                       0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    const bool vollarn = mDB->IsVollarn(QString());
    const std::shared_ptr<Measures> household = mDB->Measures();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t food = rs->FValueLng(QStringLiteral("FoodId"), 0);
        const QString name = GetDescriptionName(MeasureRowText(*rs, QStringLiteral("FoodName")));
        QString amount, unit, note;
        CalcFunctions::SplitQuantityText(MeasureRowText(*rs, QStringLiteral("Qty")), amount, unit, note);
        // True for a household volume unit and, when the unit is not in that table, for a shape.
        // Weights, counts and empty units leave it false, and the row adds nothing.
        bool volume = false;
        if (!unit.isEmpty()) {
            const int16_t index = household->Find(unit);
            if (index >= 0) {
                volume = household->isvolume(index);
            } else {
                ShapeParser parser;
                parser.SetIsVollarnAdjust(vollarn);
                volume = parser.IsShape(unit);
            }
        }
        const auto twin = flagged.constFind(name.toLower());
        // With a flagged VolumeG of 85 and the notes "flag: whole", a recalled unit "cup" gives
        // the measure "cup" of weight 85, described as "$FLAG:Whole$ flag: whole". An existing
        // measure of that food and unit is kept as it is.
        if (volume && twin != flagged.constEnd() && !mDB->MeasureExists(food, unit))
            AddMeasureRow(*measures, food, unit, twin->first, QStringLiteral("$FLAG:Whole$ ") + twin->second);
        mProgress->Increment();
    }
    rs->CloseRS();
    measures->CloseRS();
}

void PostInterviewProcessingTasks::AppendDocMeasuresEditableToMeasures()
{
    DebugMod::Proc trace(27122001);
    if (!GlobalDBFunctions::TableExists(*mDB->DB(), QStringLiteral("DocMeasuresEditable"))) {
        GlobalX::ShowWarning(QStringLiteral("The database has no table DocMeasuresEditable of edited measures: "
                                            "nothing was changed."));
        return;
    }
    const auto measures = mDB->OpenRecordset(QStringLiteral("DocMeasures"), 0);
    // The measure table is already open at this point, so the refusal has to close it before
    // returning. Nothing has been written yet.
    if (!GlobalX::AskQuestionNoByDefault(QStringLiteral("IMPORTANT: WILL DELETE ALL EXISTING MEASURES CONTINUE?"))) {
        measures->CloseRS();
        return;
    }
    // Deletion and refilling share one transaction, so that the old rows are not given up without
    // the edited ones taking their place.
    mDB->BeginTrans();
    // The join limits the deletion to rows whose id and measure both occur in DocMeasuresEditable;
    // the other measures stay. It must come before the loop, which appends each edited row and
    // would otherwise leave the old one beside it.
    mDB->Execute(QStringLiteral("DELETE DocMeasures.* FROM DocMeasures INNER JOIN DocMeasuresEditable ON "
                                "(DocMeasures.Measure = DocMeasuresEditable.Measure) AND (DocMeasures.Id = "
                                "DocMeasuresEditable.Id);"));
    const auto edited = mDB->OpenRecordset(QStringLiteral("SELECT * FROM DocMeasuresEditable;"), 0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*edited));
    mProgress->Start();
    for (; !edited->IsEOF(); edited->MoveNext()) {
        const int32_t id = edited->FValueLng(QStringLiteral("Id"), 0);
        const QString measure = MeasureRowText(*edited, QStringLiteral("Measure"));
        QString description = MeasureRowText(*edited, QStringLiteral("Description"));
        const float volume = CalcFunctions::VarToAmount(edited->FValue(QStringLiteral("Volume")));
        float weight = CalcFunctions::VarToAmount(edited->FValue(QStringLiteral("EPWeight")));
        // A weight that was entered wins, and the volume is then ignored. The volume serves just
        // to work out a missing weight.
        if (CalcFunctions::IsUnknown(weight) && !CalcFunctions::IsUnknown(volume)) {
            const QString millilitres = CalcFunctions::FormatValue(volume, QStringLiteral("?"), QString(), -1);
            // CalcWeight receives the food's id and the volume as a quantity text. For 250 that is
            // "250 mL", and a description "cup" becomes "$VOL=250mL$ cup", which records where the
            // weight came from.
            mDB->CalcWeight(weight, QString::number(id), millilitres + QStringLiteral(" mL"), QString());
            description = GlobalX::FormatAt(QStringLiteral("$VOL=@mL$ @"), millilitres, description);
        }
        // A weight that is still unknown is handed on as an empty QVariant, so that the number
        // standing for unknown is not stored as if it were grams.
        AddMeasureRow(*measures, id, measure, CalcFunctions::IsUnknown(weight) ? QVariant() : QVariant(weight),
                      description);
        mProgress->Increment();
    }
    edited->CloseRS();
    measures->CloseRS();
    mDB->CommitTrans();
    GlobalX::ShowInfo(QStringLiteral("done"));
}

void PostInterviewProcessingTasks::MapFDDFoodsToBaseFoods()
{
    DebugMod::Proc trace(27122002);
    // The food-item rows of the foods, recipes and ingredients stay: nothing
    // here maps them to base foods again, so deleting them would only lose
    // the study's recipes.
    const auto mapping = OpenStudyDatabaseOf(QStringLiteral("MapFDDFoodsToBaseFoods"));
    if (!mapping)
        return;
    mDB->BeginTrans();
    // Leaves out the templates and deleted items folders. A document whose FolderId is null is
    // left out as well, because in SQL a comparison with null is not true.
    const auto rs = mDB->OpenRecordset(QStringLiteral(" SELECT Id,Name,FolderId ") + QStringLiteral(" FROM Documents ") +
                                           QStringLiteral(" WHERE DocType=1") + QStringLiteral(" AND FolderID<>") +
                                           QString::number(mDB->templatesfolderid()) +
                                           QStringLiteral(" AND FolderID<>") +
                                           QString::number(mDB->DeletedItemsFolderID()) + QStringLiteral(" ORDER BY Name"),
                                       0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    mProgress->Start();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        mProgress->SetActionName(QStringLiteral("Processing ") + MeasureRowText(*rs, QStringLiteral("Name")) +
                                 QStringLiteral("..."));
        mProgress->Increment();
    }
    rs->CloseRS();
    mDB->CommitTrans();
    GlobalX::ShowInfo(QStringLiteral("done"));
}
