#pragma once
// The plain-text report of the label changes since the last publication: a
// header, one block per changed document with one entry per changed field,
// and a summary listing the changed, new and unchanged documents. It
// compares each document's current label with the rows that the last
// publication stored in the given database.
//
// Values compare without regard to letter case, and a stored value
// beginning with "?" that is now "?" or empty is no change. A value longer
// than 20 characters is written on two lines, from the first character
// where old and new differ.

#include "labelling/LabelChangeList.h"
#include "labelling/LabellingRun.h"
#include "labelling/StoredLabelRows.h"

#include <QStringList>

class QTextStream;

class LabelChangeReport : public LabelComparison {
public:
    // With a list, the changes are shown there as well (LabelChangeList).
    LabelChangeReport(QTextStream& out, MyDatabase& lastPublished, const QString& databasePath,
                      QListWidget* list = nullptr);

    void Begin() override;
    void Compare(const PublishedLabelRows::DocumentRow& row, DocumentClass& doc, LabelSpec& label) override;
    void DocumentDone(const PublishedLabelRows::DocumentRow& row, DocumentClass& doc) override;
    void End() override;

    // Writes the document's heading (when it has none yet) and the entry of
    // one changed value; changed becomes True. An insignificant difference
    // writes nothing.
    void ReportFieldChange(const QString& heading, const QVariant& oldValue, const QVariant& newValue,
                           const QString& fieldLabel, bool& changed);
    // Whether old to new is a change the reports show.
    static bool IsSignificantChange(const QString& oldText, const QString& newText);

private:
    void WriteLine(const QString& line);
    void WriteList(const QString& title, const QStringList& entries);

    QTextStream& m_out;
    LabelChangeList m_list;
    StoredLabelRows m_stored;
    QString m_databasePath;
    QString m_heading;
    bool m_changed = false;
    bool m_isNew = false;
    QStringList m_changedDocuments;
    QStringList m_newDocuments;
    QStringList m_unchangedDocuments;
};
