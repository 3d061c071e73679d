/*
 * Hosts one tree control in a window of its own and passes the document, display mode and
 * disabling on to it. Qt's resize and close events are routed through HandlerGuard to the Form_
 * methods, which lay out the tree and handle the closing. A change of the document's analysis runs
 * the same layout step as a resize. On closing, the placement is stored first, then WindowUnloaded
 * lets a listener veto.
 */
#include "documents/XListFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"
#include "documents/XListCtl.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"

#include <QCloseEvent>

const QString XListFrm::kModule = QStringLiteral("XListFrm");
const QString XListFrm::kPlacementSection = QStringLiteral("RelationshipsWindow");
const QString XListFrm::kCaption = QStringLiteral("Food/Ingredient Tree");

namespace {

// The tree keeps this many pixels from the window's sides, and half of it
// from the bottom.
constexpr int kMarginPixels = 2;

}  // namespace

// The tree is created in the initialiser list because a resize event lays it out; as a child of
// the window it is deleted with it.
XListFrm::XListFrm(QWidget* owner) : QWidget(owner, Qt::Window), mTree(new XListCtl(this))
{
    DebugMod::Proc trace(19107001);
    setObjectName(kModule);
    // An accepted close deletes the object, so it must be created with new and pointers to it end
    // there.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    resize(Twips::SizeToPixels(kDesignWidth), Twips::SizeToPixels(kDesignHeight));
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

void XListFrm::Form_Load()
{
    GlobalX::ApplyFormStyle(this);
    // Nothing stored: the design size, centred on the screen.
    Win32API::RestoreWindowPlacement(this, kPlacementSection, true, -1, -1, -1, -1, true);
}

void XListFrm::SetDoc(KalorvaneCC1* doc)
{
    DebugMod::Proc trace(19107002);
    // Without this the former document would still trigger the layout here, and setting the same
    // document twice would connect it twice.
    if (mDoc)
        disconnect(mDoc, nullptr, this, nullptr);
    mDoc = doc;
    if (doc)
        connect(doc, &KalorvaneCC1::AnalysisChanged, this,
                [this] { HandlerGuard::Run(kModule, QStringLiteral("mDoc_AnalysisChanged"), [this] { Form_Resize(); }); });
    mTree->SetDoc(doc);
}

KalorvaneCC1* XListFrm::Doc() const
{
    return mDoc.data();
}

void XListFrm::Setnutid(int32_t id)
{
    mTree->Setnutid(id);
}

void XListFrm::SetDB(const std::shared_ptr<DBClass>& db)
{
    mTree->SetDB(db);
    WER::FatalError(QStringLiteral("XLF9849849"), true);
}

void XListFrm::DisableUI()
{
    setEnabled(false);
    mTree->DisableUI();
}

void XListFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    HandlerGuard::Run(kModule, QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
}

void XListFrm::Form_Resize()
{
    // A window of 300 by 400 pixels gives the tree x 2, width 296 and height 398. NonNegative
    // covers windows smaller than the margins.
    mTree->setGeometry(kMarginPixels, 0, GlobalX::NonNegative(width() - 2 * kMarginPixels),
                       GlobalX::NonNegative(height() - kMarginPixels));
}

void XListFrm::closeEvent(QCloseEvent* event)
{
    // Stays false unless Form_Unload reports a veto, so the window closes by default.
    bool cancel = false;
    HandlerGuard::Run(kModule, QStringLiteral("Form_Unload"), [&] { cancel = Form_Unload(); });
    if (cancel)
        event->ignore();
    else
        event->accept();
}

bool XListFrm::Form_Unload()
{
    // Saved before listeners are asked, so the placement is stored even when the close is then
    // cancelled.
    Win32API::SaveWindowPlacement(this, kPlacementSection);
    bool cancel = false;
    // The listener writes into this local variable, so it has to be called directly, before emit
    // returns; with no listener the close goes ahead.
    Q_EMIT WindowUnloaded(cancel);
    return cancel;
}
