// Repairs of volume factors and volume measures from the data at hand, and
// the portion weights of bread, roll and pizza rows.

#include "postprocessing/PostInterviewProcessingTasks.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProgressReporter.h"
#include "data/DBClass.h"
#include "db/AccessFunctions.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/ShapeParser.h"

namespace {

float VolumeAmountOf(MyRecordset& rs, const QString& field)
{
    return GlobalDBFunctions::ReadAmountField(rs.Fields().Item(field));
}

}  // namespace

// Fills the missing grams of documents flagged with VolumeML 1 by the mean factor of documents
// that share the first term of their name.
void PostInterviewProcessingTasks::UpdateUnknownVCFs()
{
    DebugMod::Proc trace(27132001);
    // The whole pass is one transaction on the work database, committed once after the loop.
    mWorkDB->BeginTrans();
    const auto rs = mWorkDB->OpenRecordset(
        QStringLiteral("SELECT * FROM Documents WHERE VolumeML=1 and VolumeG IS NULL ORDER BY Name"), 0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    mProgress->Start();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString first = FirstTerm(GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Name"))));
        // The comma added to the name lets a name that consists of the first term alone match too.
        // For "Milk" the pattern is "Milk,*": it finds "Milk" and "Milk, whole" but not
        // "Milkshake". The row being filled is not among its own siblings, as its VolumeG is null.
        const auto siblings = mWorkDB->DB()->OpenRecordset(
            QStringLiteral("SELECT VolumeML, VolumeG FROM Documents WHERE NOT VolumeML IS NULL and NOT VolumeG IS NULL "
                           "AND Name & ',' LIKE ? ORDER BY Name"),
            DAOConst::dbOpenSnapshot, false, {AccessFunctions::LikeLiteral(first) + QStringLiteral(",*")});
        float sum = 0;
        int32_t count = 0;
        for (; !siblings->IsEOF(); siblings->MoveNext()) {
            // A factor of 0 mL converts nothing and stays out of the mean.
            const float ml = VolumeAmountOf(*siblings, QStringLiteral("VolumeML"));
            const float g = VolumeAmountOf(*siblings, QStringLiteral("VolumeG"));
            if (CalcFunctions::IsUnknown(ml) || CalcFunctions::IsUnknown(g) || ml == 0)
                continue;
            // Each sibling counts equally, whatever volume it was measured with. 260 g for 250 mL
            // gives 1.04 and 96 g for 100 mL gives 0.96, so the mean is 1.00 and the row gets 1 mL
            // and 1 g.
            const float factor = CalcFunctions::DivideValues(g, ml);
            if (CalcFunctions::IsUnknown(factor))
                continue;
            sum = CalcFunctions::AddValues(sum, factor);
            ++count;
        }
        siblings->CloseRS();
        // Without a usable sibling the row keeps its null VolumeG, and the division by a count of
        // zero is avoided.
        if (count > 0) {
            rs->Edit();
            GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("VolumeML")), 1);
            GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("VolumeG")),
                                              CalcFunctions::DivideValues(sum, static_cast<float>(count)));
            rs->Update();
        }
        mProgress->Increment();
    }
    mWorkDB->CommitTrans();
    rs->CloseRS();
}

// Gives a weight to shape measures that the parser finds invalid, taken as the mean over the foods
// recorded with that shape.
void PostInterviewProcessingTasks::UpdateInvalidVolumeMeasures()
{
    DebugMod::Proc trace(27132002);
    mWorkDB->BeginTrans();
    const auto rs = mWorkDB->OpenRecordset(QStringLiteral("SELECT * FROM DocMeasures ORDER BY Id"), 0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    mProgress->Start();
    const bool vollarn = mDB->IsVollarn(QString());
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t id = rs->FValueLng(QStringLiteral("Id"), 0);
        const QString measure = GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Measure")));
        // A fresh parser for each row keeps the shape of one measure from carrying over to the
        // next.
        ShapeParser parser;
        parser.SetIsVollarnAdjust(vollarn);
        // Three conditions must hold: the weight is unknown, the text is a shape, and the parser
        // rejects it. A measure with a known weight is never overwritten.
        bool invalid = CalcFunctions::IsUnknown(VolumeAmountOf(*rs, QStringLiteral("EPWeight"))) && parser.IsShape(measure);
        if (invalid) {
            // SetMeasure must run before IsValid, and before ShapeName in the query below, because
            // both speak about the measure last set.
            parser.SetMeasure(measure);
            invalid = !parser.IsValid();
        }
        if (invalid) {
            // Finds foods that refer to this document without a FoodDSID and whose quantity holds
            // the shape's name followed by a space.
            const auto uses = mWorkDB->DB()->OpenRecordset(
                QStringLiteral("SELECT Qty FROM DocFoods WHERE Qty LIKE ? AND FoodId=? and FoodDSID IS NULL"),
                DAOConst::dbOpenSnapshot, false,
                {QLatin1Char('*') + AccessFunctions::LikeLiteral(parser.ShapeName()) + QStringLiteral(" *"), id});
            float sum = 0;
            int32_t count = 0;
            for (; !uses->IsEOF(); uses->MoveNext()) {
                float amount = 0;
                QString unit;
                // Only the unit is used further. The weight is calculated for "1 " and the unit,
                // so a food eaten three times counts with the weight of one piece and does not
                // raise the mean.
                CalcFunctions::ParseQuantity(GlobalX::NullToEmpty(uses->FValue(QStringLiteral("Qty"))), amount, unit);
                // Reset for each food, so that a calculation that yields nothing cannot count the
                // weight of the food before it.
                float weight = CalcFunctions::kUnknown;
                mDB->CalcWeight(weight, QString::number(id), QStringLiteral("1 ") + unit, QString());
                if (!CalcFunctions::IsUnknown(weight)) {
                    sum = CalcFunctions::AddValues(sum, weight);
                    ++count;
                }
            }
            uses->CloseRS();
            if (count > 0) {
                rs->Edit();
                GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("EPWeight")),
                                                  CalcFunctions::DivideValues(sum, static_cast<float>(count)));
                // The tag records how many foods the mean rests on: four of them give
                // "$AUTO-VALID_VCF-4-$". It replaces the earlier description of the measure.
                GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Description")),
                                               GlobalX::FormatAt(QStringLiteral("$AUTO-VALID_VCF-@-$"), count));
                rs->Update();
            }
        }
        mProgress->Increment();
    }
    mWorkDB->CommitTrans();
    rs->CloseRS();
}

void PostInterviewProcessingTasks::CreateCMFromVolumeForWholeFlagsInVCF()
{
    DebugMod::Proc trace(27132003);
    // The first flagged document of each name.
    QHash<QString, QPair<QVariant, QString>> flagged;
    // The notes are lowered before the comparison, so the flag is found in any case and at any
    // place in the text.
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral(" FROM Documents ") +
                                           QStringLiteral(" WHERE lcase(Notes) like '*$whole*' "),
                                       0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // Names that differ only in case share one key. The test before the insert is needed
        // because QHash would replace the entry already there. The query has no sort order, so the
        // first is simply the one it returns first.
        const QString key = GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Name"))).toLower();
        if (!flagged.contains(key))
            flagged.insert(key, {rs->FValue(QStringLiteral("VolumeG")),
                                 GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Notes")))});
    }
    rs->CloseRS();
    // The measures are added only after the recordset is closed, from the values collected in the
    // hash.
    AddWholeFlagMeasures(flagged);
}

// Stores two weights for each row so that they can be compared: one from the whole quantity and
// one from the how-much text alone.
void PostInterviewProcessingTasks::CalcWeights()
{
    DebugMod::Proc trace(27131001);
    {
        // The columns must exist before the recordset is opened, since its "SELECT *" takes in the
        // fields the table has at that moment.
        MyTableDef table = mDB->DB()->TableDefs().Item(QStringLiteral("DocFoods"));
        for (const char* name : {"WeightByFMB", "WeightByHowMuch"})
            if (!GlobalDBFunctions::FieldExists(table, QLatin1String(name)))
                table.Fields().Append(table.CreateField(QLatin1String(name), DaoType::Double));
    }
    // For rolls and pizzas the comma is part of the pattern: "Roll, white" is selected, "Rolled
    // oats" is not.
    const auto rs = mDB->OpenRecordset(
        QStringLiteral("SELECT *") + QStringLiteral(" FROM DocFoods") + QStringLiteral(" WHERE NOT ISNULL(FoodName)") +
            QStringLiteral("  AND (FoodName LIKE 'Bread_*' OR FoodName LIKE 'Bread *' OR FoodName LIKE 'Roll,*' OR "
                           "FoodName LIKE 'Pizza,*' )"),
        0);
    mDB->BeginTrans();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // The food is looked up by its name and not by FoodId, and the same key serves both
        // calculations.
        const QString key = QString::number(mDB->docid(GlobalX::NullToEmpty(rs->FValue(QStringLiteral("FoodName")))));
        // A row without a quantity weighs nothing known.
        const QString qty = GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Qty")));
        // The how-much text is the "<...>" part after the unit.
        QString amount, unit, howMuch;
        CalcFunctions::SplitQuantityText(qty, amount, unit, howMuch);
        float weight = CalcFunctions::kUnknown;
        mDB->CalcWeight(weight, key, qty, QString());
        rs->Edit();
        GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("WeightByFMB")), weight);
        rs->Update();
        // Starts as unknown again, so the weight of the full quantity cannot pass for that of the
        // how-much text when the second calculation finds nothing.
        float howMuchWeight = CalcFunctions::kUnknown;
        mDB->CalcWeight(howMuchWeight, key, howMuch, QString());
        rs->Edit();
        GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("WeightByHowMuch")), howMuchWeight);
        rs->Update();
    }
    mDB->CommitTrans();
    rs->CloseRS();
}
