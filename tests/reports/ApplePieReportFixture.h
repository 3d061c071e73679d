#pragma once
// A report control bound to a document window on the sample database's
// apple pie, in a temporary copy of the database: the window initialised
// as the main window does it, so the report reads the document through the
// window's accessors.

#include "reports/KVPrinter.h"

#include "support/SampleDocumentWindow.h"

namespace TestSupport {

class ApplePieReportFixture : public SampleDocumentWindow {
protected:
    // Opens the apple pie in a copy of the sample database under the
    // named temporary folder, with a report control on it; prepare, when
    // given, changes the copy before it is opened.
    void OpenApplePie(const QString& folderName, const std::function<void(const QString& path)>& prepare = {})
    {
        SampleDocumentWindow::OpenApplePie(folderName, prepare);
        if (::testing::Test::HasFatalFailure())
            return;
        report = new KVPrinter(form.get());
        report->setGeometry(0, 400, 900, 500);
        report->SetDataSource(QStringLiteral("Doc"));
        report->SetDoc(window);
        report->SetTitle(QStringLiteral("Apple pie"));
    }

    KVPrinter* report = nullptr;
};

}  // namespace TestSupport
