// The keyword workbook control's import and check: the folder walk, the
// keyword workbooks row by row, and the descriptions they make.

#include "fooddescriptions/ImportExportXLS.h"

#include "controls/ProgressBarEx.h"
#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "fooddescriptions/ImportWalk.h"
#include "platform/SheetCells.h"
#include "platform/XlsxReader.h"
#include "platform/XlsxWriter.h"

#include <QLabel>
#include <QLocale>

namespace {

const QString kRecipeTemplate = QStringLiteral("Recipe");

// The name an earlier "Foods" folder takes: the date in the short format
// and the seconds of the time, as two digits.
QString ArchivedFoodsName()
{
    return ImportExportXLS::kFoodsFolder + QLatin1Char('_') + QLocale::system().toString(Clock::Today(), QLocale::ShortFormat) +
           QStringLiteral("%1").arg(Clock::Current().time().second(), 2, 10, QLatin1Char('0'));
}

}  // namespace

// The size of the Name column is read once and kept, with 0 meaning not read yet. Only the field's
// definition is used, so the query does not need to find a row. The database has to be open.
int ImportExportXLS::NameSize()
{
    if (m_nameSize == 0) {
        const auto rs = m_db->DB()->OpenRecordset(QStringLiteral("SELECT Name FROM Documents WHERE ID = -1"),
                                                  DAOConst::dbOpenSnapshot);
        m_nameSize = rs->FieldAt(0).size;
        rs->CloseRS();
    }
    return m_nameSize;
}

QString ImportExportXLS::AskImportFolder()
{
    // The last folder is offered first. A cancelled choice comes back empty and leaves the saved
    // folder as it was.
    const QString folder = AskFolder(Win32API::GetSetting(kSettingsSection, ImportFolderKey(), QString()));
    if (!folder.isEmpty())
        Win32API::SaveSetting(kSettingsSection, ImportFolderKey(), folder);
    return folder;
}

// Looks for the template in the templates folder only, so a description elsewhere that happens to
// be called "Recipe" does not count. ImportXLSData takes a negative result as no template.
int32_t ImportExportXLS::RecipeTemplate() const
{
    return m_db->docid(kRecipeTemplate, m_db->templatesfolderid());
}

// The order matters: folder and template are settled before the database is touched, then the
// target folder is made, and only then does the transaction begin. Renaming the earlier folder and
// making the new one therefore lie outside the transaction that covers the rows.
void ImportExportXLS::ImportXLSData()
{
    DebugMod::Proc trace(29115001);
    RunCommand(QStringLiteral("The import"), [this] {
        m_stop = false;
        if (!m_db || !m_db->DB())
            return;
        const QString folder = AskImportFolder();
        if (folder.isEmpty())
            return;
        if (RecipeTemplate() < 0) {
            GlobalX::ShowErrorWithDetail(QStringLiteral("The database has no template \"Recipe\": the import makes "
                                                        "its descriptions and products from it."),
                                         QString(), QStringLiteral("Nothing was imported."));
            return;
        }
        m_progress->show();
        m_progressBar2->show();
        // The earlier folder is renamed, not emptied, so its descriptions stay in the database.
        // ApplyDescriptionRow still finds them by name and does not make them a second time.
        const int32_t earlier = m_db->FolderIdFromName(kFoodsFolder);
        if (earlier != -1) {
            QString archived = ArchivedFoodsName();
            m_db->RenameFolder(earlier, archived);
        }
        QString made;
        int32_t target = -1;
        m_db->FolderAddNew(made, target, kFoodsFolder, true);
        // FolderAddNew hands back the name and ID it really used. A different name means the
        // folder is not the one asked for, and importing into it would scatter the descriptions.
        if (target <= 0 || made != kFoodsFolder)
            Err::Raise(3022, QStringLiteral("Kalorvane"), QStringLiteral("A new folder \"Foods\" could not be made"));
        // This open table is also the sign that an import is running: ImportProductFile writes
        // products only while m_documents is set. The index is the one WriteProductDocument seeks
        // an ID with.
        m_documents = m_db->DB()->OpenRecordset(QStringLiteral("Documents"), DAOConst::dbOpenTable);
        m_documents->SetIndex(QStringLiteral("PrimaryKey"));
        // The depth is noted before BeginTrans, so it counts only transactions that were open
        // without this run. It goes back to -1 once the run's own transaction is committed.
        m_runDepth = m_db->DB()->TransactionDepth();
        m_db->BeginTrans();
        // A stop breaks off the row loops without raising an error, so the commit that follows
        // keeps what was written up to then.
        ImportFolder(folder, Mode::Apply, target);
        m_db->CommitTrans();
        m_runDepth = -1;
        EndRun();
        ShowLeftOut();
    });
}

// Walks the same files as the import but makes no folder and opens no transaction. It does not
// open m_documents either, and that, not the mode, is what keeps product files from being written.
// The folder ID may be -1 here, as checking a row does not use it.
void ImportExportXLS::ImportCheck()
{
    DebugMod::Proc trace(29115002);
    RunCommand(QStringLiteral("The check"), [this] {
        m_stop = false;
        // Cleared first, so that a check that fails or finds nothing does not leave the path of an
        // earlier report behind.
        m_reportPath.clear();
        if (!m_db || !m_db->DB())
            return;
        const QString folder = AskImportFolder();
        if (folder.isEmpty())
            return;
        m_progress->show();
        ImportFolder(folder, Mode::Check, m_db->FolderIdFromName(kFoodsFolder));
        EndRun();
        WriteReport(folder);
    });
}

// Writes one row per finding with its kind, path and detail, and no heading row. Sheet rows count
// from 1, so finding 0 goes to row 1. The report lies in the checked folder itself, which is why
// ImportFile has to skip it by name.
void ImportExportXLS::WriteReport(const QString& folder)
{
    if (m_findings.isEmpty()) {
        GlobalX::ShowInfo(QStringLiteral("The check found nothing to report in the workbooks of ") + folder +
                          QLatin1Char('.'));
        return;
    }
    Xlsx::WorkbookWriter report(1);
    for (int i = 0; i < m_findings.size(); ++i) {
        report.SetCell(1, i + 1, 1, m_findings[i].kind);
        report.SetCell(1, i + 1, 2, m_findings[i].path);
        report.SetCell(1, i + 1, 3, m_findings[i].detail);
    }
    report.AutoFitColumns(1);
    const QString path = Win32API::StripTrailingBackslash(folder) + QLatin1Char('/') + kCheckReportName;
    report.Save(path);
    // Set only after Save has returned, so the path always names a report that was written.
    m_reportPath = path;
    Win32API::OpenLink(path);
}

// The walk calls back for each file with the mode and target of this run. A folder nested too
// deeply becomes a finding instead of an error, so the user learns that its files were left out.
void ImportExportXLS::ImportFolder(const QString& path, Mode mode, int32_t target)
{
    DebugMod::Proc trace(29115003);
    ImportWalk::Folder(path, {*m_progress, *this, m_stop,
                              [this, mode, target](const QString& file) { ImportFile(file, mode, target); },
                              [this](const QString& folder) {
                                  AddFinding(kNotReadable, folder,
                                             GlobalX::FormatAt(QStringLiteral("the folder lies more than @ levels below "
                                                                              "the folder chosen and was not read"),
                                                               ImportWalk::kMaxDepth));
                              }});
}

// Chooses the reader by extension, whatever its case. Files with other extensions are passed over
// without a finding, while an .xls file gets one because the user may expect it to be read.
void ImportExportXLS::ImportFile(const QString& path, Mode mode, int32_t target)
{
    DebugMod::Proc trace(29115004);
    // The report of an earlier check lies among the workbooks and would otherwise be taken for
    // input.
    if (QFileInfo(path).fileName().compare(kCheckReportName, Qt::CaseInsensitive) == 0)
        return;
    const QString extension = GlobalX::GetFileExtension(path);
    // The mode is not handed on, because ImportProductFile decides by m_documents whether to
    // write.
    if (GlobalX::SameText(extension, QStringLiteral("TXT")))
        ImportProductFile(path, target);
    else if (GlobalX::SameText(extension, QStringLiteral("XLSX")))
        ImportKeywordWorkbook(path, mode, target);
    else if (GlobalX::SameText(extension, QStringLiteral("XLS")))
        AddFinding(kNotReadable, path,
                   QStringLiteral("an old binary workbook (.xls) is not readable here: save it as an .xlsx workbook"));
}

// A file that cannot be read or has the wrong layout becomes a finding, and the walk goes on with
// the next one. Errors raised while a row is being applied are not caught here and end the whole
// run.
void ImportExportXLS::ImportKeywordWorkbook(const QString& path, Mode mode, int32_t target)
{
    DebugMod::Proc trace(29115005);
    if (!m_db || !m_db->DB() || path.isEmpty())
        return;
    const int32_t templateId = RecipeTemplate();
    m_currentFile = path;
    m_currentRow = 0;
    // Declared outside the try block because the rows are read from it after the workbook object
    // is gone.
    SheetCells cells;
    try {
        const Xlsx::Workbook workbook = Xlsx::Workbook::Read(path);
        const int sheet = KeywordWorkbook::SheetToRead(workbook);
        if (sheet == 0) {
            AddFinding(kNotReadable, path, QStringLiteral("the workbook has no sheet"));
            return;
        }
        cells = workbook.Cells(sheet, KeywordWorkbook::kReadRows, KeywordWorkbook::kReadColumns);
    } catch (const KvError& error) {
        AddFinding(kNotReadable, path, error.Description());
        return;
    }
    const QString problem = KeywordWorkbook::SheetProblem(cells);
    if (!problem.isEmpty()) {
        AddFinding(kOutsideFormat, path, problem);
        return;
    }
    const int lastRow = KeywordWorkbook::LastRow(cells);
    m_caption->setText(QStringLiteral("Importing ") + GlobalX::GetFileTitle(path) + QStringLiteral("..."));
    ImportWalk::StartRows(*m_progressBar2, lastRow, QString());
    KeywordWorkbook::RowReader reader;
    for (int r = 1; r <= lastRow; ++r) {
        m_currentRow = r;
        const KeywordWorkbook::Row row = reader.Read(cells, r);
        if (!row.skipped) {
            if (mode == Mode::Check)
                CheckDescriptionRow(row, path);
            else
                ApplyDescriptionRow(row, path, target, templateId);
        }
        m_progressBar2->Increment();
        DebugMod::SafeDoEvents();
        if (m_stop)
            break;
    }
    // An error raised in a row skips this line, so m_currentFile and m_currentRow still name the
    // place where it arose.
    m_currentRow = 0;
    m_caption->clear();
}

// Follows the tests of ApplyDescriptionRow without saving anything. Commas and extra flags are
// reported first, even for rows that would create no description.
void ImportExportXLS::CheckDescriptionRow(const KeywordWorkbook::Row& row, const QString& path)
{
    for (const QString& text : row.commaTexts)
        AddFinding(kFoundComma, path, text);
    if (row.extraFlagColumn > 0)
        AddFinding(kExtraFlags, path, QString::number(row.DescriptionColumn()));
    if (!row.Creates() || !row.isNew)
        return;
    // The rows the import would leave out for any other reason are listed as such.
    if (row.extraFlagColumn == 0 && !row.refusal.isEmpty()) {
        // A row with extra flags does not get here, as it is already listed under kExtraFlags.
        AddFinding(kOutsideFormat, path, GlobalX::FormatAt(QStringLiteral("row @: @"), row.row, row.refusal));
        return;
    }
    if (row.name.size() > NameSize()) {
        // m_nameSize can be read directly because the NameSize call in the condition has just
        // filled it.
        AddFinding(kOutsideFormat, path,
                   GlobalX::FormatAt(QStringLiteral("row @: the name is longer than @ characters"), row.row, m_nameSize));
        return;
    }
    // The import leaves an existing description alone, so a missing mapping in this row would have
    // no effect.
    if (m_db->docid(row.name) != -1)
        return;
    // Lists the names the import would save without a mapped food.
    if (!row.BringsValues() || row.mapTo.isEmpty())
        AddFinding(kNoMapping, path, row.name);
}

// Saves a row only when it creates a new description, has no refusal, fits the Name column and
// bears a name not yet in the database. Refused rows become findings and the import goes on.
void ImportExportXLS::ApplyDescriptionRow(const KeywordWorkbook::Row& row, const QString& path, int32_t target,
                                          int32_t templateId)
{
    if (!row.Creates() || !row.isNew)
        return;
    QString refusal = row.refusal;
    // The reader's own refusal comes first, so a row is listed once, with one reason.
    if (refusal.isEmpty() && row.name.size() > NameSize())
        refusal = GlobalX::FormatAt(QStringLiteral("the name is longer than @ characters"), m_nameSize);
    if (!refusal.isEmpty()) {
        AddFinding(kOutsideFormat, path, GlobalX::FormatAt(QStringLiteral("row @: @"), row.row, refusal));
        return;
    }
    // A description that exists anywhere is never changed, moved or deleted.
    if (m_db->docid(row.name) != -1)
        return;
    // A row without values still gets its description, but with the name alone: the empty food
    // makes SaveDescription store it unmapped.
    if (row.BringsValues())
        SaveDescription(target, templateId, row.name, row.mapTo, row.userId, row.wholeName, row.description);
    else
        SaveDescription(target, templateId, row.name, QString(), QString(), row.wholeName, QString());
}

// Fills a document made from the template, or an opened existing one, and saves it. Failures are
// raised, not listed as findings, so they end the import. mappedFood is taken by value because it
// is emptied when the food is unknown.
void ImportExportXLS::SaveDescription(int32_t target, int32_t templateId, const QString& name, QString mappedFood,
                                     const QString& userId, const QString& wholeName, const QString& description)
{
    DebugMod::Proc trace(29115006);
    (void)wholeName;
    std::unique_ptr<DocumentClass> document;
    const int32_t existing = m_db->docid(name);
    if (existing == -1) {
        document = CreateDoc(templateId, m_db);
    } else {
        document = std::make_unique<DocumentClass>();
        document->SetDB2(m_db);
        bool opened = false;
        document->OpenDoc(existing, false, true, opened);
        if (!opened)
            document.reset();
    }
    // An empty pointer stands for either failure: the template or the existing document could not
    // be opened.
    if (!document)
        Err::Raise(3021, QStringLiteral("Kalorvane"),
                   QStringLiteral("The description \"") + name + QStringLiteral("\" could not be made from the template"));
    document->SetDocName(name);
    document->Setfolderid(target);
    document->SetUserID(userId);
    document->SetDataProperty(QStringLiteral("Description"), description);
    // An unknown food does not stop the description. It is saved as if the row had named no food.
    if (!mappedFood.isEmpty() && !Server::Instance().DataSources().FoodExists2(mappedFood))
        mappedFood.clear();
    // MapToID and CalcMethod have to change together: a known food is stored with method 1 and its
    // measures, an empty or unknown one with an empty MapToID and method 3.
    if (!mappedFood.isEmpty()) {
        document->SetDataProperty(QStringLiteral("MapToID"), mappedFood);
        document->SetDataProperty(QStringLiteral("CalcMethod"), 1);
        document->SetMeasuresTo(mappedFood, QString(), false);
    } else {
        document->SetDataProperty(QStringLiteral("MapToID"), QString());
        document->SetDataProperty(QStringLiteral("CalcMethod"), 3);
    }
    bool saved = false;
    bool history = false;
    int32_t preferred = 0;
    document->Save(saved, false, history, preferred);
    if (!saved)
        Err::Raise(3021, QStringLiteral("Kalorvane"), QStringLiteral("The description \"") + name +
                                                          QStringLiteral("\" could not be saved"));
}

// Opens the template as the base of a new document, which the caller then owns. The database has
// to be set before OpenDoc, and a failed open gives a null pointer that SaveDescription turns into
// an error.
std::unique_ptr<DocumentClass> ImportExportXLS::CreateDoc(int32_t templateId, std::shared_ptr<DBClass> db)
{
    auto document = std::make_unique<DocumentClass>();
    document->SetDB2(std::move(db));
    bool opened = false;
    document->OpenDoc(templateId, true, true, opened);
    if (!opened)
        return nullptr;
    return document;
}
