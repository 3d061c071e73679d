// The grid's values in a document, read and written.

#include "grid/rows/FoodItemsStoredValues.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "core/WER.h"
#include "grid/rows/FoodItemsCellMarks.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include <cstdlib>

namespace {

// Element 0 of a Foods value written in the older layout.
const QString kOlderLayout = QStringLiteral("1");

}  // namespace

// The check on Foods comes before its elements are read, as the loop relies on a list. Null
// elements become empty texts, so the positions of the rows after them do not shift.
FoodItemsStoredValues FoodItemsStoredValues::Read(const Getter& value)
{
    FoodItemsStoredValues stored;
    const QVariant foods = value(u"Foods");
    WER::Assert(VariantKind::IsArray(foods), QStringLiteral("FIA453232099"));
    for (const QVariant& element : foods.value<VariantArray>().items)
        stored.foods.append(GlobalX::NullToEmpty(element));
    stored.widths = value(u"FoodGridColWidths");
    stored.names = value(u"FoodGridColNames");
    stored.pass = ReadPass(value(u"RecallPass"));
    return stored;
}

void FoodItemsStoredValues::Write(const Setter& setValue) const
{
    // Foods is not written here, so a caller that stores only these values leaves the document's
    // rows as they were.
    setValue(QStringLiteral("FoodGridColWidths"), widths);
    setValue(QStringLiteral("FoodGridColNames"), names);
    setValue(QStringLiteral("RecallPass"), QVariant::fromValue<int16_t>(static_cast<int16_t>(pass)));
}

int32_t FoodItemsStoredValues::ReadPass(const QVariant& stored)
{
    const int32_t pass = GlobalX::NullToLong(stored, 0);
    // The sign is dropped just for the test: a finished pass, stored negative, is kept with its
    // sign if its positive code is a pass. Zero, which a missing value also gives, is accepted
    // without the test.
    if (pass == 0 || InterviewRows::IsPassCode(std::abs(pass)))
        return pass;
    // Another tool's interview state: the interview starts its quick list again.
    DebugMod::WriteLog(QStringLiteral("Warning: the interview pass ") + QString::number(pass) +
                           QStringLiteral(" of the document is no pass of an interview; it was read as 1."),
                       false, true);
    return InterviewRows::kPassQuickList;
}

// The cells are laid end to end with the same number per row, so a text's position tells its cell,
// and an added or removed used row changes the length. The hidden states follow, one for each
// column from 0 to the note's.
QStringList FoodItemsStoredValues::RowsForm(const FoodItemsModel& rows)
{
    QStringList form;
    const int32_t used = rows.UsedRowCount();
    for (int32_t row = 0; row < used; ++row)
        for (int32_t col = FoodItemsModel::kStatusCol; col <= FoodItemsModel::kNoteCol; ++col)
            form << rows.Text(row, col);
    for (int32_t col = 0; col <= FoodItemsModel::kNoteCol; ++col)
        form << (rows.Cells().ColHidden(col) ? QStringLiteral("hidden") : QStringLiteral("shown"));
    return form;
}

void FoodItemsStoredValues::ShowLoadedRows(FoodItemsModel& rows, const QStringList& foods, bool notesHidden,
                                           const std::function<QString(int32_t col)>& caption)
{
    GridModel& cells = rows.Cells();
    // Element 0 is the layout mark, so this is the number of stored rows with the captions' row,
    // and the loop below stops before it: five elements give 4, and rows 1 to 3 are marked.
    const int32_t upper = static_cast<int32_t>(foods.size()) - 1;
    for (int32_t col = 0; col < FoodItemsModel::kColumnCount; ++col) {
        const QString header = cells.TextMatrix(0, col).trimmed();
        // A caption that the document holds as real text is kept; only an empty or bracketed one
        // is replaced.
        if (header.isEmpty() || header.startsWith(QLatin1Char('[')))
            rows.SetText(0, col, col == FoodItemsModel::kNoteCol && notesHidden ? QString() : caption(col));
    }
    for (int32_t row = 1; row < upper; ++row) {
        FoodItemsCellMarks marks(cells);
        marks.ClearFoodPicture(row);
        marks.CompoundFood(row, rows.IsCompound(row));
    }
    // Last, because the heading rows it adds shift the rows below them, and the loop above counts
    // rows as foods stores them.
    rows.NormaliseDayMealRows();
}

void FoodItemsStoredValues::ConvertOlderLayout(FoodItemsModel& rows, const QStringList& foods,
                                               const QString& quantityCaption)
{
    // The list must hold at least its layout mark, as element 0 is read without a test. The count
    // passed on leaves that mark out.
    if (foods[0] == kOlderLayout)
        rows.ConvertOldLayout(static_cast<int32_t>(foods.size()) - 1, quantityCaption);
}
