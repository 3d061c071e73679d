// The document window's binding to its database control and document host,
// the document's identity as the host application reads it, and publishing
// with Word.

#include "documents/KalorvaneCC1.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/kvObjectsComboBox.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Publics.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "documents/Word97Publisher.h"
#include "panes/PersonInfo.h"
#include "panes/Summaries2.h"

#include <QLineEdit>

// Most identity calls are forwarded to the document host in mUi.Doc, so the window keeps no copy
// of that state; the name is the exception and is read from the name box. Update hands one
// database control to the person pane, host, summaries and folder box before refreshing the
// window, whereas SetDB rebinds the host alone. PublishWithMSWord reuses or loads the Word tool
// window and signals the change through Word97PublisherChange.
bool KalorvaneCC1::IsFile() const
{
    return mUi.Doc->IsFile();
}

bool KalorvaneCC1::isnew() const
{
    return mUi.Doc->isnew();
}

void KalorvaneCC1::Setisnew(bool value)
{
    mUi.Doc->Setisnew(value);
}

bool KalorvaneCC1::IsReadOnly() const
{
    return mUi.Doc->IsReadOnly();
}

int32_t KalorvaneCC1::docid() const
{
    return mUi.Doc->docid();
}

QString KalorvaneCC1::FilePath() const
{
    return mUi.Doc->FilePath();
}

// Reads the box, so a name still being typed counts before AutoSave2 hands it to the host; " Plan
// A " comes back as "Plan A".
QString KalorvaneCC1::DocName() const
{
    return mUi.NameBox->text().trimmed();
}

void KalorvaneCC1::SetDocName(const QString& name)
{
    DebugMod::Proc trace(11105001);
    // A name given by program is no edit of the user's: the name box's own
    // change handling runs, the modified state stays.
    const bool wasDirty = Dirty();
    mUi.NameBox->setText(name.trimmed());
    if (Dirty() != wasDirty)
        SetDirty(wasDirty);
}

void KalorvaneCC1::SetDB(DBCC* dbcc)
{
    mUi.Doc->SetDB(dbcc);
}

void KalorvaneCC1::Update(DBCC* dbcc)
{
    DebugMod::Proc trace(11105002);
    if (DevEnvSwitch()) {
        // Checked only under DevEnvSwitch. Paths differing just in case match, and a null control
        // on either side fails the assertion without being dereferenced.
        const DBCC* named = FindDBCCByName(DataSource());
        WER::Assert(named && dbcc && named->databasepath().compare(dbcc->path(), Qt::CaseInsensitive) == 0,
                    QStringLiteral("KVCC27828"));
    }
    mUi.Person->SetDB(dbcc);
    mUi.Doc->SetDB(dbcc);
    InitSummaries(dbcc);
    mUi.Summaries->Refresh2(true);
    mUi.FolderBox->SetDB(dbcc);
    if (mUi.Doc->Doc())
        UpdateCaption();
    bool recalcAll = false;
    Refresh2(true, recalcAll);
}

void KalorvaneCC1::PublishWithMSWord(bool isAutomatic)
{
    DebugMod::Proc trace(11105003);
    try {
        // A window that is already loaded is only shown and focused; SetKVDoc is not called again,
        // so isAutomatic has no effect here.
        if (Word97Publisher::ToolWindow* loaded = Word97Publisher::Loaded()) {
            // The host makes room for the tool window it brings forward.
            int16_t code = 10;
            QVariant value = QVariant::fromValue<int16_t>(0);
            Q_EMIT Word97PublisherChange(code, value);
            if (!loaded->Visible())
                loaded->SetVisible(true);
            loaded->SetFocus();
            return;
        }
        // Starts false so that a null result from Load ends in the same unload and signal as a
        // SetKVDoc that leaves it unset.
        bool ok = false;
        if (Word97Publisher::ToolWindow* tool = Word97Publisher::Load())
            tool->SetKVDoc(this, isAutomatic, ok);
        if (!ok) {
            Word97Publisher::Unload();
            // The host puts its window back as it was before publishing.
            int16_t code = 1;
            QVariant value;
            Q_EMIT Word97PublisherChange(code, value);
        }
    } catch (...) {
        WER::ReportError(Module(), QStringLiteral("PublishWithMSWord"));
        // Unload may throw too; swallowing that keeps the exception from leaving this handler.
        try {
            Word97Publisher::Unload();
        } catch (...) {
        }
    }
}

DocumentControl* KalorvaneCC1::GetDocumentControl() const
{
    // Null when no direct child has this name or the child is of another type.
    return qobject_cast<DocumentControl*>(findChild<QObject*>(QStringLiteral("Doc"), Qt::FindDirectChildrenOnly));
}

int32_t KalorvaneCC1::Icon() const
{
    return GlobalX::NullToLong(mUi.Doc->DataProperty(u"Icon"), 0);
}

void KalorvaneCC1::SetIcon(int32_t icon)
{
    mUi.Doc->SetDataProperty(QStringLiteral("Icon"), icon);
}

void KalorvaneCC1::SetIsShowAllPanes(bool value)
{
    mIsShowAllPanes = value;
    ApplyTabSettings();
}

DBCC* KalorvaneCC1::FindDBCCByName(const QString& name) const
{
    // An empty name gives null without a search.
    if (name.isEmpty())
        return nullptr;
    return qobject_cast<DBCC*>(Publics::FindDBCCByName(GlobalX::GetParentForm(const_cast<KalorvaneCC1*>(this)), name));
}

bool KalorvaneCC1::IsValidDocName(const QString& text)
{
    // Empty text passes; "A|B" does not.
    return !text.contains(QLatin1Char('|')) && !text.contains(QLatin1Char('"'));
}
