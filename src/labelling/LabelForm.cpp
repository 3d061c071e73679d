#include "labelling/LabelForm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "documents/DocumentControl.h"
#include "documents/KalorvaneCC1.h"
#include "labelling/EditLabelDBPropertiesDlg.h"
#include "platform/HandlerGuard.h"
#include "reports/KVPrinter.h"
#include "reports/KVReportsCtl.h"

#include <QBoxLayout>
#include <QPushButton>

#include <algorithm>
#include <memory>

const QString LabelForm::kModule = QStringLiteral("LabelForm");

namespace {

// The engine's errors for a column or table the file lacks.
constexpr int kItemNotFound = 3265;
constexpr int kNoSuchTable = 3078;

}  // namespace

LabelForm::LabelForm(KalorvaneCC1* doc, QWidget* owner)
    : CompanionWindow(kModule, QString(), owner)
    , mDoc(doc)
    , mLabelOptionsCmd(new QPushButton(this))
    , mReports(new KVReportsCtl(this))
{
    DebugMod::Proc trace(23114001);
    SetNotice(QStringLiteral("Label editing is not available yet."));
    mLabelOptionsCmd->setObjectName(QStringLiteral("LabelOptionsCmd"));
    mLabelOptionsCmd->setText(QStringLiteral("Label Options"));
    if (auto* column = qobject_cast<QBoxLayout*>(layout())) {
        column->insertWidget(0, mLabelOptionsCmd, 0, Qt::AlignLeft);
        column->addWidget(mReports, 1);
    }
    // The report view shows the document's label sheet.
    mReports->setObjectName(QStringLiteral("Reports"));
    mReports->SetShowDesigner(true);
    mReports->SetShowReportTabs(true);
    mReports->SetReportType(KVPrinter::LabelSheet);
    resize(std::max(width(), 640), std::max(height(), 560));
    connect(mLabelOptionsCmd, &QPushButton::clicked, this, [this] {
        HandlerGuard::Run(kModule, QStringLiteral("LabelOptionsCmd_Click"), [this] { LabelOptionsCmd_Click(); });
    });
}

void LabelForm::LabelOptionsCmd_Click()
{
    DebugMod::Proc trace(23114003);
    if (!mDoc || !mDoc->GetDocumentControl() || !mDoc->GetDocumentControl()->Doc())
        return;
    auto dialog = std::make_unique<EditLabelDBPropertiesDlg>(this);
    try {
        dialog->Edit(0, mDoc, nullptr, false);
    } catch (const KvError& error) {
        // A database whose label settings table lacks a setting (an older
        // file) cannot be edited here; the user hears why and nothing more
        // is written.
        if (error.Number() != kItemNotFound && error.Number() != kNoSuchTable)
            throw;
        GlobalX::ShowError(QStringLiteral("The label options of this database cannot be edited: its label settings "
                                          "are incomplete (%1).")
                               .arg(error.Description()),
                           QStringLiteral("Label Options"));
        return;
    }
    Refresh2();
}

void LabelForm::Refresh2()
{
    DebugMod::Proc trace(23114002);
    const QString caption = (mDoc ? mDoc->DocName() : QString()) + QStringLiteral(" label");
    if (caption.compare(windowTitle(), Qt::CaseInsensitive) != 0)
        setWindowTitle(caption);
    // The report view shows a document only when one is open.
    if (!mDoc || !mDoc->GetDocumentControl() || !mDoc->GetDocumentControl()->Doc())
        return;
    mReports->SetDoc(mDoc);
    mReports->Refresh2();
}
