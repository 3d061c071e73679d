#pragma once
// Keeps a food database's own label tables (kv_labels, kv_labelnutrients,
// and kv_labelnutrients2 beside them) up to date from its product
// documents: UpdateXX replaces the rows of one stored document in one
// transaction, so a failure leaves its previous rows whole; UpdateAll
// rewrites the rows of every product document of the folders marked for
// label publishing, in name order. The rows leave the identifiers RefID3
// and RefID4, the country of origin, the date marking, the net weight, the
// date published of the label row and the panel rows' values to the
// tables' defaults; UpdateXX's label rows have no folder either.
//
// No command of the program offers it yet.

#include <QVariant>

class DBClass;
class DocumentClass;
class ProgressReporter;

class SpecPublisher {
public:
    // Publishes the open, stored product document into the database of its
    // database control; a document of another kind, or one not bound to a
    // control, is a fault of the caller (fatal).
    void PublishSpecificationFromDoc(DocumentClass* doc);

    // Replaces the document's rows. The flag is set False; the progress bar
    // is not used; the result is empty. A document that is not stored is
    // fatal ("SP28392838"); any other failure is rolled back and shown,
    // naming the document and the database.
    QVariant UpdateXX(DBClass& db, DocumentClass& doc, bool& flag, ProgressReporter* progress);
    // Empties the label tables and writes the rows of every product
    // document of the folders marked for label publishing, stepping the
    // progress bar once per document. The flag is set False; the result is
    // empty. Errors reach the caller, the rows written so far kept.
    QVariant UpdateAll(DBClass& db, bool& flag, ProgressReporter& progress);
};
