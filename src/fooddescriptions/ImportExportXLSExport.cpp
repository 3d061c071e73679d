// The keyword workbook control's export: one keyword's descriptions, or
// every keyword's, as workbooks the import reads back.

#include "fooddescriptions/ImportExportXLS.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "db/MyRecordset.h"
#include "platform/XlsxWriter.h"

#include <QListWidget>

namespace {

// Where a second export of a keyword goes when its own name is taken.
const QString kTakenNameFile = QStringLiteral("ging22.xlsx");

// For the keyword "Bread" the parameters are "Bread", 6 and "Bread,", so "Bread" and "Bread,
// white" are found and "Breadcrumbs" is not. Comparing with Left instead of a pattern keeps
// wildcard characters in a keyword plain text. The inner join drops a document whose folder has no
// row.
QList<KeywordWorkbook::Description> DescriptionsOf(DBClass& db, const QString& keyword)
{
    // The keyword is a value of the statement: no character of it reaches the SQL.
    const auto rs = db.DB()->OpenRecordset(
        QStringLiteral("SELECT Documents.ID, Documents.Name, Documents.MapTo, Folders.Name AS FolderName FROM Documents "
                       "INNER JOIN Folders ON Documents.FolderID = Folders.ID WHERE Documents.Name = ? OR "
                       "Left(Documents.Name, ?) = ? ORDER BY Documents.Name;"),
        DAOConst::dbOpenSnapshot, false,
        {keyword, static_cast<int>(keyword.size()) + 1, keyword + QLatin1Char(',')});
    QList<KeywordWorkbook::Description> descriptions;
    for (; !rs->IsEOF(); rs->MoveNext())
        descriptions.append({rs->FValueLng(QStringLiteral("ID"), 0), rs->FValueStr(QStringLiteral("Name")),
                             rs->FValueStr(QStringLiteral("MapTo")), rs->FValueStr(QStringLiteral("FolderName"))});
    rs->CloseRS();
    return descriptions;
}

}  // namespace

// A saved folder wins. Without one the workbooks go beside the database file, and with neither a
// setting nor a database the result is empty.
QString ImportExportXLS::ExportRoot() const
{
    const QString setting = Win32API::GetSetting(kSettingsSection, kExportFolderKey, QString());
    if (!setting.isEmpty() || !m_db)
        return setting;
    return QFileInfo(m_db->databasepath()).absolutePath();
}

// Returns the path of the saved workbook, or an empty string when none was written: no database or
// keyword, no row to write, or a refused replacement. A missing root raises an error instead,
// which also breaks off the loop of ExportAllKeywords.
QString ImportExportXLS::ExportKeyword(const QString& keyword, const QString& root)
{
    DebugMod::Proc trace(29114001);
    if (!m_db || !m_db->DB() || keyword.isEmpty())
        return QString();
    if (!Win32API::FolderExists(root))
        Err::Raise(76, QStringLiteral("Kalorvane"), QStringLiteral("The export folder does not exist: ") + root);
    // One subfolder per database title keeps exports of differently named databases apart under
    // the same root. It is made on demand, while the root itself has to exist already.
    const QString folder = Win32API::StripTrailingBackslash(root) + QLatin1Char('/') +
                           GlobalX::GetFileTitle(m_db->databasepath());
    if (!Win32API::FolderExists(folder))
        Win32API::CreateFolder(folder, false);

    const QList<KeywordWorkbook::Description> descriptions = DescriptionsOf(*m_db, keyword);
    Xlsx::WorkbookWriter workbook(KeywordWorkbook::kExportSheets);
    QStringList refused;
    // Descriptions that do not fit end up in refused and the others are still written, so one bad
    // description does not cost the keyword its workbook.
    const int rows = KeywordWorkbook::WriteSheet(workbook, keyword, descriptions, refused);
    if (!refused.isEmpty())
        GlobalX::ShowMessage(GlobalX::FormatAt(QStringLiteral("@ description(s) of \"@\" do not fit a keyword workbook "
                                                              "and were not exported."),
                                               refused.size(), keyword),
                             GlobalX::MsgStyle::Exclamation, QString(), refused.join(QLatin1Char('\n')));
    if (rows == 0) {
        // When every description was refused, the message above has already said so. This one is
        // for a keyword that matched nothing.
        if (refused.isEmpty())
            GlobalX::ShowInfo(QStringLiteral("No description has the keyword \"") + keyword +
                              QStringLiteral("\": no workbook was written."));
        return QString();
    }
    QString path = folder + QLatin1Char('/') +
                   KeywordWorkbook::FileName(keyword, Win32API::GetSetting(kSettingsSection, kReviewFolderKey, QString()),
                                             Win32API::GetSetting(kSettingsSection, kReviewSmallFolderKey, QString()));
    // An existing workbook of the keyword is never overwritten. The fallback name is shared by all
    // keywords, so in a run over the list a second keyword whose name is taken meets the first
    // one's file and the user is asked.
    if (GlobalX::FileExists(path)) {
        GlobalX::ShowInfo(QStringLiteral("file exists: ") + path);
        path = folder + QLatin1Char('/') + kTakenNameFile;
        if (GlobalX::FileExists(path) &&
            !GlobalX::AskQuestionNoByDefault(QStringLiteral("A file named \"") + kTakenNameFile +
                                  QStringLiteral("\" already exists in ") + folder +
                                  QStringLiteral(". Do you want to replace it?")))
            return QString();
    }
    // This is the only place that writes the workbook, so each earlier return leaves no new file,
    // though the subfolder may have been made.
    workbook.Save(path);
    return path;
}

void ImportExportXLS::ExportAllKeywords()
{
    DebugMod::Proc trace(29114002);
    RunCommand(QStringLiteral("The export"), [this] {
        m_stop = false;
        // The root is looked up once, so all workbooks of a run go under the same folder.
        const QString root = ExportRoot();
        // An empty list would give the bar a maximum of -1.
        if (m_list->count() > 0) {
            m_progress->show();
            m_progress->SetMax(m_list->count() - 1);
            m_progress->Start();
        }
        for (int i = 0; i < m_list->count(); ++i) {
            m_currentFile = m_list->item(i)->text();
            ExportKeyword(m_list->item(i)->text(), root);
            m_progress->Increment();
            // Lets pending events in, so that a stop can set m_stop. It is tested between keywords
            // only, so a workbook that was begun is finished first.
            DebugMod::SafeDoEvents();
            if (m_stop)
                break;
        }
    });
}

void ImportExportXLS::ExportCmd_Click()
{
    DebugMod::Proc trace(29114003);
    const QString keyword = value();
    if (keyword.isEmpty())
        return;
    // The keyword is captured by reference, which holds only as long as RunCommand runs the lambda
    // before it returns.
    RunCommand(QStringLiteral("The export of \"") + keyword + QLatin1Char('"'), [this, &keyword] {
        m_stop = false;
        ExportKeyword(keyword, ExportRoot());
    });
}
