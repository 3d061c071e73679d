// The keyword workbook control's branded products: product text files read
// into bare Documents rows, their new IDs, the brand folder walk and the
// clean-up of product texts.

#include "fooddescriptions/ImportExportXLS.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "fooddescriptions/ImportWalk.h"
#include "fooddescriptions/ProductFileRules.h"

#include <QDir>
#include <QListWidget>

namespace {

// The document of exactly that name that comes first; -1 when none has it.
int32_t FirstDocumentNamed(MyDatabase& db, const QString& name)
{
    // Names need not be unique. Ordering by ID makes the choice repeatable: of two documents with
    // IDs 40 and 12, it is 12 each time.
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE Name = ? ORDER BY ID"),
                                     DAOConst::dbOpenSnapshot, false, {name});
    const int32_t id = rs->IsEOF() ? -1 : rs->FValueLng(QStringLiteral("ID"), -1);
    rs->CloseRS();
    return id;
}

// Asks the table itself, since documents saved by other code do not move the counter of
// NextDocumentID.
bool DocumentIdTaken(MyDatabase& db, int32_t id)
{
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE ID = ?"), DAOConst::dbOpenSnapshot,
                                     false, {id});
    const bool taken = !rs->IsEOF();
    rs->CloseRS();
    return taken;
}

}  // namespace

// Reads one product file and hands each usable row to WriteProductDocument. During a check the
// same loop runs, but only its findings remain.
void ImportExportXLS::ImportProductFile(const QString& path, int32_t target)
{
    DebugMod::Proc trace(29116001);
    if (!GlobalX::SameText(GlobalX::GetFileExtension(path), QStringLiteral("TXT")))
        return;
    if (!m_db || !m_db->DB() || path.isEmpty())
        return;
    const int32_t templateId = RecipeTemplate();
    m_currentFile = path;
    m_currentRow = 0;
    ProductFileRules::ProductFile file;
    try {
        file = ProductFileRules::Read(path, kProductRows, kProductColumns, kProductNameColumn);
    } catch (const KvError& error) {
        AddFinding(kNotReadable, path, error.Description());
        return;
    }
    // A text file that is no product file is passed over silently, as any .txt in the folder comes
    // this way. One that is recognised but has a problem gets a finding.
    if (!file.isProductFile)
        return;
    if (!file.problem.isEmpty()) {
        AddFinding(kOutsideFormat, path, file.problem);
        return;
    }
    const SheetCells& cells = file.cells;
    ImportWalk::StartRows(*m_progressBar2, file.lastRow, GlobalX::GetFileTitle(path));
    for (int r = ProductFileRules::kFirstProductRow; r <= file.lastRow; ++r) {
        m_currentRow = r;
        // The bar moves before the tests below, so skipped rows count too. The stop is also tested
        // before the row is written, so the current row is left out.
        m_progressBar2->Increment();
        DebugMod::SafeDoEvents();
        if (m_stop)
            break;
        const QString name = cells.Cell(r, kProductNameColumn).trimmed();
        // Rows without a name are skipped without a finding, and so is a name with the word
        // anywhere in it, such as "unbranded oats".
        if (name.isEmpty() || GlobalX::Contains(name, QStringLiteral("unbranded")))
            continue;
        // The length still holds for the stored name, because WriteProductDocument swaps each
        // quote for exactly one other character.
        if (name.size() > NameSize()) {
            AddFinding(kOutsideFormat, path,
                       GlobalX::FormatAt(QStringLiteral("row @: the product name is longer than @ characters"), r,
                                         NameSize()));
            continue;
        }
        // Outside an import run the file is only checked.
        if (m_documents)
            WriteProductDocument(target, templateId, name, cells.Cell(r, kProductReferenceColumn).trimmed(),
                                 cells.Cell(r, kProductSourceColumn).trimmed(),
                                 cells.Cell(r, kProductDescriptionColumn).trimmed(),
                                 cells.Cell(r, kProductSecondSourceColumn).trimmed());
    }
    m_currentRow = 0;
}

// Writes the row straight into the Documents table, without a DocumentClass. Unlike a keyword
// description, a product whose name exists is overwritten and moved to the target folder, so for a
// name that occurs twice the later row's values stay.
void ImportExportXLS::WriteProductDocument(int32_t target, int32_t templateId, const QString& name,
                                           const QString& reference, const QString& source,
                                           const QString& description, const QString& secondSource)
{
    DebugMod::Proc trace(29116002);
    if (!m_documents)
        Err::Raise(91, QStringLiteral("Kalorvane"), QStringLiteral("A product is written only during an import"));
    // A name such as 8" pizza is stored as 8' pizza. The lookup has to use the changed form too,
    // or a repeated import would add the product again.
    const QString productName = GlobalX::ReplaceText(name, QStringLiteral("\""), QStringLiteral("'"));
    const int32_t existing = FirstDocumentNamed(*m_db->DB(), productName);
    if (existing == -1) {
        // The ID is fetched before AddNew because NextDocumentID runs queries and may raise an
        // error. That way no new row is left half begun.
        const int32_t id = NextDocumentID();
        m_documents->AddNew();
        m_documents->Fields()[QStringLiteral("ID")].SetValue(id);
    } else {
        // Edit works on the current row, so the seek has to succeed first. It relies on the
        // PrimaryKey index set when ImportXLSData opened the table.
        m_documents->SeekRow(QStringLiteral("="), existing);
        if (m_documents->NoMatch())
            Err::Raise(3021, QStringLiteral("Kalorvane"),
                       QStringLiteral("The document of \"") + productName + QStringLiteral("\" is gone"));
        m_documents->Edit();
    }
    // From here new and existing rows are treated alike, so each field below is set even when its
    // value is empty. Nothing is stored before Update.
    MyFields fields = m_documents->Fields();
    fields[QStringLiteral("Name")].SetValue(productName);
    fields[QStringLiteral("doctype")].SetValue(1);
    fields[QStringLiteral("Icon")].SetValue(2);
    fields[QStringLiteral("BasedOnTemplateID")].SetValue(templateId);
    fields[QStringLiteral("ServeType")].SetValue(QStringLiteral("NUMSERVES"));
    // An empty QVariant clears the field, so an overwritten row does not keep its earlier value.
    fields[QStringLiteral("ServeValue")].SetValue(QVariant());
    fields[QStringLiteral("YieldType")].SetValue(QStringLiteral("Percent"));
    fields[QStringLiteral("MoistureType")].SetValue(QStringLiteral("FALSE"));
    fields[QStringLiteral("yieldvalue")].SetValue(QVariant());
    fields[QStringLiteral("folderid")].SetValue(target);
    // The order differs from the parameters: the source goes to sourceid, the second source to
    // SourceID2 and the reference to SourceID3.
    GlobalDBFunctions::SetStrField(fields[QStringLiteral("sourceid")], source);
    GlobalDBFunctions::SetStrField(fields[QStringLiteral("SourceID2")], secondSource);
    GlobalDBFunctions::SetStrField(fields[QStringLiteral("SourceID3")], reference);
    GlobalDBFunctions::SetStrField(fields[QStringLiteral("Description")], description);
    // No food together with method 3 is the same pairing SaveDescription uses for an unmapped
    // description.
    fields[QStringLiteral("MapTo")].SetValue(QVariant());
    fields[QStringLiteral("CalcMethod")].SetValue(3);
    m_documents->Update();
}

// Counts up from a start taken once from the table, then tests each candidate against it. With a
// highest ID of 5000 the counter starts at 5100 and the first ID returned is 5101 if it is free.
int32_t ImportExportXLS::NextDocumentID()
{
    DebugMod::Proc trace(29116003);
    MyDatabase& db = *m_db->DB();
    if (!m_lastDocumentId) {
        const auto rs = db.OpenRecordset(QStringLiteral("SELECT Max(ID) AS MaxID from Documents;"), DAOConst::dbOpenSnapshot);
        // In an empty table the maximum is null and converts to 0, so the first ID is 101.
        const int64_t highest = rs->IsEOF() ? 0 : rs->FValue(QStringLiteral("MaxID")).toLongLong();
        rs->CloseRS();
        // The sum is made in 64 bits and capped, so a highest ID near the 32-bit limit cannot wrap
        // to a negative start.
        m_lastDocumentId = static_cast<int32_t>(std::min<int64_t>(highest + 100, std::numeric_limits<int32_t>::max()));
    }
    // A document saved since the count began may hold the next ID.
    do {
        // Tested before the increment, because going past the largest value would overflow. A
        // start that was capped above ends here at once.
        if (*m_lastDocumentId == std::numeric_limits<int32_t>::max())
            Err::Raise(6, QStringLiteral("Kalorvane"), QStringLiteral("No document ID is left above the highest one"));
        ++*m_lastDocumentId;
    } while (DocumentIdTaken(db, *m_lastDocumentId));
    return *m_lastDocumentId;
}

// Returns how many files were passed in the chosen folder and its direct subfolders. The files are
// counted, not opened. The result is 0 when the user declines or cancels.
int ImportExportXLS::ImportBrands()
{
    DebugMod::Proc trace(29116004);
    int walked = 0;
    RunCommand(QStringLiteral("The brand folder walk"), [this, &walked] {
        m_stop = false;
        if (!m_db || !m_db->DB())
            return;
        if (m_list->count() > 0 && !GlobalX::AskQuestion(QStringLiteral("Items already exist. Continue anyway?")))
            return;
        // The brand folder of the last walk, else the keyword import's.
        const QString proposed = Win32API::GetSetting(
            kSettingsSection, kBrandsFolderKey, Win32API::GetSetting(kSettingsSection, ImportFolderKey(), QString()));
        const QString folder = AskFolder(proposed);
        if (folder.isEmpty())
            return;
        Win32API::SaveSetting(kSettingsSection, kBrandsFolderKey, folder);
        // Goes through the files of one folder, restarting the bar for each folder. It returns
        // false on a stop, which ends the whole walk. The file at which the stop is noticed is
        // already counted, so a stop at the third file gives 3.
        const auto walk = [&](const QString& path, const QString& action) {
            const QFileInfoList files = QDir(path).entryInfoList(QDir::Files, QDir::Name);
            m_progress->show();
            m_progress->SetMax(static_cast<int32_t>(files.size()));
            m_progress->SetActionName(action);
            m_progress->Start();
            for (int i = 0; i < files.size(); ++i) {
                m_progress->Increment();
                repaint();
                ++walked;
                DebugMod::SafeDoEvents();
                if (m_stop)
                    return false;
            }
            return true;
        };
        if (!walk(folder, QStringLiteral("importing")))
            return;
        // Only one level is entered, and symbolic links are left out so that the walk does not
        // follow them to folders elsewhere.
        for (const QFileInfo& subfolder :
             QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
            if (!walk(subfolder.filePath(), QStringLiteral("importing from ") + subfolder.filePath()))
                return;
        }
    });
    return walked;
}

QString ImportExportXLS::CleanProductName(const QString& text)
{
    return ProductFileRules::BaseProductName(text, true);
}
