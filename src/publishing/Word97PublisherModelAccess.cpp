// The publisher's access operations: whether the session and a document
// still answer, the working document of a command and the bracket round it.

#include "publishing/Word97PublisherModel.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/WER.h"

// Two handles are shared here, the session in mWordApp and a command's document in WordDoc, and
// both are probed by reading a property under an error trap, so a dead one shows as false.
// BeginWordUpdate takes the active document as WordDoc and stops screen updating; EndWordUpdate
// undoes both. In between, WorkingDoc and GetWordSelection keep to that document even if another
// becomes active. A failed command goes through ReportFormError, which drops both handles.
const QString Word97PublisherModel::kModule = QStringLiteral("Word97PublisherToolWindow");

bool Word97PublisherModel::IsWordAlive() const
{
    if (!mWordApp)
        return false;
    return Err::Trap([this] { mWordApp->Caption(); });
}

DocxSession* Word97PublisherModel::GetWordApp() const
{
    DebugMod::Proc trace(24205001);
    WER::Assert(!mWordApp.isNull(), QStringLiteral("WD983748378497"));
    WER::Assert(IsWordAlive(), QStringLiteral("WD7267642"));
    return mWordApp;
}

DocxRange Word97PublisherModel::GetWordSelection() const
{
    DebugMod::Proc trace(24205002);
    WER::Assert(!mWordApp.isNull(), QStringLiteral("WD87238723"));
    const DocxDocumentPtr working = WorkingDoc();
    // The selection is the session's, so the working document must be in front first, or the
    // caller would edit another one. Names are compared without regard to case.
    if (GetWordApp()->ActiveDocument()->Name().compare(working->Name(), Qt::CaseInsensitive) != 0)
        working->Activate();
    return GetWordApp()->Selection();
}

void Word97PublisherModel::BeginWordUpdate()
{
    DebugMod::Proc trace(24205003);
    WordDoc = GetActiveWordDoc();
    // Called for its assertion alone: the document just taken must answer before the screen is
    // frozen.
    WorkingDoc();
    WER::Assert(static_cast<bool>(WordDoc), QStringLiteral("WORD97837482324"));
    if (IsWordAlive())
        mWordApp->SetScreenUpdating(false);
}

void Word97PublisherModel::EndWordUpdate()
{
    DebugMod::Proc trace(24205004);
    if (IsWordAlive())
        mWordApp->SetScreenUpdating(true);
    WordDoc.reset();
}

void Word97PublisherModel::DeleteAllBookmarks()
{
    DebugMod::Proc trace(24205005);
    const DocxDocumentPtr working = WorkingDoc();
    // Deleting moves the rest down, so the first is removed each time: with three bookmarks, index
    // 1 is deleted three times. A rising index would skip some.
    while (working->BookmarkCount() > 0)
        working->Bookmark(1).Delete();
}

void Word97PublisherModel::ReportFormError(const QString& routine)
{
    DebugMod::Proc trace(24205006);
    // Copied before the clean-up, so the report describes the command's own failure whatever the
    // steps below run into.
    const Err::Info error = Err::Current();
    // The failed command leaves no frozen window or progress behind.
    if (IsWordAlive())
        Err::Trap([this] { mWordApp->SetScreenUpdating(true); });
    if (ProgressMod::IsProgressLoaded())
        ProgressMod::HideProgress();
    WordDoc.reset();
    // From here IsWordAlive returns false until a session is set again.
    mWordApp = nullptr;
    // A document that cannot be read, saved or parsed ends the command with
    // the file named; the program and its other windows go on.
    if (error.source == Docx::kErrorSource) {
        DebugMod::WriteLog(kModule + QLatin1Char('.') + routine + QStringLiteral(": ") + error.description, false, false);
        GlobalX::ShowError(error.description);
        return;
    }
    WER::ReportError(kModule, routine, WER::ExpectNone);
}

bool Word97PublisherModel::IsWordDocAlive(const DocxDocumentPtr& document) const
{
    if (!document)
        return false;
    const bool alive = Err::Trap([&] { document->Name(); });
    DebugMod::CaptureErr();
    return alive;
}

// Null stands for a session that does not answer, one with no open document, and a failed read
// alike.
DocxDocumentPtr Word97PublisherModel::GetActiveWordDoc() const
{
    if (!IsWordAlive())
        return nullptr;
    DocxDocumentPtr active;
    Err::Trap([&] {
        if (mWordApp->Count() != 0)
            active = mWordApp->ActiveDocument();
    });
    return active;
}

bool Word97PublisherModel::HasActiveWordDoc() const { return IsWordDocAlive(GetActiveWordDoc()); }

bool Word97PublisherModel::HasActiveAndWorkingDoc() const
{
    // The active document is probed, while WordDoc is only tested for being set.
    return IsWordDocAlive(GetActiveWordDoc()) && static_cast<bool>(WordDoc);
}

DocxDocumentPtr Word97PublisherModel::WorkingDoc() const
{
    WER::Assert(IsWordDocAlive(WordDoc), QStringLiteral("WD976256256"));
    return WordDoc;
}

bool Word97PublisherModel::IsWorkingDocTemplate() const
{
    return WorkingDoc()->Type() == DocxDocument::kTypeTemplate;
}
