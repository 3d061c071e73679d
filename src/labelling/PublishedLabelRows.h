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
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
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

// One document ready to publish: its selection row, the document opened and
// recalculated, and its label.
struct Document {
    const DocumentRow& row;
    DocumentClass& doc;
    LabelSpec& label;
};

// Adds and saves the document's kv_labels row. Columns that an older table
// lacks (RefID3, RefID4, DatePublished, Description, Footer,
// PreparationInstructions) are passed over.
void AddLabelRow(MyRecordset& labels, const Nutrients& catalogue, const Document& document,
                 const QDateTime& published);
// Adds and saves one kv_labelnutrients row per panel line, in panel order.
void AddNutrientRows(MyRecordset& nutrients, const Nutrients& catalogue, const Document& document,
                     const QDateTime& published);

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
