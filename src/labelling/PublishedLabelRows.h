#pragma once
// The published form of one product document's label, shared by every
// labelling publisher: its kv_labels row (ids, names, folder, label texts
// and statements, country of origin, date marking, net weight, and the
// formatted panel values of each mandatory nutrient in wide columns), its
// kv_labelnutrients rows (one per panel line, formatted and as rounded
// numbers), and the same content as lines of "Labels.TAB" and
// "LabelNutrients.TAB".
//
// The tab files are Windows-1252 text with CR LF line ends, one line per row
// and a header line each. A tab, CR or LF inside a value is written as one
// blank, so a value never splits its row, and a character the code page
// cannot hold is written as "?". Both files are written beside their final
// names and replace the earlier files only when the run commits them.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

class DocumentClass;
class LabelSpec;
class MyRecordset;
class Nutrients;
class QSaveFile;

namespace PublishedLabelRows {

// The characters of kv_labelnutrients' NutrientName.
inline constexpr int kNutrientNameSize = 50;

// The columns of a document's selection row (its Documents row and its
// folder's name) that the rows are built from.
struct DocumentRow {
    int32_t id = 0;
    QVariant name;
    QVariant sourceId;
    QVariant sourceId2;
    QVariant sourceId3;
    QVariant sourceId4;
    QVariant folderName;
    QVariant countryOfOrigin;
    QVariant countryOfOriginStatementType;
    QVariant shelfLifeType;
    QVariant shelfLifeDays;
    QVariant secondaryShelfLifeDays;
    QVariant netWeight;

    // The current row of a selection of Documents columns and FolderName.
    static DocumentRow Read(MyRecordset& selection);
};

// The columns a publisher fills. Every publisher writes a label row's ids,
// document name, serve size, serves per pack, ingredient statement and wide
// nutrient columns, and a panel row's ids, name, number and per-serve text;
// the labelling wizard writes every column, the other publishers leave some
// unset (the new row keeps the table's defaults there).
struct Columns {
    // kv_labels
    bool labelRefId34 = true;
    // Country of origin, date marking and net weight.
    bool originDatingWeight = true;
    bool labelDatePublished = true;
    bool folder = true;
    // LabelName, IsPer100ML, the storage, advisory, allergen and contaminant
    // statements, the description, footer and preparation instructions.
    bool labelTexts = true;
    // A wide column named by the untrimmed original name is used before one
    // named by the trimmed one.
    bool untrimmedStemFirst = false;
    // kv_labelnutrients
    bool panelRefId34 = true;
    bool panelDatePublished = true;
    // PerServeValue, Per100gValue, Per100mlValue, DailyIntakePercentValue.
    bool panelValues = true;
    // The per-100 g, per-100 mL and daily-intake texts follow the label's
    // switches; otherwise all three are written.
    bool panelFollowsSwitches = true;
    // SeqNo of the first panel line.
    int32_t firstSeqNo = 1;

    // The labelling wizard's publication: every column.
    static Columns All() { return {}; }
    // The labelling publisher object: no country of origin, date marking or
    // net weight; no RefID3, RefID4 or values in the panel rows.
    static Columns PublisherObject();
    // The open database's record as the XML publisher and SpecPublisher
    // refill it: no RefID3, RefID4, date published, country of
    // origin, date marking or net weight in the label row, no RefID3, RefID4
    // or values in the panel rows.
    static Columns OpenDatabaseRecord(bool withFolder = true);
    // The record of the published (not label-published) folders: the label
    // row's ids, names, folder, serve, ingredient statement and wide columns
    // only, and panel rows numbered from 0 with all three texts, undated.
    static Columns PublishedFolders();
};

// One document ready to publish: its selection row, the document opened and
// recalculated, and its label.
struct Document {
    const DocumentRow& row;
    DocumentClass& doc;
    LabelSpec& label;
    // The label's texts once made, for a run that writes the same rows into
    // two databases.
    mutable QHash<quint64, QString> texts = {};
};

// The wide nutrient columns of one kv_labels table, found once for a run:
// a column triple for each catalogue nutrient that is mandatory and enabled
// for the database and for view, in catalogue order, named by the trimmed
// original name (or the untrimmed one first, where asked), else by the
// trimmed name. A nutrient with neither is a fatal report ("PLI8278273"):
// the table was not prepared for this catalogue; without checkColumns its
// columns are taken by the trimmed name, and adding the row raises the
// engine's error for the missing column.
struct WideColumns {
    struct Triple {
        int32_t id;
        QString perServe;
        QString per100g;
        QString per100ml;
    };
    WideColumns(MyRecordset& labels, const Nutrients& catalogue, bool untrimmedStemFirst = false,
                bool checkColumns = true);
    QList<Triple> triples;
};

// Adds and saves the document's kv_labels row. Columns that an older table
// lacks (RefID3, RefID4, DatePublished, Description, Footer,
// PreparationInstructions) are passed over.
void AddLabelRow(MyRecordset& labels, const WideColumns& wide, const Document& document, const QDateTime& published,
                 const Columns& columns = Columns::All());
// Adds and saves one kv_labelnutrients row per panel line, in panel order;
// afterEachRow runs after each saved row when given.
void AddNutrientRows(MyRecordset& nutrients, const Nutrients& catalogue, const Document& document,
                     const QDateTime& published, const Columns& columns = Columns::All(),
                     const std::function<void()>& afterEachRow = {});

// The two tab files of one run.
class TabFiles {
public:
    TabFiles();
    ~TabFiles();
    TabFiles(const TabFiles&) = delete;
    TabFiles& operator=(const TabFiles&) = delete;

    // Starts both files in the folder with their header lines; False when
    // the user gave up creating one (the earlier files stay as they were).
    bool Open(const QString& folder);
    // The document's "Labels.TAB" line and its "LabelNutrients.TAB" lines.
    void Write(const Document& document);
    // Puts both files in place of the earlier ones; a write that failed
    // (a full disk) raises 75 naming the file, and the earlier files stay.
    void Commit();

    // The two files' names, the labels' first.
    static QStringList FileNames();
    static const QStringList& LabelsHeader();
    static const QStringList& NutrientsHeader();
    // One field of a line: tabs, CRs and LFs become blanks.
    static QString Field(const QString& value);

private:
    void WriteLine(QSaveFile& file, const QStringList& fields);

    std::unique_ptr<QSaveFile> m_labels;
    std::unique_ptr<QSaveFile> m_nutrients;
    bool m_writeFailed = false;
};

}  // namespace PublishedLabelRows
