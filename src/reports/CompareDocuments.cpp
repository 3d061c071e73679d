/*
 * Compares the nutrient figures of several saved documents of one database and prints them as a
 * table. Calculate works each document out into a column, then builds the rows, then marks columns
 * without one known figure; the order counts, because the rows read the columns' analyses and the
 * last step reads the rows. ServeLine, ValueHeadings, EmptyTableReason and Report only read that
 * result, so Calculate has to run before them. A document that cannot be worked out keeps its
 * column and carries the reason in its problem text.
 */
#include "reports/CompareDocuments.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/ReportCanvas.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

const QString CompareDocuments::kCaption = QStringLiteral("Compare Documents");

namespace {

// Names hold any character a user types, "|" and ";" among them: the
// table's cells are parted by control characters no name or figure holds.
const QChar kColumnBreak(0x1F);
const QChar kRowBreak(0x1E);

QString Grams(float value)
{
    return CalcFunctions::FormatValueDP(value, QStringLiteral("?"), 1, -1) + QStringLiteral(" g");
}

// Why a document's figures are not known, from the code its calculation
// reports, in the words its own window marks the row with.
QString UnknownReason(int16_t code)
{
    // Codes with the same cause for the user share a text, and a code not listed gets the general
    // one. AddColumn also passes 17 itself, for a document that weighs nothing because it has no
    // rows.
    switch (code) {
    case 2:
        return QStringLiteral("a food of it cannot be found");
    case 3:
        return QStringLiteral("a row has no quantity");
    case 4:
    case 9:
        return QStringLiteral("a row's measure is invalid");
    case 5:
    case 6:
    case 8:
        return QStringLiteral("a row's quantity is invalid");
    case 7:
        return QStringLiteral("a row's frequency is invalid");
    case 10:
    case 11:
        return QStringLiteral("a row's measure cannot be weighed");
    case 17:
        return QStringLiteral("it has no ingredients or foods");
    case 19:
    case 30:
        return QStringLiteral("a recipe in it refers to itself");
    case 98:
        return QStringLiteral("one of its rows cannot be calculated");
    default:
        return QStringLiteral("none of its rows can be calculated");
    }
}

// Whether the document holds a row that names a food.
bool HasRows(DBClass& db, int32_t id)
{
    // A row whose name is null or only spaces still counts when it has a FoodID; a row with
    // neither does not.
    const auto rs = db.DB()->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) AS Foods FROM DocFoods WHERE Id = ? AND ((FoodName IS NOT NULL AND "
                       "trim(FoodName) <> '') OR FoodID IS NOT NULL);"),
        DAOConst::dbOpenSnapshot, false, {id});
    const bool has = !rs->IsEOF() && rs->FValue(QStringLiteral("Foods")).toInt() > 0;
    rs->CloseRS();
    return has;
}

// Only a stored nutrient is enabled or not in a database; the figures
// worked out of others follow them.
bool IsEnabled(const ::Nutrients& nuts, const nutrient& n)
{
    // The ID is tested first, so only stored nutrients are looked up. A figure worked out of
    // others gives False here and so gets no row in the table.
    return n.ID < NutrientCatalogue::kStoredIdCount && nuts.isenablednutrient(n.ID);
}

bool IsShownInSummary(const ::Nutrients& nuts, const nutrient& n)
{
    // The table holds amounts only: an allergen, a warning or a nutrient without units stays out
    // even when it is enabled and marked for the summary view.
    return n.ShowInSummaryView && IsEnabled(nuts, n) && !n.isallergen && !n.IsWarningOrAdvisory &&
           !n.units.isEmpty();
}

}  // namespace

std::vector<CompareDocuments::Candidate> CompareDocuments::Candidates(DBClass& db)
{
    DebugMod::Proc trace(20510001);
    std::vector<Candidate> list;
    // The LEFT JOIN keeps a document whose folder has no record; its folder name is then empty.
    // The ID as second sort key gives documents of the same name a steady order.
    const auto rs = db.DB()->OpenRecordset(
        QStringLiteral("SELECT d.ID, d.Name, f.Name AS FolderName FROM Documents AS d LEFT JOIN Folders AS f "
                       "ON d.FolderID = f.ID WHERE d.FolderID <> ? AND d.FolderID <> ? ORDER BY d.Name, d.ID;"),
        DAOConst::dbOpenSnapshot, false, {db.templatesfolderid(), db.DeletedItemsFolderID()});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        Candidate c;
        c.id = rs->FValue(QStringLiteral("ID")).toInt();
        c.name = GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Name")));
        c.folder = GlobalX::NullToEmpty(rs->FValue(QStringLiteral("FolderName")));
        list.push_back(std::move(c));
    }
    rs->CloseRS();
    return list;
}

void CompareDocuments::Calculate(DBClass& db, const std::vector<int32_t>& ids)
{
    DebugMod::Proc trace(20510002);
    // Compared as the file holds them now, whatever another copy saved
    // while the comparison stayed open.
    db.CatchUpWithFile();
    // Emptied first, so that a second call replaces the earlier comparison instead of adding to
    // it.
    mColumns.clear();
    mRows.clear();
    for (const int32_t id : ids)
        AddColumn(db, id);
    FillRows(db);
    // A document weighed, yet with not one figure of the table known: the
    // foods it is made of hold no value of these nutrients.
    for (size_t c = 0; c < mColumns.size(); ++c) {
        Column& column = mColumns[c];
        // A column that has a reason keeps it, as it is the more exact one. Without rows the test
        // below would be true for every column, since all_of is true of an empty range;
        // EmptyTableReason explains that case.
        if (!column.problem.isEmpty() || mRows.empty())
            continue;
        const bool noneKnown = std::all_of(mRows.begin(), mRows.end(), [c](const Row& row) {
            // Each column owns two cells of a row, per 100 g at c * 2 and per serve right after
            // it, so the third document (c = 2) is tested at cell 4. The "?" has to match the text
            // FillRows gives an unknown value.
            return row.cells.at(static_cast<qsizetype>(c * 2)) == QLatin1String("?");
        });
        if (noneKnown)
            column.problem = QStringLiteral("Its figures are not known: none of its foods holds a value of these "
                                            "nutrients.");
    }
}

QString CompareDocuments::EmptyTableReason() const
{
    // An empty text means there is nothing to explain: either no document was compared or the
    // table has rows.
    if (mColumns.empty() || !mRows.empty())
        return QString();
    return mNoNutrientEnabled
               ? QStringLiteral("No nutrient is enabled in this database: there are no figures to compare.")
               : QStringLiteral("No nutrient of this database is shown in its summary view: the table has no rows.");
}

void CompareDocuments::AddColumn(DBClass& db, int32_t id)
{
    Column column;
    column.id = id;
    column.name = db.DocName(id);
    // A handle on the caller's database for the document, which it outlives.
    const std::shared_ptr<DBClass> handle(&db, [](DBClass*) {});
    // The handle's deleter does nothing, so the database stays the caller's when the handle and
    // the document go.
    DocumentClass doc;
    doc.SetDB2(handle);
    // An error in one document is caught here and ends up as the text of its column, so the other
    // documents are still compared.
    const bool worked = Err::Trap([&] {
        bool opened = false;
        doc.OpenDoc(id, false, true, opened);
        if (!opened) {
            column.problem = QStringLiteral("It could not be opened.");
            return;
        }
        int16_t error = 0;
        doc.Recalc(error);
        column.error = error;
        // Kept in the column because FillRows asks it for each nutrient after this document object
        // is gone.
        column.analysis = doc.Analysis();
        column.weight = column.analysis->Weight();
        column.serveWeight = column.analysis->servewt();
        // Not a lower bound: nothing of it is known.
        if (column.weight == CalcFunctions::kUnknown)
            column.problem = QStringLiteral("Its figures are not known: ") + UnknownReason(error) +
                             QStringLiteral(". Open it to see the rows marked in red.");
        // Nothing to take a part of 100 g from: a document without rows, or
        // whose rows weigh nothing, has no figures per 100 g or per serve.
        else if (column.weight == 0.0f)
            column.problem = QStringLiteral("Its figures are not known: ") +
                             (HasRows(db, id) ? QStringLiteral("its rows weigh nothing.")
                                              : UnknownReason(17) + QLatin1Char('.'));
    });
    // A document of several days is analysed as its average day.
    if (column.problem.isEmpty()) {
        // Counts different days, not rows: rows on Monday, Monday and Tuesday give 2. Rows without
        // a day are skipped, so a document that uses no days gives 0.
        const auto rs = db.DB()->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) AS Days FROM (SELECT DISTINCT Day FROM DocFoods WHERE Id = ? AND "
                           "Day IS NOT NULL AND trim(Day) <> '');"),
            DAOConst::dbOpenSnapshot, false, {id});
        column.days = rs->IsEOF() ? 0 : rs->FValue(QStringLiteral("Days")).toInt();
        rs->CloseRS();
    }
    // Without this text ServeLine would print weights that were never worked out.
    if (!worked && column.problem.isEmpty())
        column.problem = Err::Current().description;
    // Added on failure too, so the columns keep the order and number of the ids asked for.
    mColumns.push_back(std::move(column));
}

void CompareDocuments::FillRows(DBClass& db)
{
    const std::shared_ptr<::Nutrients> nuts = db.Nutrients();
    // Cleared by the first enabled nutrient, even one the summary view does not show. That lets
    // EmptyTableReason tell a database with nothing enabled from one with nothing shown.
    mNoNutrientEnabled = true;
    if (!nuts)
        return;
    for (int16_t i = 0; i < nuts->Count(); ++i) {
        const nutrient& n = *nuts->items(i);
        if (IsEnabled(*nuts, n))
            mNoNutrientEnabled = false;
        if (!IsShownInSummary(*nuts, n))
            continue;
        Row row;
        row.nutrientId = n.ID;
        row.name = n.name;
        row.units = n.units;
        // A column without an analysis still adds its two cells, as unknown values; skipping it
        // would shift the figures of later documents under the wrong headings.
        for (const Column& c : mColumns) {
            const auto text = [](float v) { return CalcFunctions::FormatValueDP(v, QStringLiteral("?"), kDecimals, -1); };
            row.cells << text(c.analysis ? c.analysis->NutrientPer100G(n.ID) : CalcFunctions::kUnknown)
                      << text(c.analysis ? c.analysis->NutrientPerServe(n.ID) : CalcFunctions::kUnknown);
        }
        mRows.push_back(std::move(row));
    }
}

QStringList CompareDocuments::ValueHeadings() const
{
    QStringList headings;
    // Same order as the cells FillRows adds: documents A and B give A per 100 g, A per serve, B
    // per 100 g, B per serve.
    for (const Column& c : mColumns)
        headings << c.name + QStringLiteral(" per 100 g") << c.name + QStringLiteral(" per serve");
    return headings;
}

QString CompareDocuments::ServeLine(const Column& column) const
{
    if (!column.problem.isEmpty())
        return column.name + QStringLiteral(": ") + column.problem;
    // A day count of 0 or 1 is worded as a total; from 2 on the weight is the average day's and
    // the text says so.
    const QString weight = column.days > 1
                               ? Grams(column.weight) + QStringLiteral(" a day on average over %1 days").arg(column.days)
                               : Grams(column.weight) + QStringLiteral(" in all");
    return column.name + QStringLiteral(": ") + weight + QStringLiteral(", a serve ") + Grams(column.serveWeight);
}

void CompareDocuments::Report(ReportCanvas& canvas, const QString& databaseTitle) const
{
    DebugMod::Proc trace(20510003);
    canvas.SetTitle(kCaption);
    canvas.StartDoc();
    ReportCanvas::FontSpec font = canvas.Font();
    font.size = 14;
    font.bold = true;
    canvas.SetFont(font);
    canvas.Paragraph(kCaption);
    font.size = 9;
    font.bold = false;
    canvas.SetFont(font);
    canvas.Paragraph(databaseTitle + QStringLiteral(", ") +
                     QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) +
                     QStringLiteral(". Figures as the documents are saved."));
    for (const Column& c : mColumns)
        canvas.Paragraph(ServeLine(c));
    if (const QString reason = EmptyTableReason(); !reason.isEmpty())
        canvas.Paragraph(reason);
    canvas.Paragraph();

    // The nutrient's name takes the room the value columns leave.
    const double valueWidth = 1100;
    const double pageWidth = canvas.PageWidth() - canvas.MarginLeft() - canvas.MarginRight();
    // Two documents take 4 * 1100 = 4400 and the unit 700, so a usable width of 9000 leaves 3900
    // for the name. Four documents would leave less than nothing, and the name then keeps 1800 and
    // the table grows wider than the page.
    const double nameWidth = std::max(1800.0, pageWidth - 700 - valueWidth * 2 * static_cast<double>(mColumns.size()));
    // Format, header and each body row need the same number of parts in the same order: name, unit
    // and two for each document, so 8 for three documents.
    QString format = QStringLiteral("<~%1").arg(nameWidth, 0, 'f', 0) + kColumnBreak + QStringLiteral("<~700");
    QString header = QStringLiteral("Nutrient") + kColumnBreak + QStringLiteral("Unit");
    for (const QString& heading : ValueHeadings()) {
        format += kColumnBreak + QStringLiteral(">~%1").arg(valueWidth, 0, 'f', 0);
        header += kColumnBreak + heading;
    }
    QString body;
    for (const Row& row : mRows) {
        body += row.name + kColumnBreak + row.units;
        for (const QString& cell : row.cells)
            body += kColumnBreak + cell;
        // Each row ends with a break, the last one included.
        body += kRowBreak;
    }
    // Set before AddTable, as the three texts are parted by these characters.
    canvas.SetTableSeparators(kColumnBreak, kRowBreak);
    canvas.AddTable(format, header, body, QColor(230, 230, 230));
    canvas.EndDoc();
}
