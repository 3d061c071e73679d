/*
 * Turns one opened and recalculated document into a label row, one row per panel line, and the
 * matching lines of two tab-separated files. A selection row is first read into plain values, a
 * set of column switches says which parts a publisher fills, and the wide nutrient columns are
 * looked up ahead of the rows. The row writers and the tab writer draw label texts through one
 * per-document memory, so whichever runs first makes a text and the others reuse it. Database rows
 * go through AddNew, filling and Update; the tab writer needs a successful Open before Write, and
 * Commit last.
 */
#include "labelling/PublishedLabelRows.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/Nutrients.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kLabelsFile = QStringLiteral("Labels.TAB");
const QString kNutrientsFile = QStringLiteral("LabelNutrients.TAB");

// A Null becomes an empty text, which SetText stores as Null again and a tab line shows as an
// empty field.
QString TextOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// Each text column through the text rule: right-trimmed, "" is Null, cut to
// the column's size.
void SetText(MyFields& fields, const char* column, const QString& text)
{
    GlobalDBFunctions::SetStrField(fields[QString::fromLatin1(column)], text);
}

// A column older tables lack is written only where the table has it.
void SetTextIfPresent(MyFields& fields, const char* column, const QString& text)
{
    if (fields.Exists(QString::fromLatin1(column)))
        SetText(fields, column, text);
}

// Hands the value over as it is, without SetText's trimming, Null and cutting rules. The column is
// not tested here, so callers test DatePublished, which a table may lack, before they come here.
void SetValue(MyFields& fields, const char* column, const QVariant& value)
{
    fields[QString::fromLatin1(column)].SetValue(value);
}

void SetAmountIfPresent(MyFields& fields, const char* column, float value)
{
    if (fields.Exists(QString::fromLatin1(column)))
        GlobalDBFunctions::SetAmountField(fields[QString::fromLatin1(column)], value);
}

// Whether a panel nutrient's values are published in kv_labels' wide columns.
bool IsWideColumnNutrient(const nutrient& n)
{
    return n.IsMandatoryNutrient && n.IsEnabledForDB && n.IsEnabledForView;
}

// The stem of a nutrient's wide columns in this table: its original name
// (untrimmed first, where asked), else its name, trimmed.
QString WideColumnStem(MyFields& fields, const nutrient& n, bool untrimmedFirst, bool check)
{
    // Only the _PerServe column is looked for; the two per-100 columns are taken to share its
    // stem. For an original name of "Iron " with a blank at its end, "Iron _PerServe" is tried
    // first when asked, then "Iron_PerServe", and then the trimmed name is used.
    if (untrimmedFirst && fields.Exists(n.ORIGINALNAME + QStringLiteral("_PerServe")))
        return n.ORIGINALNAME;
    const QString original = VariantConvert::Trim(n.ORIGINALNAME);
    if (fields.Exists(original + QStringLiteral("_PerServe")))
        return original;
    const QString name = VariantConvert::Trim(n.name);
    // With check off the name is returned untested, and a missing column shows only when
    // AddLabelRow reaches for it.
    if (check)
        WER::Assert(fields.Exists(name + QStringLiteral("_PerServe")), QStringLiteral("PLI8278273"));
    return name;
}

float RoundedAmount(float value, int16_t decimals)
{
    return CalcFunctions::RoundValue(value, decimals);
}

}  // namespace

namespace PublishedLabelRows {

// Takes the values out of the current record, so the result stays the same when the selection
// moves on. Selections may differ in their columns: an absent one reads as a null QVariant, just
// like a Null in the column.
DocumentRow DocumentRow::Read(MyRecordset& selection)
{
    DocumentRow row;
    MyFields fields = selection.Fields();
    auto value = [&](const char* column) {
        const QString name = QString::fromLatin1(column);
        return fields.Exists(name) ? fields[name].value() : QVariant();
    };
    row.id = static_cast<int32_t>(value("id").toLongLong());
    row.name = value("Name");
    row.sourceId = value("sourceid");
    row.sourceId2 = value("SourceID2");
    row.sourceId3 = value("SourceID3");
    row.sourceId4 = value("SourceID4");
    row.folderName = value("FolderName");
    row.countryOfOrigin = value("CountryOfOrigin");
    row.countryOfOriginStatementType = value("CountryOfOriginStatementType");
    row.shelfLifeType = value("ShelfLifeType");
    row.shelfLifeDays = value("ShelfLifeDays");
    row.secondaryShelfLifeDays = value("SecondaryShelfLifeDays");
    row.netWeight = value("NetWeight");
    return row;
}

// Starts from the defaults and sets only what differs, so a switch added to Columns keeps its
// default for this publisher unless it is set here too.
Columns Columns::PublisherObject()
{
    Columns columns;
    columns.originDatingWeight = false;
    columns.untrimmedStemFirst = true;
    columns.panelRefId34 = false;
    columns.panelValues = false;
    return columns;
}

Columns Columns::OpenDatabaseRecord(bool withFolder)
{
    Columns columns;
    columns.labelRefId34 = false;
    columns.originDatingWeight = false;
    columns.labelDatePublished = false;
    columns.folder = withFolder;
    columns.panelRefId34 = false;
    columns.panelValues = false;
    return columns;
}

// Builds on OpenDatabaseRecord, so a change there reaches this publisher as well. The missing
// RefID3, RefID4, origin block, label date and panel numbers all come from it.
Columns Columns::PublishedFolders()
{
    Columns columns = OpenDatabaseRecord();
    columns.labelTexts = false;
    columns.panelDatePublished = false;
    columns.panelFollowsSwitches = false;
    columns.firstSeqNo = 0;
    return columns;
}

// Settles the column names ahead of the rows, so that adding a document's row needs no search for
// them. The result fits the table it was read from; a second database may name its columns
// differently and needs its own.
WideColumns::WideColumns(MyRecordset& labels, const Nutrients& catalogue, bool untrimmedStemFirst, bool checkColumns)
{
    MyFields fields = labels.Fields();
    for (int16_t i = 0; i < catalogue.Count(); ++i) {
        const NutrientRef& n = catalogue.items(i);
        // A catalogue place can be empty, so the reference is tested before its switches are read.
        if (!n || !IsWideColumnNutrient(*n))
            continue;
        const QString stem = WideColumnStem(fields, *n, untrimmedStemFirst, checkColumns);
        triples.append({n->ID, stem + QStringLiteral("_PerServe"), stem + QStringLiteral("_Per100g"),
                        stem + QStringLiteral("_Per100ml")});
    }
}

// The label texts a row shows, each made once per document.
enum LabelText : uint32_t {
    // The numbers serve only as the high half of the key in Remembered, so they may be reordered
    // but must stay distinct. Each kind must stand for the same text wherever it is used, because
    // the first caller's text is handed to the later ones.
    kOrigin = 1,
    kDateMarking,
    kNetWeight,
    kLabelName,
    kServeSize,
    kServesPerPack,
    kIngredients,
    kStorage,
    kAdvisories,
    kAllergens,
    kContaminants,
    kDescription,
    kFootnotes,
    kPreparation,
    kWidePerServe,
    kWidePer100g,
    kWidePer100ml,
    kPanelName,
    kPanelPerServe,
    kPanelPer100g,
    kPanelPer100ml,
    kPanelDailyIntake,
};

// A text of the document's label, made once however many rows show it.
template <class Make>
QString Remembered(const Document& document, uint32_t kind, int32_t argument, Make make)
{
    const quint64 key = (quint64(kind) << 32) | quint32(argument);
    auto found = document.texts.constFind(key);
    // The key decides, not the text, so an empty text is remembered too. Nothing here refreshes an
    // entry: the label must not change while its Document is in use, or rows would show the
    // earlier texts.
    if (found == document.texts.constEnd())
        found = document.texts.insert(key, make());
    return *found;
}

// Fills one new record and saves it with the single Update at the end. The label methods sit in
// lambdas, so a text is made only when its block is switched on and no earlier writer has made it.
void AddLabelRow(MyRecordset& labels, const WideColumns& wide, const Document& document, const QDateTime& published,
                 const Columns& columns)
{
    DebugMod::Proc trace(25101001);
    const DocumentRow& row = document.row;
    LabelSpec& label = document.label;
    // These texts exist once per label, so the argument is 0; the wide columns below pass a
    // nutrient id instead.
    const auto text = [&](LabelText kind, auto make) { return Remembered(document, kind, 0, make); };
    labels.AddNew();
    MyFields fields = labels.Fields();
    SetValue(fields, "DocID", row.id);
    SetText(fields, "RefID", TextOf(row.sourceId));
    SetText(fields, "RefID2", TextOf(row.sourceId2));
    if (columns.labelRefId34) {
        SetTextIfPresent(fields, "RefID3", TextOf(row.sourceId3));
        SetTextIfPresent(fields, "RefID4", TextOf(row.sourceId4));
    }
    // When this block is off, its two statements are not made either.
    if (columns.originDatingWeight) {
        SetValue(fields, "CountryOfOrigin", row.countryOfOrigin);
        SetValue(fields, "CountryOfOriginStatementType", row.countryOfOriginStatementType);
        SetText(fields, "CountryOfOriginStatement", text(kOrigin, [&] { return label.CountryOfOriginStatement(); }));
        SetValue(fields, "ShelfLifeType", row.shelfLifeType);
        SetText(fields, "ShelfLifeWords", text(kDateMarking, [&] { return label.DateMarkingWords(); }));
        SetValue(fields, "ShelfLifeDays", row.shelfLifeDays);
        SetValue(fields, "SecondaryShelfLifeDays", row.secondaryShelfLifeDays);
        SetValue(fields, "NetWeight", row.netWeight);
        SetText(fields, "NetWeightStatement", text(kNetWeight, [&] { return label.NetWeightStatement(); }));
    }
    if (columns.labelDatePublished && fields.Exists(QStringLiteral("DatePublished")))
        SetValue(fields, "DatePublished", published);
    SetText(fields, "DocName", TextOf(row.name));
    if (columns.labelTexts)
        SetText(fields, "LabelName", text(kLabelName, [&] { return label.LabelName(); }));
    if (columns.folder)
        SetText(fields, "Folder", TextOf(row.folderName));
    SetText(fields, "ServeSize", text(kServeSize, [&] { return label.ServeSize(); }));
    SetText(fields, "ServesPerPack", text(kServesPerPack, [&] { return label.ServesPerPack(); }));
    if (columns.labelTexts)
        GlobalDBFunctions::SetBoolField(fields[QStringLiteral("IsPer100ML")], label.IsShowPer100ml());
    SetText(fields, "IngredientStatement", text(kIngredients, [&] { return label.IngredientStatement(false); }));
    if (columns.labelTexts) {
        SetText(fields, "StorageInstructions", text(kStorage, [&] { return label.StorageInstructions(); }));
        SetText(fields, "AdvisoryStatements",
                text(kAdvisories, [&] { return label.WarningsAndAdvisoriesStatement(); }));
        SetText(fields, "ContainsAllergensStatement",
                text(kAllergens, [&] { return label.ContainsAllergenStatement(false); }));
        SetText(fields, "ContaminantsStatement",
                text(kContaminants, [&] { return label.ContaminantsStatement(false); }));
        // The text is made before SetTextIfPresent tests for the column, so a table without
        // Description still costs the making of it. The tab files can then reuse it.
        SetTextIfPresent(fields, "Description", text(kDescription, [&] { return label.LabelDescription(); }));
        SetTextIfPresent(fields, "Footer", text(kFootnotes, [&] { return label.LabelFootnotes(); }));
        SetTextIfPresent(fields, "PreparationInstructions",
                         text(kPreparation, [&] { return label.PreparationInstructions(); }));
    }
    // These columns ignore the label's per-100 mL switch: both per-100 texts are written for each
    // triple. The methods ending in 2 take a nutrient id, while the panel rows use methods that
    // take a line index; the two must not be swapped.
    for (const WideColumns::Triple& triple : wide.triples) {
        GlobalDBFunctions::SetStrField(
            fields[triple.perServe],
            Remembered(document, kWidePerServe, triple.id, [&] { return label.NutrientPerServeValue2(triple.id); }));
        GlobalDBFunctions::SetStrField(
            fields[triple.per100g],
            Remembered(document, kWidePer100g, triple.id, [&] { return label.NutrientPer100gValue2(triple.id); }));
        GlobalDBFunctions::SetStrField(
            fields[triple.per100ml],
            Remembered(document, kWidePer100ml, triple.id, [&] { return label.NutrientPer100mlValue2(triple.id); }));
    }
    labels.Update();
}

// Walks the label's panel lines by index and saves each as its own record. The index i selects the
// label's text and is part of the memory key; the nutrient id is needed only for the numeric
// values.
void AddNutrientRows(MyRecordset& nutrients, const Nutrients& catalogue, const Document& document,
                     const QDateTime& published, const Columns& columns, const std::function<void()>& afterEachRow)
{
    DebugMod::Proc trace(25101002);
    const DocumentRow& row = document.row;
    LabelSpec& label = document.label;
    // Without the switches every text is written.
    const bool per100ml = label.IsShowPer100ml() || !columns.panelFollowsSwitches;
    // While the panel follows the switches exactly one of the two per-100 texts is written: mL
    // when the label shows per 100 mL, otherwise g. With panelFollowsSwitches off both conditions
    // are true.
    const bool per100g = !label.IsShowPer100ml() || !columns.panelFollowsSwitches;
    const bool dailyIntake = label.IsShowDailyIntakeColumn() || !columns.panelFollowsSwitches;
    // The analysis is fetched once for the whole panel, and only when numbers are wanted.
    const CompositionRef analysis = columns.panelValues ? document.doc.Analysis() : CompositionRef();
    for (int32_t i = 0; i < label.NutrientCount(); ++i) {
        const int32_t id = label.NutrientId(i);
        nutrients.AddNew();
        MyFields fields = nutrients.Fields();
        SetValue(fields, "DocID", row.id);
        // The ids are written as read here, whereas the label row passes them through the text
        // rule.
        SetValue(fields, "RefID", row.sourceId);
        SetValue(fields, "RefID2", row.sourceId2);
        if (columns.panelRefId34) {
            SetTextIfPresent(fields, "RefID3", TextOf(row.sourceId3));
            SetTextIfPresent(fields, "RefID4", TextOf(row.sourceId4));
        }
        if (columns.panelDatePublished && fields.Exists(QStringLiteral("DatePublished")))
            SetValue(fields, "DatePublished", published);
        // A name longer than the column is cut like every other text; the
        // indentation of a sub-nutrient stays.
        const auto text = [&](LabelText kind, auto make) { return Remembered(document, kind, i, make); };
        // The cut comes after the remembering, so the memory holds the full name and the tab file
        // is not limited to 50 characters.
        SetValue(fields, "NutrientName",
                 text(kPanelName, [&] { return label.NutrientName(i); }).left(kNutrientNameSize));
        // The third line (i = 2) gets SeqNo 3 with the default start of 1, and 2 for
        // PublishedFolders, which starts at 0.
        SetValue(fields, "SeqNo", i + columns.firstSeqNo);
        SetText(fields, "PerServe", text(kPanelPerServe, [&] { return label.NutrientPerServeValue(i); }));
        SetText(fields, "Per100g",
                per100g ? text(kPanelPer100g, [&] { return label.NutrientPer100gValue(i); }) : QString());
        SetText(fields, "Per100ml",
                per100ml ? text(kPanelPer100ml, [&] { return label.NutrientPer100mlValue(i); }) : QString());
        SetText(fields, "DailyIntakePercent",
                dailyIntake ? text(kPanelDailyIntake, [&] { return label.NutrientDailyIntakePercent(i); }) : QString());
        if (columns.panelValues) {
            // A panel line may name a nutrient the catalogue lacks, so its presence is tested
            // before the lookup.
            const NutrientRef entry = catalogue.exists2(id) ? catalogue.Item2(id) : nullptr;
            // The numbers keep two decimals more than the label does: a nutrient with 1 label
            // decimal is rounded to 3, and one without a catalogue entry to 2.
            const int16_t decimals = static_cast<int16_t>((entry ? entry->ANZFALabelDecimalPlaces : 0) + 2);
            const float unknown = GlobalDBFunctions::UnknownAmount;
            SetAmountIfPresent(fields, "PerServeValue",
                               analysis ? RoundedAmount(analysis->NutrientPerServe(id), decimals) : unknown);
            SetAmountIfPresent(fields, "Per100gValue",
                               analysis ? RoundedAmount(analysis->NutrientPer100G(id), decimals) : unknown);
            SetAmountIfPresent(fields, "Per100mlValue",
                               analysis ? RoundedAmount(analysis->NutrientPer100ML(id), decimals) : unknown);
            // This number comes from the label, not the analysis, so it can be written even when
            // the analysis is absent. It is rounded to 1 decimal whatever the nutrient, and is
            // unknown when the label hides the column.
            SetAmountIfPresent(fields, "DailyIntakePercentValue",
                               label.IsShowDailyIntakeColumn() ? RoundedAmount(label.NutrientDailyIntakePercent3(i), 1)
                                                               : unknown);
        }
        nutrients.Update();
        // Called after Update, so the row is already saved when the caller's step runs. An empty
        // function must be passed over, since calling one throws.
        if (afterEachRow)
            afterEachRow();
    }
}

// Both are defined here because the header only declares QSaveFile, and a unique_ptr needs the
// full type to delete it.
TabFiles::TabFiles() = default;
TabFiles::~TabFiles() = default;

// The order must match the list that Write builds for the labels file, field by field; nothing
// checks that the two agree.
const QStringList& TabFiles::LabelsHeader()
{
    static const QStringList header{
        QStringLiteral("ID"),          QStringLiteral("RefID"),
        QStringLiteral("RefID2"),      QStringLiteral("DocName"),
        QStringLiteral("LabelName"),   QStringLiteral("Folder"),
        QStringLiteral("ServeSize"),   QStringLiteral("ServesPerPack"),
        QStringLiteral("IsPer100ML"),  QStringLiteral("IngredientStatement"),
        QStringLiteral("StorageInstructions"), QStringLiteral("AdvisoryStatements"),
        QStringLiteral("ContainsAllergensStatement"), QStringLiteral("ContaminantsStatement"),
        QStringLiteral("Description"), QStringLiteral("Footer"),
        QStringLiteral("PreparationInstructions")};
    return header;
}

// Must keep the same order as the panel lines in Write. The column called Index holds the line
// number counted from 1.
const QStringList& TabFiles::NutrientsHeader()
{
    static const QStringList header{QStringLiteral("ID"),
                                    QStringLiteral("RefID"),
                                    QStringLiteral("RefID2"),
                                    QStringLiteral("NutrientName"),
                                    QStringLiteral("Index"),
                                    QStringLiteral("NutrientPerServeValue"),
                                    QStringLiteral("NutrientPer100gValue"),
                                    QStringLiteral("NutrientPer100mlValue"),
                                    QStringLiteral("NutrientDailyIntakePercent")};
    return header;
}

// Each character is replaced by itself, so the length stays the same and a CR LF pair gives two
// blanks: "A\r\nB" becomes "A  B".
QString TabFiles::Field(const QString& value)
{
    QString field = value;
    for (QChar& ch : field)
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    return field;
}

QStringList TabFiles::FileNames() { return {kLabelsFile, kNutrientsFile}; }

// Each header line is written as soon as its file exists, so Write can add rows straight away.
// Write must not be called after a False, because it uses both files without testing them.
bool TabFiles::Open(const QString& folder)
{
    DebugMod::Proc trace(25101003);
    m_labels = GlobalX::CreateTextFile(folder, kLabelsFile);
    if (!m_labels)
        return false;
    WriteLine(*m_labels, LabelsHeader());
    m_nutrients = GlobalX::CreateTextFile(folder, kNutrientsFile);
    if (!m_nutrients) {
        // Destroying a QSaveFile that was not committed drops what was written, so the earlier
        // labels file stays in place.
        m_labels.reset();
        return false;
    }
    WriteLine(*m_nutrients, NutrientsHeader());
    return true;
}

// Fields are cleaned before they are joined, so the only tabs and line ends in the output are the
// ones added here.
void TabFiles::WriteLine(QSaveFile& file, const QStringList& fields)
{
    QStringList cleaned;
    cleaned.reserve(fields.size());
    for (const QString& field : fields)
        cleaned << Field(field);
    const QString line = cleaned.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    QByteArray bytes;
    GlobalX::StringToBytes(line, bytes);
    // The code page uses one byte per character, so the line's length is also its byte count: "7",
    // a tab, "AB" and CR LF make 6 bytes. Whatever the conversion puts beyond that is dropped.
    bytes.truncate(line.size());
    // A short write counts as a failure too. It is only noted here, and the run goes on until
    // Commit raises the error.
    if (file.write(bytes) != bytes.size())
        m_writeFailed = true;
}

// Writes the document's label line and then its panel lines. The texts are used in full, without
// the cut to a column's size that the database rows get.
void TabFiles::Write(const Document& document)
{
    DebugMod::Proc trace(25101004);
    const DocumentRow& row = document.row;
    LabelSpec& label = document.label;
    // The texts the database rows of the same run made are not made again.
    const auto text = [&](LabelText kind, auto make) { return Remembered(document, kind, 0, make); };
    // Decides between the two per-100 fields below. The other one is left empty but still written,
    // so the later fields keep their places under the header.
    const bool per100ml = label.IsShowPer100ml();
    const bool dailyIntake = label.IsShowDailyIntakeColumn();
    const QString id = QString::number(row.id);
    const QString refId = TextOf(row.sourceId);
    const QString refId2 = TextOf(row.sourceId2);
    WriteLine(*m_labels,
              {id, refId, refId2, TextOf(row.name), text(kLabelName, [&] { return label.LabelName(); }),
               TextOf(row.folderName), text(kServeSize, [&] { return label.ServeSize(); }),
               text(kServesPerPack, [&] { return label.ServesPerPack(); }),
               per100ml ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
               text(kIngredients, [&] { return label.IngredientStatement(false); }),
               text(kStorage, [&] { return label.StorageInstructions(); }),
               text(kAdvisories, [&] { return label.WarningsAndAdvisoriesStatement(); }),
               text(kAllergens, [&] { return label.ContainsAllergenStatement(false); }),
               text(kContaminants, [&] { return label.ContaminantsStatement(false); }),
               text(kDescription, [&] { return label.LabelDescription(); }),
               text(kFootnotes, [&] { return label.LabelFootnotes(); }),
               text(kPreparation, [&] { return label.PreparationInstructions(); })});
    // No panel lines means no lines in the nutrients file, while the label line has still been
    // written.
    for (int32_t i = 0; i < label.NutrientCount(); ++i) {
        const auto panel = [&](LabelText kind, auto make) { return Remembered(document, kind, i, make); };
        WriteLine(*m_nutrients,
                  {id, refId, refId2, panel(kPanelName, [&] { return label.NutrientName(i); }), QString::number(i + 1),
                   panel(kPanelPerServe, [&] { return label.NutrientPerServeValue(i); }),
                   per100ml ? QString() : panel(kPanelPer100g, [&] { return label.NutrientPer100gValue(i); }),
                   per100ml ? panel(kPanelPer100ml, [&] { return label.NutrientPer100mlValue(i); }) : QString(),
                   dailyIntake ? panel(kPanelDailyIntake, [&] { return label.NutrientDailyIntakePercent(i); })
                               : QString()});
    }
}

// Puts the labels file in place first, then the nutrients file. Files that were never opened are
// passed over, so without an Open this does nothing.
void TabFiles::Commit()
{
    DebugMod::Proc trace(25101005);
    for (QSaveFile* file : {m_labels.get(), m_nutrients.get()}) {
        if (!file)
            continue;
        // The noted write failure is tested before the first commit, so after a failed write
        // neither earlier file is replaced.
        if (m_writeFailed || !file->commit())
            Err::Raise(ErrNo::PathFileAccess, QStringLiteral("PublishLabellingInfoWizard"),
                       QStringLiteral("Unable to write file ") + file->fileName() + QStringLiteral(": ") +
                           file->errorString());
    }
    // The files are let go only after both commits; another Open is needed before more can be
    // written.
    m_labels.reset();
    m_nutrients.reset();
}

}  // namespace PublishedLabelRows
