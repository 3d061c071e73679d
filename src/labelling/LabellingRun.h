#pragma once
// One walk over the product documents of a food database that publishes
// their labels: into a destination database's kv_labels and
// kv_labelnutrients (emptied first), into the two tab files of a folder,
// and, with a comparison, against the label rows an earlier publication
// stored. Which of these a run does depends on the targets it is given.
//
// The documents are those based on a template of a food, recipe or
// ingredient (DocType 1), outside the Templates and Deleted Items folders;
// by default only those of the folders marked for label publishing, in
// name order (or of the folders marked published), else every such
// document ordered by folder and name. Each is opened from the database
// and recalculated, and its label built once.

#include "labelling/PublishedLabelRows.h"

#include <QString>

#include <functional>
#include <memory>

class DBClass;
class DocumentClass;
class LabelSpec;
class MyDatabase;
class ProgressReporter;
class QTextStream;

// Compares each document's current label with what was last published; the
// run calls it before and after each document's publishing steps.
class LabelComparison {
public:
    virtual ~LabelComparison() = default;
    // Before the first document.
    virtual void Begin() {}
    virtual void Compare(const PublishedLabelRows::DocumentRow& row, DocumentClass& doc, LabelSpec& label) = 0;
    virtual void DocumentDone(const PublishedLabelRows::DocumentRow& row, DocumentClass& doc) = 0;
    // After the last document of a run that was not stopped.
    virtual void End() {}
};

namespace LabellingRun {

// Which documents a run walks.
enum class Selection {
    // Those of the folders marked for label publishing, by name.
    LabelFolders,
    // Every product document, by folder and name.
    WholeDatabase,
    // Those of the folders marked published, by name.
    PublishedFolders,
};

struct Targets {
    // Its label tables are emptied and refilled; none when null.
    MyDatabase* destination = nullptr;
    // The folder of the tab files; none when empty.
    QString folder;
    LabelComparison* comparison = nullptr;
    ProgressReporter* progress = nullptr;
    Selection selection = Selection::LabelFolders;
    // The columns the destination's rows fill.
    PublishedLabelRows::Columns columns;
    // Called for each document once it is opened, before its rows.
    std::function<void(DocumentClass&)> onDocument;
    // Called after each panel row saved in the destination.
    std::function<void()> afterNutrientRow;
    // The progress value before each document is the number done, and the
    // run neither steps it nor completes it.
    bool progressCountsDone = false;
    // Read before each document, and now and then while a run of a
    // thousand documents or more calculates them before their labels; a
    // true answer stops the run.
    std::function<bool()> isCancel;
    // The destination is rewritten in one transaction: a stop or an error
    // rolls back and leaves its tables as they were.
    bool allOrNothing = false;
    // The open database's own record of the publication, the base of the
    // next change report: its label tables get the rows the destination
    // gets, made once, in the destination's transaction, and rewritten whole
    // or not at all. A failure of the record leaves the publication in place
    // and is raised after onPublished. None when null; the caller has
    // prepared its tables.
    MyDatabase* record = nullptr;
    // Called once the destination and the tab files are in place, before
    // the record is: what it puts in place (a new destination taking its
    // name) is part of the publication the record then names.
    std::function<void()> onPublished;
    // The progress line names the document under way.
    bool progressNamesDocument = false;
    // Each document is read for its label only, without what a document
    // window alone shows (onDocument gets it so).
    bool labelOnly = false;
};

enum class Outcome {
    Completed,
    Stopped,
    // A tab file could not be created: nothing was written.
    FileNotCreated,
};

// The selection the run walks, in the Access dialect, with two "?" for the
// ids of the Templates and Deleted Items folders.
QString SelectionSql(Selection selection);

// Each document is calculated once, inside one calculation run of the
// database: a recipe that many hold is summed once, whether met whole or
// inside another, and a label is read from what the run made of it. A
// completed run's writes become lasting in the one order CommitInOrder
// (LabellingRun.cpp) keeps: the publication first, its record last.
Outcome Run(DBClass& db, const Targets& targets);

// The number of documents a run of the selection would walk.
int32_t Count(DBClass& db, Selection selection);

}  // namespace LabellingRun
