// The commands that act on the open database as a whole or open a tool over
// it: its properties, compaction, the export to an Access file, querying it
// in Microsoft Access, the utilities window, and the help topics.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "controls/DBCCToolOpeners.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/HelpPages.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "fooddescriptions/EditKeywordsFrm.h"
#include "fooddescriptions/FDDBuilder.h"
#include "help/HTMLHelp.h"
#include "postprocessing/DBUtilsFrm.h"
#include "shell/DBView.h"

#include <QAction>
#include <QApplication>

namespace {

const QString kHelpSection = QStringLiteral("Help");
// The XML Publisher's run as its refusal names it.
const QString kPublishingXMLDocuments = QStringLiteral("Publishing documents as XML");
const QString kLastHelp = QStringLiteral("LastHelp");

// The name of a help kind as the user knows it: the help's title, from its
// folder ("kalorvane-surveys" is "Kalorvane Surveys"); an older setting may
// name a help file.
QString HelpTitle(const QString& path)
{
    const QString folder = GlobalX::GetFileTitle(GlobalX::GetParentFolderPath(path));
    if (!path.startsWith(HTMLHelp::kHelpRoot))
        return GlobalX::GetFileTitle(path);
    QStringList words = folder.split(QLatin1Char('-'));
    for (QString& word : words)
        GlobalX::CapitaliseFirst(word);
    return words.join(QLatin1Char(' '));
}

}  // namespace

void MainWin::FileDatabasePropertiesCmd_Click()
{
    DebugMod::Proc trace(14214001);
    if (!SaveFirst())
        return;
    const std::shared_ptr<DBClass> db = m_dbcc->DBClass();
    if (!db)
        return;
    bool cancelled = true;
    const CommittedState since = FoodsCommitted();
    db->ShowPropertiesDlg(this, cancelled, 1, QString());
    repaint();
    raise();
    activateWindow();
    if (cancelled)
        return;
    GlobalX::SetHourglass(this, true, false);
    // The properties choose what the food lists search.
    FoodsChanged(since);
    GlobalX::SetHourglass(this, false, false);
}

void MainWin::ToolsCompactDatabase_Click()
{
    DebugMod::Proc trace(14214002);
    // Refused before the open document is saved or anything is asked.
    const std::shared_ptr<DBClass> db = m_dbcc->DBClass();
    if (!db || db->RefuseCompacting() || !SaveFirst())
        return;
    db->Compact(true, this);
    // The compaction closes the database and opens it again, whether or not
    // it compacted; the window cannot go on without it.
    WER::Assert(!m_dbcc->iserror(), QStringLiteral("MW878787"));
    // The document list met the closed database while the work ran; the
    // caption says what the file is now (a repaired file takes changes again).
    m_dbView->Refresh();
    SetCaption();
    UpdateToolbarState();
}

void MainWin::ToolsExportMenu_Click()
{
    DebugMod::Proc trace(14214003);
    // The export reads the open database; without one there is nothing to export.
    if (m_dbcc->iserror() || !SaveFirst())
        return;
    m_dbcc->ExportData(this);
}

void MainWin::ToolsPublishDataSourceCmd_Click()
{
    DebugMod::Proc trace(14214010);
    // Publishing compiles the open database; without one there is nothing to
    // publish. It stores its revision there, so a database that may not be
    // written is refused, with the reason, before anything is asked.
    const std::shared_ptr<DBClass> db = m_dbcc->DBClass();
    if (m_dbcc->iserror() || !db || db->RefuseWriting(DBClass::kPublishingAsDataSource) || !SaveFirst())
        return;
    db->PublishData();
}

void MainWin::ToolsPublishLabellingInfoCmd_Click()
{
    DebugMod::Proc trace(14214030);
    // The labels are built from the stored documents: the open one is saved
    // first. The run records what it published in the database.
    const std::shared_ptr<DBClass> db = m_dbcc->DBClass();
    if (m_dbcc->iserror() || !db || db->RefuseWriting(DBClass::kPublishingLabellingInformation) || !SaveFirst())
        return;
    m_dbcc->PublishLabellingInfo();
}

void MainWin::XMLPublisherCmd_Click()
{
    DebugMod::Proc trace(14214031);
    // The documents are published from the stored documents: the open one is
    // saved first. The run records what it published in the database.
    const std::shared_ptr<DBClass> db = m_dbcc->DBClass();
    if (m_dbcc->iserror() || !db || db->RefuseWriting(kPublishingXMLDocuments) || !SaveFirst())
        return;
    m_dbcc->PublishXMLDocumentsWizard();
}

void MainWin::ToolsExportAsMSAccessFileCmd_Click()
{
    DebugMod::Proc trace(14214004);
    // The export reads the open database; without one there is nothing to export.
    if (m_dbcc->iserror() || !SaveFirst())
        return;
    m_dbcc->ExportData(this);
}

void MainWin::ToolsQueryWithAccessCmd_Click()
{
    DebugMod::Proc trace(14214005);
    if (!SaveFirst())
        return;
    // A silent command would leave the user wondering whether anything
    // happened.
    GlobalX::ShowInfo(QStringLiteral("Querying the database in Microsoft Access is not available: Microsoft Access "
                                     "does not run on this system."));
}

void MainWin::Utilities_Click()
{
    DebugMod::Proc trace(14214006);
    auto* window = new DBUtilsFrm(this);
    window->Init(m_dbcc->DBClass());
    window->show();
}

void MainWin::MatchFDDFoodsCmd_Click()
{
    DebugMod::Proc trace(14214021);
    FDDBuilder* window = FDDBuilder::Instance();
    window->Init(m_dbcc->DBClass());
    window->show();
    window->raise();
}

void MainWin::EditKeywordsCmd_Click()
{
    DebugMod::Proc trace(14214022);
    auto* window = findChild<EditKeywordsFrm*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new EditKeywordsFrm(this);
    window->SetDB(m_dbcc->DBClass());
    window->show();
    window->raise();
}

void MainWin::HelpTopicsCmd_Click()
{
    DebugMod::Proc trace(14214007);
    // F1 reaches this command from the windows that pass their keys to the
    // main window too: the one in front shows the page it names.
    QWidget* inFront = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (inFront && inFront->window() != this) {
        if (const QString page = HelpPages::PageOf(inFront); !page.isEmpty()) {
            HTMLHelp::DisplayHelpFile(inFront->window(), HTMLHelp::TaskPage(HelpFilePath(), page));
            return;
        }
    }
    ShowHelpTopics();
}

QString MainWin::HelpFilePath() const
{
    const std::shared_ptr<DBClass> db = m_dbcc->DBClass();
    const bool isSurveyDatabase = db && !m_dbcc->iserror() && db->IsPostInterviewProcessingDatabase2();
    if (MainModule::IsMenuvale())
        return HTMLHelp::ContentsPage(QStringLiteral("menuvale"));
    return HTMLHelp::ContentsPage(isSurveyDatabase ? QStringLiteral("kalorvane-surveys") : QStringLiteral("kalorvane"));
}

QString MainWin::HelpPageInFront() const
{
    const KalorvaneCC1* doc = m_docWindow;
    if (!doc || !doc->DocC() || m_dbcc->iserror())
        return QString();
    // A recall is the recall's page whether or not it is being interviewed.
    if (doc->IsInterviewMode() || doc->IsRecallTemplateDocument())
        return HelpPages::kRecall;
    if (doc->IsDietHistoryShown())
        return HelpPages::kDietHistory;
    // A document of the foods eaten, analysed per day: a food record, a menu,
    // a meal plan, a recall between its interviews.
    if (doc->FoodItemsGrid() && doc->FoodItemsGrid()->Style() == 1)
        return HelpPages::kFoodRecord;
    return HelpPages::kRecipe;
}

void MainWin::ShowHelpTopics()
{
    DebugMod::Proc trace(14214008);
    const QString path = HelpFilePath();
    const QString last = Win32API::GetSetting(kHelpSection, kLastHelp, QString());
    if (!last.isEmpty() && last.compare(path, Qt::CaseInsensitive) != 0)
        GlobalX::ShowInfo(QStringLiteral("This database has help of its own: ") + HelpTitle(path) +
                          QStringLiteral(" is shown in place of ") + HelpTitle(last) + QStringLiteral("."));
    Win32API::SaveSetting(kHelpSection, kLastHelp, path);
    const QString page = HTMLHelp::TaskPage(path, HelpPageInFront());
    if (!Err::Trap([&] { HTMLHelp::DisplayHelpFile(this, page); }))
        GlobalX::ShowError(QStringLiteral("Unable to display help: ") + Err::Current().description);
}

void MainWin::FileDatabaseCmd_Click() {}

void MainWin::FilePublish_Click() {}

void MainWin::FoodItemOpenCmd_Click() {}

void MainWin::RefreshToolsMenu()
{
    DebugMod::Proc trace(14214009);
    if (QAction* exportCommand = Command(QStringLiteral("ToolsExportMenu")))
        exportCommand->setVisible(MainModule::IsKalorvane() &&
                                  GlobalX::FileExists(GlobalX::GetAppFolder() + QLatin1Char('/') +
                                                     QString::fromLatin1(DBCCToolOpeners::kExportTemplateFile)));
    // The XML publisher is offered where kv.ini switches it on.
    if (QAction* xmlPublisher = Command(QStringLiteral("XMLPublisherCmd")))
        xmlPublisher->setVisible(m_dbcc->IsXMLPublisherInstalled());
}
