#pragma once
// The labelling publisher: publishes the labelling data of a database's
// marked documents and reports how the labels changed against a published
// label database. This build offers the part the food database's upgrade
// report asks for; the label comparison itself is not part of it, and the
// report says so in its place.

#include "data/LabellingPublisher.h"

class PublishLabellingInformation : public LabellingPublisher::Publisher {
public:
    void Init(DBClass& db, DBClass::ProgressSteps* progress) override;
    // Writes one paragraph saying that the label changes against the label
    // database at dbpath are compared by the labelling publisher, which
    // this version does not include; the label database is not read.
    void GenerateRegressionReport(const QString& dbpath, QTextStream& stream,
                                  DBClass::ProgressSteps* progress) override;

    DBClass* Database() const { return m_db; }
    DBClass::ProgressSteps* ProgressBar() const { return m_progress; }

    // Makes this publisher the one the food database uses; start-up calls it.
    static void Register();

private:
    DBClass* m_db = nullptr;
    DBClass::ProgressSteps* m_progress = nullptr;
};
