#pragma once
// Two or more stored documents' analyses side by side: for every nutrient
// the database shows in its summary view, each document's value per 100 g
// and per serve, worked out from its stored rows as its own window works
// them out, so a recipe compared here reads what it reads when opened. A
// document without a serve size has "?" per serve. The comparison is also
// laid out as a report (title, the documents' weights and serves, the
// table), which previews, prints and writes PDF.

#include "nutrition/Composition.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class DBClass;
class ReportCanvas;

class CompareDocuments
{
public:
    static const QString kCaption;
    // Fewer than this many documents make no comparison.
    static constexpr int kLeastDocuments = 2;

    // A document the user may choose: every stored document outside the
    // Templates and Deleted Items folders, by name.
    struct Candidate {
        int32_t id = 0;
        QString name;
        QString folder;
    };
    static std::vector<Candidate> Candidates(DBClass& db);

    // One compared document: its name, its analysis, its weight and serve,
    // the number of days its rows hold (its analysis is then the average
    // day), and why it could not be worked out (empty when it could).
    struct Column {
        int32_t id = 0;
        QString name;
        CompositionRef analysis;
        float weight = 0;
        float serveWeight = 0;
        int32_t days = 0;
        // The code the document's calculation handed back (0: none).
        int16_t error = 0;
        QString problem;
    };
    // Every figure shows to the decimals the analysis pane shows.
    static constexpr int16_t kDecimals = 3;
    // One nutrient's row: its name and unit, and for each document its
    // value per 100 g then per serve, as the analysis pane writes them.
    struct Row {
        int32_t nutrientId = 0;
        QString name;
        QString units;
        QStringList cells;
    };

    // Works out the documents of ids (in that order) from the database's
    // stored rows; a document that cannot be opened keeps its column, with
    // its problem and every value unknown.
    void Calculate(DBClass& db, const std::vector<int32_t>& ids);

    const std::vector<Column>& Columns() const { return mColumns; }
    const std::vector<Row>& Rows() const { return mRows; }
    // The headings of the table's value columns: "<name> per 100 g" and
    // "<name> per serve" for each document.
    QStringList ValueHeadings() const;
    // The serve line of a document under the title: its weight ("in all",
    // or "a day on average" for a document of several days) and serve; for
    // a document without figures, why.
    QString ServeLine(const Column& column) const;
    // Why the table has no nutrient rows though documents are compared
    // (none of the database's nutrients is enabled, or none is in its
    // summary view); empty when it has rows or nothing is compared.
    QString EmptyTableReason() const;

    // The comparison laid out on the canvas as a finished document.
    void Report(ReportCanvas& canvas, const QString& databaseTitle) const;

private:
    void AddColumn(DBClass& db, int32_t id);
    void FillRows(DBClass& db);

    std::vector<Column> mColumns;
    std::vector<Row> mRows;
    bool mNoNutrientEnabled = false;
};
