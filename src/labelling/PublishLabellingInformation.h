#pragma once
// The labelling publisher without its wizard page: it walks the product
// documents of one food database and compares each current label with the
// label rows an earlier publication stored, writing each document's
// differences as HTML fragments (a folder heading, the document's heading
// and one table row per changed value). The food database's upgrade report
// takes its labelling section from GenerateRegressionReport.
//
// Names, labels and values are escaped for HTML. Values that differ only in
// letter case, in blanks or in line breaks are no change, nor is a stored
// value beginning with "?" that is now "?" or empty.

#include "data/LabellingPublisher.h"
#include "labelling/LabellingRun.h"

#include <QString>

class MyDatabase;
class ProgressReporter;
class QListWidget;
class QTextStream;

class PublishLabellingInformation : public LabellingPublisher::Publisher {
public:
    void Init(DBClass& db, DBClass::ProgressSteps* progress) override;
    // Compares every product document of the kept database (by folder and
    // name) with the label rows stored in the label database at dbpath (a
    // SQLite file, or an Access file of an earlier program version, read
    // through its SQLite copy), read only. A database that cannot be read
    // gets a message naming it and a paragraph in the report; the report
    // goes on.
    void GenerateRegressionReport(const QString& dbpath, QTextStream& stream,
                                  DBClass::ProgressSteps* progress) override;

    // The HTML changes of the documents of the marked folders against the
    // kept database's own label tables, in a new file of the temporary
    // folder; its path. A database without kv_labels gets the message that
    // it has not been published and an empty file.
    QString ShowChangesSincelastPublished(ProgressReporter* progress);
    static bool IsExistLabelInfoTables(MyDatabase& db);
    // The cancel state of the progress object's parent; False without one.
    bool IsCancel() const;
    static QString escape(const QString& text);
    // Whether text matches the pattern, case ignored: "*" any run, "?" one
    // character, "#" one digit, "[...]" one of a list or range ("[!...]"
    // any other).
    static bool IsLike(const QString& text, const QString& pattern);

    // The publishing walk of this object: with lastPublished, the
    // comparison's fragments go to report and its changes to changeList,
    // each where given.
    LabellingRun::Outcome WriteLabellingData(MyDatabase* destination, const QString& folder, QListWidget* changeList,
                                             QTextStream* report, MyDatabase* lastPublished,
                                             ProgressReporter* progress, bool wholeDatabase);

    DBClass* Database() const { return m_db; }
    DBClass::ProgressSteps* ProgressBar() const { return m_progress; }

    // Makes this publisher the one the food database uses; start-up calls it.
    static void Register();

private:
    DBClass* m_db = nullptr;
    DBClass::ProgressSteps* m_progress = nullptr;
};
