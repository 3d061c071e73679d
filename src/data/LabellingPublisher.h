#pragma once
// The labelling publisher as the food database reaches it: the publisher
// lives with labelling above the food database, so it registers how to make
// one here at start-up. The upgrade report asks it for the label changes
// against the older program's label database.

#include "data/DBClass.h"

#include <QString>

#include <functional>
#include <memory>

class QTextStream;

namespace LabellingPublisher {

class Publisher {
public:
    virtual ~Publisher() = default;
    // Keeps the database and the progress bar (may be null) for the later calls.
    virtual void Init(DBClass& db, DBClass::ProgressSteps* progress) = 0;
    // Writes the label changes of the kept database against the label
    // database at dbpath into the open stream, as HTML; a failure is raised.
    virtual void GenerateRegressionReport(const QString& dbpath, QTextStream& stream,
                                          DBClass::ProgressSteps* progress) = 0;
};

using Factory = std::function<std::unique_ptr<Publisher>()>;

// Installs the publisher's factory; an empty one takes it away.
void SetFactory(Factory factory);
// A new publisher from the installed factory; null when none is installed.
std::unique_ptr<Publisher> Create();

}  // namespace LabellingPublisher
