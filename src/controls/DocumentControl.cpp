/*
 * Keeps one document object and carries its values to and from the bound panes of the same host.
 * Opening replaces the document and then loads the panes from it; saving, or a request from the
 * document itself, runs the other way and has the panes store their values first. Unsaved work is
 * tracked in two places, the control's own mDirty and each pane's Dirty(), and either makes the
 * whole count as changed. A document exists only after a database was bound or a document opened,
 * and most calls before that raise an error.
 */
#include "controls/DocumentControl.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Publics.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"

#include <QFileInfo>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

const QString DocumentControl::kModule = QStringLiteral("DocumentControl3");

namespace {

// The host's fixed size, in twips.
constexpr int kSizeTwips = 500;

// Serves both for a missing document and, in AutoSaveFileName, for a document without a database
// behind it.
[[noreturn]] void RaiseNoDocument()
{
    Err::Raise(ErrNo::ObjectNotSet, DocumentControl::kModule, QStringLiteral("Object variable not set"));
}

}  // namespace

DocumentControl::DocumentControl(QWidget* parent)
    : QWidget(parent)
{
    auto* face = new QLabel(QStringLiteral("DOC"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(face);
    // The cast drops the fraction: at 15 twips per pixel, 500 / 15 = 33.3 gives a side of 33
    // pixels.
    const int side = static_cast<int>(kSizeTwips / Win32API::TwipsPerPixel());
    setFixedSize(side, side);
}

DocumentControl::~DocumentControl() = default;

void DocumentControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int side = static_cast<int>(kSizeTwips / Win32API::TwipsPerPixel());
    // resize() can bring another resize event, so the size is compared first; without the test the
    // handler could keep calling itself.
    if (width() != side || height() != side)
        resize(side, side);
}

// ---- The document ------------------------------------------------------------------------

DocumentClass& DocumentControl::RequireDoc() const
{
    if (!mDoc)
        RaiseNoDocument();
    return *mDoc;
}

// The new document is bound and connected before it takes the place of the old one, so an error on
// the way leaves mDoc as it was. The handlers answer through reference parameters, so the
// connections must stay direct calls. References got from RequireDoc() before this call are
// dangling after it.
void DocumentControl::ReplaceDoc(DocumentDatabaseControl* dbcc)
{
    // The old document goes, and with it the connections to its events.
    auto doc = std::make_unique<DocumentClass>();
    doc->SetDB(dbcc);
    connect(doc.get(), &DocumentClass::RequestUpdate, this, &DocumentControl::OnRequestUpdate);
    connect(doc.get(), &DocumentClass::RequestAnalysis, this, &DocumentControl::OnRequestAnalysis);
    connect(doc.get(), &DocumentClass::RequestFindQty, this, &DocumentControl::OnRequestFindQty);
    mDoc = std::move(doc);
}

// The document made here has no database yet; SetDB, its caller, binds one right after.
void DocumentControl::EnsureDoc()
{
    if (!mDoc)
        ReplaceDoc(nullptr);
}

QVariant DocumentControl::DataProperty(QStringView name) const
{
    return RequireDoc().DataProperty(name);
}

// Leaves mDirty alone, unlike SetLabelFlag, which marks the control as changed.
void DocumentControl::SetDataProperty(const QString& name, const QVariant& value)
{
    RequireDoc().SetDataProperty(name, value);
}

void DocumentControl::OpenDoc(int32_t docid, bool isnew, bool& success)
{
    DebugMod::Proc trace(9101001);
    // The database is read from the old document before that one is destroyed. The old document is
    // gone even when the opening then fails; in that case the panes are not reloaded and mDirty
    // keeps its value.
    ReplaceDoc(mDoc ? mDoc->DB() : nullptr);
    mDoc->OpenDoc(docid, isnew, true, success);
    if (!success)
        return;
    LoadBoundPanes();
    // Cleared last, so that a label flag set while the panes load does not leave a freshly opened
    // document marked as changed.
    mDirty = false;
}

void DocumentControl::Save(bool& success, bool storeFlag, bool updateHistory)
{
    DebugMod::Proc trace(9101002);
    // Set first, so that an error raised by a pane or the document leaves the caller with false.
    success = false;
    StoreBoundPanes(storeFlag);
    int32_t preferredId = 0;
    RequireDoc().Save(success, false, updateHistory, preferredId);
    // A failed save marks the control as changed even if it was not before: the panes may already
    // have handed over their values and no longer report them.
    mDirty = !success;
}

void DocumentControl::SaveAs(const QString& name, int32_t folderid, bool& success)
{
    DebugMod::Proc trace(9101003);
    success = false;
    StoreBoundPanes(true);
    RequireDoc().SaveAs(name, folderid, success);
    mDirty = !success;
}

void DocumentControl::AutoSave()
{
    DebugMod::Proc trace(9101004);
    // A pane that takes the store for its unchanged state leaves its change
    // to the host's own flag, so that a close still asks to save it.
    QList<BoundPane*> changed;
    for (BoundPane* pane : BoundPanes::Of(this))
        if (pane->Dirty())
            changed.append(pane);
    {
        // The rollback restores the former value at the end of the block, also when a pane throws.
        const QScopedValueRollback storing(mStoringRecoveryCopy, true);
        StoreBoundPanes(true);
    }
    // A pane that was dirty before the store and is clean after it sets mDirty; one that is still
    // dirty reports the change itself through Dirty().
    for (BoundPane* pane : changed)
        if (!pane->Dirty())
            mDirty = true;
    RequireDoc().xxAutoSaveWriteToFile(AutoSaveFileName());
}

QString DocumentControl::AutoSaveFileName()
{
    // The local shared pointer keeps the database object alive until its file name has been read.
    const std::shared_ptr<DBClass> db = RequireDoc().db2();
    if (!db)
        RaiseNoDocument();
    return db->AutoSaveFileName();
}

// ---- The bound panes -------------------------------------------------------------------------

void DocumentControl::LoadBoundPanes()
{
    DebugMod::Proc trace(9101005);
    for (BoundPane* pane : BoundPanes::Of(this))
        pane->Update(this, false, false);
}

void DocumentControl::StoreBoundPanes(bool flag)
{
    DebugMod::Proc trace(9101006);
    // The second argument is the direction, true for pane to document; flag goes on as the pane's
    // force argument.
    for (BoundPane* pane : BoundPanes::Of(this))
        pane->Update(this, true, flag);
}

bool DocumentControl::Dirty()
{
    if (mDirty)
        return true;
    bool dirty = false;
    // The loop has no early exit: once mDirty is false, every pane is asked, even after one has
    // answered true.
    for (BoundPane* pane : BoundPanes::Of(this)) {
        if (pane->Dirty())
            dirty = true;
    }
    return dirty;
}

// ---- Binding ---------------------------------------------------------------------------------

void DocumentControl::SetDataSource(const QString& name)
{
    DebugMod::Proc trace(9101007);
    mDataSource = name;
    QObject* found = name.isEmpty() ? nullptr : Publics::FindDBCCByName(BoundPanes::Container(this), name);
    // An empty name, or an object of another type, gives null here and so unbinds the document
    // from its database.
    SetDB(dynamic_cast<DocumentDatabaseControl*>(found));
}

// Changes the database under the present document, whereas OpenDoc starts a new document.
void DocumentControl::SetDB(DocumentDatabaseControl* dbcc)
{
    EnsureDoc();
    mDoc->SetDB(dbcc);
}

DocumentDatabaseControl* DocumentControl::DB() const
{
    return RequireDoc().DB();
}

// The control is a bound pane itself; its host is the database control, and neither direction nor
// force matters. A host of another type unbinds the document.
void DocumentControl::Update(QObject* host, bool, bool)
{
    SetDB(dynamic_cast<DocumentDatabaseControl*>(host));
}

// ---- Forwarded ---------------------------------------------------------------------------------

bool DocumentControl::IsFile() const { return RequireDoc().IsFile(); }
bool DocumentControl::isnew() const { return RequireDoc().isnew(); }
void DocumentControl::Setisnew(bool value) { RequireDoc().Setisnew(value); }
bool DocumentControl::IsReadOnly() const { return RequireDoc().IsReadOnly(); }
QString DocumentControl::FilePath() const { return RequireDoc().FilePath(); }
QString DocumentControl::DocName() const { return RequireDoc().DocName(); }
void DocumentControl::SetDocName(const QString& name) { RequireDoc().SetDocName(name); }
int32_t DocumentControl::docid() const { return RequireDoc().docid(); }
bool DocumentControl::istemplate() const { return RequireDoc().istemplate(); }
int32_t DocumentControl::folderid() const { return RequireDoc().folderid(); }
void DocumentControl::Setfolderid(int32_t id) { RequireDoc().Setfolderid(id); }

// Answers false without a document, where the forwarded calls above raise an error.
bool DocumentControl::IsLiquid() const
{
    return mDoc && mDoc->IsLiquid();
}

bool DocumentControl::IsInterviewMode() const
{
    return mDoc && mDoc->IsInterviewMode();
}

// ---- Label-panel flags ---------------------------------------------------------------------

bool DocumentControl::LabelFlag(const char16_t* name, bool defaultValue) const
{
    // defaultValue counts only once there is a document: without one, even IsShowPer100gInNIP,
    // whose default is true, reads as false.
    return mDoc && GlobalX::IfError(mDoc->DataProperty(QStringView(name)), defaultValue);
}

void DocumentControl::SetLabelFlag(const QString& name, bool value, const char* tag)
{
    // The check must come before the document is used on the next line; the tag tells it which
    // setter called.
    WER::Assert(mDoc != nullptr, QString::fromLatin1(tag));
    mDoc->SetDataProperty(name, value);
    // Set even when the value equals the one already stored.
    mDirty = true;
}

// Each getter and setter pair spells its property name separately; the two must match, or a
// written flag would never be read back.
bool DocumentControl::IsShowServesPerPackInNIP() const { return LabelFlag(u"IsShowServesPerPackInNIP", true); }
void DocumentControl::SetIsShowServesPerPackInNIP(bool value)
{
    SetLabelFlag(QStringLiteral("IsShowServesPerPackInNIP"), value, "DOC87877");
}
bool DocumentControl::IsShowServeSizeInNIP() const { return LabelFlag(u"IsShowServeSizeInNIP", true); }
void DocumentControl::SetIsShowServeSizeInNIP(bool value)
{
    SetLabelFlag(QStringLiteral("IsShowServeSizeInNIP"), value, "DOC87877");
}
bool DocumentControl::IsShowPerServeInNIP() const { return LabelFlag(u"IsShowPerServeInNIP", true); }
void DocumentControl::SetIsShowPerServeInNIP(bool value)
{
    SetLabelFlag(QStringLiteral("IsShowPerServeInNIP"), value, "DOC87877");
}
bool DocumentControl::IsShowDIInNIP() const { return LabelFlag(u"IsShowDIInNIP", false); }
void DocumentControl::SetIsShowDIInNIP(bool value)
{
    SetLabelFlag(QStringLiteral("IsShowDIInNIP"), value, "DOC87877");
}
bool DocumentControl::IsShowPer100gInNIP() const { return LabelFlag(u"IsShowPer100gInNIP", true); }
void DocumentControl::SetIsShowPer100gInNIP(bool value)
{
    SetLabelFlag(QStringLiteral("IsShowPer100gInNIP"), value, "DOC87877");
}
bool DocumentControl::IsShowPer100mlInNIP() const { return LabelFlag(u"IsShowPer100mlInNIP", false); }
void DocumentControl::SetIsShowPer100mlInNIP(bool value)
{
    SetLabelFlag(QStringLiteral("IsShowPer100mlInNIP"), value, "DOC87877");
}
bool DocumentControl::IsAutoUseDocNameInCI() const { return LabelFlag(u"IsAutoUseDocNameInCI", false); }
void DocumentControl::SetIsAutoUseDocNameInCI(bool value)
{
    SetLabelFlag(QStringLiteral("IsAutoUseDocNameInCI"), value, "DOC871877");
}

void DocumentControl::DisableUI()
{
    setEnabled(false);
}

// ---- The document's requests ------------------------------------------------------------------

void DocumentControl::OnRequestUpdate(DocumentClass*, bool& updated)
{
    // During termination the panes are left alone and updated keeps the value the document passed
    // in.
    if (WER::Terminating())
        return;
    // Errors are reported here and go no further, as an exception must not pass through Qt's
    // signal delivery. updated turns true only after every pane has stored, so an error halfway
    // leaves it unchanged.
    try {
        StoreBoundPanes(true);
        // The document's values are the panes' now.
        updated = true;
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("mDocClass_RequestUpdate"));
    }
}

void DocumentControl::OnRequestAnalysis(DocumentClass* document, CompositionRef& analysis)
{
    if (WER::Terminating())
        return;
    try {
        // The listener answers by filling analysis, which goes back to the document by reference;
        // with no listener it returns as it came.
        Q_EMIT RequestAnalysis(document, analysis);
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("mDocClass_RequestAnalysis"));
    }
}

void DocumentControl::OnRequestFindQty(int32_t& nutid, float& NutVal, int32_t& IngredRowNum, bool& success,
                                       bool& IsProcessed)
{
    if (WER::Terminating())
        return;
    try {
        // The five references are handed on unchanged, so what a listener writes reaches the
        // document directly.
        Q_EMIT RequestFindQty(nutid, NutVal, IngredRowNum, success, IsProcessed);
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("mDocClass_RequestFindQty"));
    }
}
