// DK (don't know) and other foods: the foods the survey recorded under
// their keyword as weighted rows, and the "DK" measures of foods with their
// weights from the survey's own quantities.

#include "postprocessing/PostInterviewProcessingTasks.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProgressReporter.h"
#include "data/DBClass.h"
#include "db/AccessFunctions.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"

#include <cmath>

namespace {

// One group of the frequency query below. It groups by id and name together, so a food recorded
// under two names gives two entries, each with its own count.
struct FoodFrequency {
    int32_t foodId = 0;
    QString name;
    int32_t count = 0;
};

// The marker at the front is more than text for the reader: GenerateDKQuantityEPWeights leaves out
// rows whose Note contains it, so the two spellings must stay the same. A percent of "50.0" gives
// "$AUTO-DKOTHER$  (50.0%)".
QString WeightingNote(const QString& percent)
{
    return QStringLiteral("$AUTO-DKOTHER$  (") + percent + QStringLiteral("%)");
}

}  // namespace

// Works in two passes. The first reads how often each ordinary food was recorded; the second goes
// through the DK and other foods that have no rows, picks the recorded foods that fit the name,
// writes them as rows and moves the document to one of the four folders. A food that gets rows is
// not selected by a later run, while one without candidates is met again.
void PostInterviewProcessingTasks::GenerateDKAndOtherFoodWeightings()
{
    DebugMod::Proc trace(27111001);
    // The four folders of the weighted foods, each made when the first food
    // goes into it: a survey without DK or other foods is left as it is.
    struct WeightingFolder {
        const char* name;
        int32_t id;
    };
    WeightingFolder folders[] = {{"foods-dk-no_mapping", -1},
                                 {"foods-dk-ok_mapping", -1},
                                 {"foods-other-no_mapping", -1},
                                 {"foods-other-ok_mapping", -1}};
    // The index is worked out from the two flags, so the order of the array matters: a DK food
    // without candidates is 0, a DK food with candidates 1, an other food without 2 and with 3. An
    // id of -1 means the folder has not been asked for yet; after that the stored id is used.
    const auto folderOf = [this, &folders](bool dk, bool mapped) {
        WeightingFolder& folder = folders[(dk ? 0 : 2) + (mapped ? 1 : 0)];
        if (folder.id == -1)
            folder.id = FolderOrNew(*mDB, QLatin1String(folder.name));
        return folder.id;
    };

    QList<FoodFrequency> frequencies;
    {
        // Joining '' to Reserved5 turns Null into an empty text, so rows without a value stay in.
        // The comma joined to the name lets a term at its end match as well: "Milk,dk" is tested
        // as "Milk,dk,". The falling order of the counts is relied on later, where candidates are
        // taken from the front as the most frequent.
        const auto rs = mWorkDB->OpenRecordset(
            QStringLiteral("SELECT DocFoods.FoodID, DocFoods.FoodName, Count(DocFoods.ID) AS Cnt") +
                QStringLiteral(" From DocFoods") + QStringLiteral(" WHERE (NOT ('' & Reserved5 LIKE '- *') )") +
                QStringLiteral(" AND DocFoods.FoodDSId Is Null ") +
                QStringLiteral(" AND NOT [FoodName] & ',' like '*,other,*'   ") +
                QStringLiteral(" AND NOT [FoodName] & ',' Like '*,dk,*'      ") +
                QStringLiteral(" AND NOT [FoodName] like '*,other::*' ") +
                QStringLiteral(" AND NOT [FoodName] Like '*,dk::*'    ") +
                QStringLiteral(" GROUP BY DocFoods.FoodID, DocFoods.FoodName") +
                QStringLiteral(" Having (Not (DocFoods.foodid) Is Null) And (count(DocFoods.id) > 0)") +
                QStringLiteral(" ORDER BY Count(DocFoods.ID) DESC,DocFoods.FoodName;"),
            0);
        // The list is read to its end before any row is added, so the rows written below do not
        // change the counts they are based on.
        for (; !rs->IsEOF(); rs->MoveNext())
            frequencies.append({rs->FValueLng(QStringLiteral("FoodID"), 0), rs->FValueStr(QStringLiteral("FoodName")),
                                rs->FValueLng(QStringLiteral("Cnt"), 0)});
        rs->CloseRS();
    }

    mWorkDB->BeginTrans();
    const auto newRows = mWorkDB->OpenRecordset(QStringLiteral("DocFoods"), 0);
    // Every DK and other food without rows; the weighting looks at the
    // whole database, not only at one kind of food.
    const auto documents = mWorkDB->OpenRecordset(
        QStringLiteral(" SELECT Id,Name,FolderId,VolumeML,VolumeG,Notes ") + QStringLiteral(" FROM Documents ") +
            QStringLiteral(" WHERE DocType=1") + QStringLiteral(" AND FolderID<>") +
            QString::number(mDB->templatesfolderid()) + QStringLiteral(" AND FolderID<>") +
            QString::number(mDB->DeletedItemsFolderID()) +
            QStringLiteral(" AND (name LIKE '*,DK' OR Name & ',' LIKE '*,DK,*' OR Name LIKE '*,DK::*' ") +
            QStringLiteral("       OR Name & ',' LIKE '*,Other,*' OR Name LIKE '*,Other::*'") +
            QStringLiteral("     ) ") + QStringLiteral(" AND NOT EXISTS ") + QStringLiteral("                (SELECT Id ") +
            QStringLiteral("                 FROM DocFoods ") +
            QStringLiteral("                 WHERE DocFoods.Id=Documents.ID)") + QStringLiteral(" ORDER BY Name"),
        0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*documents));
    mProgress->Start();
    for (; !documents->IsEOF(); documents->MoveNext()) {
        const QString name = GlobalX::NullToEmpty(documents->FValue(QStringLiteral("Name")));
        const int32_t id = documents->FValueLng(QStringLiteral("Id"), 0);
        mProgress->SetActionName(QStringLiteral("Processing ") + name.left(20) + QStringLiteral("..."));
        // Brings the spellings with an underscore or a space after the comma to ",DK", since the
        // search below looks for exactly ",DK,". "Milk,_DK" becomes "Milk,DK".
        const QString main = GlobalX::ReplaceText(
            GlobalX::ReplaceText(GetDescriptionName(name), QStringLiteral(",_DK"), QStringLiteral(",DK")),
            QStringLiteral(", DK"), QStringLiteral(",DK"));

        // The added comma lets a term at the very end be found. It does not shift any position, so
        // an index found here also fits main.
        const QString terms = main + QLatin1Char(',');
        const qsizetype otherAt = terms.indexOf(QStringLiteral(",other,"), 0, Qt::CaseInsensitive);
        const qsizetype dkAt = terms.indexOf(QStringLiteral(",DK,"), 0, Qt::CaseInsensitive);
        bool isDK = true;
        qsizetype at = dkAt;
        // The term that comes first decides the kind. In "Milk,other,DK" the other term is at 4
        // and the DK term at 10, so the food counts as an other food and its keyword is "Milk".
        if (otherAt >= 0 && !(dkAt >= 0 && dkAt < otherAt)) {
            isDK = false;
            at = otherAt;
        }
        // When neither term is found, at is still -1 and the keyword is empty. Such a food stays a
        // DK food and can get candidates only through an equal name.
        const QString keyword = at < 0 ? QString() : main.left(at).replace(QLatin1Char('_'), QLatin1Char(' '));

        QList<const FoodFrequency*> candidates;
        int64_t total = 0;
        const QString keywordPattern = AccessFunctions::LikeLiteral(keyword) + QStringLiteral(",*");
        const QString qlPattern = AccessFunctions::LikeLiteral(main) + QStringLiteral(",{*");
        const QString brandPattern = AccessFunctions::LikeLiteral(main) + QStringLiteral(":: * ");
        for (const FoodFrequency& entry : frequencies) {
            // Underscores become spaces here as they do in the keyword, so the two can be
            // compared. The entry keeps its recorded name, which is the one written to the new
            // row.
            const QString cand = QString(entry.name).replace(QLatin1Char('_'), QLatin1Char(' '));
            // The test for an empty keyword is needed because the pattern would otherwise be just
            // ",*", which says nothing about the food.
            const bool named = (!keyword.isEmpty() && AccessFunctions::LikeMatches(keywordPattern, cand)) ||
                               GlobalX::SameText(cand, main) || GlobalX::SameText(cand, name);
            if (named && !AccessFunctions::LikeMatches(qlPattern, cand) &&
                !AccessFunctions::LikeMatches(brandPattern, cand)) {
                // The pointers lead into frequencies, which must not be changed while candidates
                // is in use. The total takes in every candidate, also those the limits below leave
                // out, so the percentages are shares of all matching records.
                candidates.append(&entry);
                total += entry.count;
            }
        }

        int64_t covered = 0;
        int32_t written = 0;
        float vcfSum = 0;
        int32_t vcfCount = 0;
        // Adds one row to the current document. It reads written by reference for SeqNo, so rows
        // are numbered from 0 and the counter may go up only after the call. Without a food the
        // row holds just its note.
        const auto addRow = [&](const FoodFrequency* food, const QString& note) {
            newRows->AddNew();
            GlobalDBFunctions::SetLngField2(newRows->Fields().Item(QStringLiteral("Id")), id);
            GlobalDBFunctions::SetLngField2(newRows->Fields().Item(QStringLiteral("SeqNo")), written);
            if (food) {
                GlobalDBFunctions::SetStrField(newRows->Fields().Item(QStringLiteral("FoodName")), food->name);
                // The count itself is stored as grams, so the rows weigh in proportion to how
                // often each food was recorded: 37 records become "37 g".
                GlobalDBFunctions::SetStrField(newRows->Fields().Item(QStringLiteral("Qty")),
                                               QString::number(food->count) + QStringLiteral(" g"));
                GlobalDBFunctions::SetLngField2(newRows->Fields().Item(QStringLiteral("FoodID")), food->foodId);
            }
            GlobalDBFunctions::SetStrField(newRows->Fields().Item(QStringLiteral("Note")), note);
            newRows->Update();
        };
        // Without candidates the total is 0 and the loop is not entered, which also keeps the
        // divisions by total from dividing by zero.
        while (total > 0) {
            const double share = static_cast<double>(covered) / static_cast<double>(total);
            // Stops once at least 95% is covered by ten or more rows, when the candidates run out,
            // or at 20 rows. With 25 candidates of 4 records each, the total is 100 and the loop
            // ends at 20 rows with a share of 0.8. The test against the size also keeps the access
            // to candidates below within range.
            if ((share >= 0.95 && written >= 10) || written >= candidates.size() || written >= 20) {
                // Foods were left out, so a closing row tells how much the written ones cover, 80%
                // in that example. With counts of 60, 30 and 10 all three are written, covered
                // equals total and no such row is added.
                if (covered != total) {
                    // A whole number of at least two digits.
                    addRow(nullptr, WeightingNote(QString::number(std::lround(share * 100)).rightJustified(2, QLatin1Char('0'))));
                }
                break;
            }
            const FoodFrequency* food = candidates.at(written);
            covered += food->count;
            addRow(food, WeightingNote(CalcFunctions::FormatValue(
                             static_cast<float>(100.0 * food->count / static_cast<double>(total)), QStringLiteral("?"),
                             QStringLiteral("0.0"), -1)));
            ++written;
            const float vcf = mDB->DocVCF(food->foodId);
            // Foods with an unknown value count neither in the sum nor in the divisor. The mean is
            // a plain one, not weighted by frequency: 1.0, unknown and 0.5 give 1.5 / 2 = 0.75.
            if (!CalcFunctions::IsUnknown(vcf)) {
                vcfSum = CalcFunctions::AddValues(vcfSum, vcf);
                ++vcfCount;
            }
        }
        const float vcf = vcfCount >= 1 ? CalcFunctions::DivideValues(vcfSum, static_cast<float>(vcfCount))
                                        : CalcFunctions::kUnknown;
        // Whether the food counts as mapped depends on its having any candidate at all. The folder
        // is set even when no row was written.
        const int32_t folder = folderOf(isDK, !candidates.isEmpty());

        documents->Edit();
        GlobalDBFunctions::SetLngField2(documents->Fields().Item(QStringLiteral("FolderId")), folder);
        const QString notes = GlobalX::NullToEmpty(documents->FValue(QStringLiteral("Notes")));
        const float volumeML = GlobalDBFunctions::ReadAmountField(documents->Fields().Item(QStringLiteral("VolumeML")));
        const float volumeG = GlobalDBFunctions::ReadAmountField(documents->Fields().Item(QStringLiteral("VolumeG")));
        // The marker in the notes tells volumes set here from those that were there before. Marked
        // volumes are worked out again, while unmarked ones are replaced only if both are unknown.
        const bool marked = GlobalX::Contains(notes, QStringLiteral("$DKOtherVCF$"));
        if (marked || (CalcFunctions::IsUnknown(volumeML) && CalcFunctions::IsUnknown(volumeG))) {
            // The mean is stored as the grams of 1 ml, so 0.75 becomes a VolumeML of 1 and a
            // VolumeG of 0.75. The marker is added only with a known mean and only if it is not
            // there yet, so it does not pile up.
            GlobalDBFunctions::SetAmountField(documents->Fields().Item(QStringLiteral("VolumeML")), 1.0f);
            GlobalDBFunctions::SetAmountField(documents->Fields().Item(QStringLiteral("VolumeG")), vcf);
            if (!marked && !CalcFunctions::IsUnknown(vcf))
                GlobalDBFunctions::SetStrField(documents->Fields().Item(QStringLiteral("Notes")),
                                               notes + QStringLiteral(" $DKOtherVCF$"));
        }
        documents->Update();

        // Commits whenever the progress value is a multiple of 300 and opens the next transaction
        // at once, so that one is open for the next document and for the commit after the loop.
        if (mProgress->value() % 300 == 0) {
            mWorkDB->CommitTrans();
            mWorkDB->BeginTrans();
        }
        mProgress->Increment();
    }
    mWorkDB->CommitTrans();
    documents->CloseRS();
    newRows->CloseRS();
}

// Gives each food that has a quantity containing DK a measure named "DK". The weight stays empty
// here; GenerateDKQuantityEPWeights looks for measures of that name and works it out, so it has to
// run after this method.
void PostInterviewProcessingTasks::AppendDKQuantitiesAsCommonMeasures()
{
    DebugMod::Proc trace(27111002);
    mWorkDB->BeginTrans();
    const auto measures = mWorkDB->OpenRecordset(QStringLiteral("DocMeasures"), 0);
    // Grouping by quantity too means one food can come up several times, for example with "DK" and
    // "DK cup". The MeasureExists test made for each row keeps it from getting a second measure.
    const auto rs = mWorkDB->OpenRecordset(
        QStringLiteral("SELECT FoodId,FoodDSID,Qty FROM DocFoods WHERE Qty LIKE '*DK*'  GROUP BY Foodid,FoodDSID,Qty"), 0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    mProgress->Start();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // A DK quantity of a row without a food has no food to measure.
        const int32_t food = rs->FValueLng(QStringLiteral("FoodId"), -1);
        // A database without a publishing id reads it as -1.
        if (mDB->PublishID() <= 0 && food != -1 && !mWorkDB->MeasureExists(food, QStringLiteral("DK"))) {
            AddMeasureRow(*measures, food, QStringLiteral("DK"), QVariant(), QStringLiteral("$AUTO$"));
        }
        mProgress->Increment();
    }
    mWorkDB->CommitTrans();
    rs->CloseRS();
    measures->CloseRS();
}

// Weighs each usable quantity recorded for the food of a DK measure and hands the mean, with a
// summary of the figures behind it, to SetMeasureRow.
void PostInterviewProcessingTasks::GenerateDKQuantityEPWeights()
{
    DebugMod::Proc trace(27111003);
    mWorkDB->BeginTrans();
    const auto measures =
        mWorkDB->OpenRecordset(QStringLiteral("SELECT Id,EPWeight,Description FROM DocMeasures WHERE Measure = 'DK' "), 0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*measures));
    mProgress->Start();
    for (; !measures->IsEOF(); measures->MoveNext()) {
        const int32_t food = measures->FValueLng(QStringLiteral("Id"), 0);
        // Quantities that are themselves DK are left out, as the measure would otherwise be worked
        // out from itself. Qty has no '' joined to it, so a row with a Null quantity fails the
        // test and is not counted as missing either.
        const auto rows = mWorkDB->DB()->OpenRecordset(
            QStringLiteral("SELECT * FROM DocFoods ") + QStringLiteral(" WHERE FoodID=? ") +
                QStringLiteral(" AND NOT '' & Reserved5 LIKE '- *' ") + QStringLiteral(" AND FoodDSID IS NULL ") +
                QStringLiteral(" AND NOT Qty LIKE '*DK*' ") +
                // The weighting rows of DK and other foods hold counts of
                // recalls as their grams: no quantity of this food.
                QStringLiteral(" AND NOT ('' & Note LIKE '*$AUTO-DKOTHER$*') "),
            DAOConst::dbOpenSnapshot, false, {food});
        int32_t known = 0;
        int32_t missing = 0;
        float sum = 0;
        // Both limits start as unknown rather than 0, so the first known weight sets them. A start
        // of 0 would remain the minimum for any positive weights.
        float minimum = CalcFunctions::kUnknown;
        float maximum = CalcFunctions::kUnknown;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            // Set anew for each row, so that no weight is carried over from the row before.
            float weight = CalcFunctions::kUnknown;
            mWorkDB->CalcWeight(weight, QString::number(food), GlobalX::NullToEmpty(rows->FValue(QStringLiteral("Qty"))),
                                QString());
            // A quantity that cannot be weighed is counted but stays out of the mean and the
            // limits. Weights of 100, 200 and unknown give a TCount of 3, a Missing of 1 and a
            // mean of 150.
            if (CalcFunctions::IsUnknown(weight)) {
                ++missing;
                continue;
            }
            sum = CalcFunctions::AddValues(sum, weight);
            ++known;
            if (CalcFunctions::IsUnknown(minimum) || CalcFunctions::IsLess(weight, minimum))
                minimum = weight;
            if (CalcFunctions::IsUnknown(maximum) || CalcFunctions::IsGreater(weight, maximum))
                maximum = weight;
        }
        rows->CloseRS();
        // With no known weight the mean is unknown, not 0, and the division by zero is avoided.
        const float mean = known >= 1 ? CalcFunctions::DivideValues(sum, static_cast<float>(known)) : CalcFunctions::kUnknown;
        const auto shown = [](float v) { return CalcFunctions::FormatValue(v, QStringLiteral("?"), QString(), -1); };
        const QString description =
            GlobalX::FormatAt(QStringLiteral(" TCount=@ Missing=@ avg=@ median=@ min=@ max=@"), known + missing, missing,
                              shown(mean), shown(CalcFunctions::kUnknown), shown(minimum), shown(maximum));
        SetMeasureRow(*measures, mean, description);
        mProgress->Increment();
    }
    mWorkDB->CommitTrans();
    measures->CloseRS();
}
