// The document window's imports of diet records taken elsewhere: ZAVO
// transfer files and diary transfer files, each into a new food record that
// keeps the template's settings but none of its rows, so that every
// imported row stands under its own day and meal, and a saved document is
// never filled with another person's record. The reader classes check a
// whole file first; the window only writes what they accepted, so a refused
// file leaves the document, the grid and the modified mark as they were.

#include "documents/KalorvaneCC1.h"

#include "controls/DocumentControl.h"
#include "controls/KvTextBox.h"
#include "controls/kvObjectsComboBox.h"
#include "core/FolderFile.h"
#include "core/GlobalX.h"
#include "core/JSONReader.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "docmodel/FoodRowText.h"
#include "documents/DiaryTransferFile.h"
#include "documents/ZavoTransferFile.h"
#include "grid/window/FooditemsArray.h"
#include "panes/PersonInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <algorithm>
#include <QLineEdit>

namespace {

const QString kFoodRecordTemplate = QStringLiteral("Food Record");

// A transfer file holds at most some 32,000 rows of a few hundred bytes.
constexpr qint64 kMaxTransferFile = 64 * 1024 * 1024;

// The whole file, or false when it cannot be read; refusal then says why
// when it is no plain file or larger than any transfer file.
bool ReadWholeFile(const QString& path, QByteArray& bytes, QString& refusal)
{
    GlobalX::FolderFile file = GlobalX::ReadFolderFile(path, kMaxTransferFile, QStringLiteral("transfer file"));
    refusal = file.refusal;
    bytes = std::move(file.bytes);
    return file.Read();
}

}  // namespace

// ---- ZAVO transfer files ---------------------------------------------------------------------

void KalorvaneCC1::ImportZAVOTransferData(QString& path)
{
    Handle("ImportZAVOTransferData", [&] {
        QByteArray bytes;
        QString refusal;
        if (!ReadWholeFile(path, bytes, refusal)) {
            GlobalX::ShowError(QStringLiteral("Error: Invalid ZAVO file: ")
                               + (refusal.isEmpty() ? QStringLiteral("cannot read ") + path : refusal));
            return;
        }
        QString text;
        GlobalX::BytesToString(bytes, text);
        ZavoTransferFile reader;
        QStringList lines;
        // Every message names the file, so that a user importing several knows which one failed.
        const QScopedValueRollback<QString> named(mTransferFileName, QFileInfo(path).fileName());
        if (!reader.SplitLines(text, lines)) {
            ShowTransferError(reader.Error());
            return;
        }
        const QString version = lines.value(1);
        if (version == QStringLiteral("1.0"))
            ImportZAVOVersion10(lines);
        else if (version == QStringLiteral("1.1"))
            ImportZAVOVersion11(lines);
        else
            ShowTransferError(QStringLiteral("Error: Invalid Version: ") + version);
    });
}

void KalorvaneCC1::ImportZAVOVersion10(QStringList& lines)
{
    ZavoTransferFile reader;
    if (reader.ReadVersion10(lines))
        WriteZavoTransfer(reader);
    else
        ShowTransferError(reader.Error());
}

void KalorvaneCC1::ImportZAVOVersion11(QStringList& lines)
{
    ZavoTransferFile reader;
    if (reader.ReadVersion11(lines))
        WriteZavoTransfer(reader);
    else
        ShowTransferError(reader.Error());
}

void KalorvaneCC1::WriteZavoTransfer(const ZavoTransferFile& file)
{
    const int32_t templateId = FoodRecordTemplateId();
    if (templateId == -1) {
        ShowTransferError(GlobalX::FormatAt(QStringLiteral("Could not find the document template '@'"), kFoodRecordTemplate));
        return;
    }
    if (!OpenEmptyFoodRecord(templateId))
        return;
    FooditemsArray* grid = mUi.FoodItemsGrid;
    for (const QString& warning : file.Warnings())
        GlobalX::ShowWarning(warning);

    mUi.NameBox->setText(file.Name());
    mUi.UserIDBox[0]->setText(file.Name());
    SetDirty(true);
    if (const auto& person = file.PersonDetails())
        mUi.Person->SetAgeWeightSex(person->age, person->weight, person->height, person->gender);
    if (const auto& description = file.Description())
        mUi.DescriptionBox->SetText(*description);

    // From row 1 on in file order.
    int32_t row = 1;
    for (const ZavoTransferFile::Row& r : file.Rows()) {
        grid->Insert(row);
        switch (r.kind) {
        case ZavoTransferFile::RowKind::Meal:
            grid->SetMealName(row, r.mealName);
            break;
        case ZavoTransferFile::RowKind::Heading:
            grid->Items().SetText(row, FoodItemsModel::kNoteCol, r.note);
            break;
        case ZavoTransferFile::RowKind::Food:
            grid->Items().SetText(row, FoodItemsModel::kFoodIdCol, r.foodId);
            grid->Items().SetText(row, FoodItemsModel::kFoodCol, r.foodName);
            grid->Items().SetText(row, FoodItemsModel::kQuantityCol, r.quantity);
            grid->Items().SetText(row, FoodItemsModel::kFreqCol, r.frequency);
            grid->Items().SetText(row, FoodItemsModel::kNoteCol, r.note);
            break;
        }
        ++row;
    }
    // Blank rows to go on with, as a diary's record gets, within the rows a grid can number.
    grid->Items().SetRowCount(std::min(row + DiaryTransferFile::kSpareRows, DiaryTransferFile::kMaxGridRows));
    grid->UpdateTree(1, -1);
    RecalcImported();
    SetDirty(true);
}

// ---- Diary transfer files --------------------------------------------------------------------

void KalorvaneCC1::ImportPLGTransferData(QString& path)
{
    Handle("ImportPLGTransferData", [&] {
        QByteArray bytes;
        QString refusal;
        if (!ReadWholeFile(path, bytes, refusal)) {
            GlobalX::ShowErrorWithDetail(DiaryTransferFile::kCannotImport, QString(),
                                         refusal.isEmpty() ? QStringLiteral("The file could not be read: ") + path
                                                           : refusal);
            return;
        }
        QString text;
        GlobalX::BytesToString(bytes, text);
        const QScopedValueRollback<QString> named(mTransferFileName, QFileInfo(path).fileName());
        ImportPLGVersion1(text);
    });
}

void KalorvaneCC1::ImportPLGVersion1(QString& text)
{
    DiaryTransferFile diary;
    if (!diary.Read(text, GlobalX::GetVersionMajor(), GlobalX::GetVersionRevision())) {
        ShowDiaryError(diary.Detail());
        return;
    }
    const int32_t templateId = FoodRecordTemplateId();
    if (templateId == -1) {
        ShowDiaryError(GlobalX::FormatAt(QStringLiteral("Could not find the document template '@'"), kFoodRecordTemplate));
        return;
    }
    if (!OpenEmptyFoodRecord(templateId))
        return;
    WriteDiaryRows(diary);
    RecalcImported();
    SetDirty(true);
    SetView(1);
}

int32_t KalorvaneCC1::FoodRecordTemplateId()
{
    DocumentDatabaseControl* control = mUi.Doc->Doc() ? mUi.Doc->DB() : nullptr;
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    return db ? db->docid(kFoodRecordTemplate, control->templatesfolderid()) : -1;
}

bool KalorvaneCC1::OpenEmptyFoodRecord(int32_t templateId)
{
    // The window's whole opening, so that its caption, panes and folder are
    // the food record's: the folder of the document shown before is no
    // proposal for a person's record.
    mUi.FolderBox->SetID(-1);
    OpenDocument(templateId, true);
    const bool opened = mUi.Doc->Doc() && mUi.Doc->isnew();
    WER::Assert(opened, QStringLiteral("KVCC938"));
    if (opened)
        mUi.FoodItemsGrid->Items().SetRowCount(1);
    return opened;
}

void KalorvaneCC1::RecalcImported()
{
    bool recalcAll = true;
    Refresh2(QVariant(false), recalcAll);
    mUi.Summaries->Refresh2(true);
}

QString KalorvaneCC1::NamingTransferFile(const QString& message) const
{
    if (mTransferFileName.isEmpty())
        return message;
    // The message routines end the text with its full stop; the name goes before it.
    const bool stop = message.endsWith(QLatin1Char('.'));
    return (stop ? message.chopped(1) : message) + QStringLiteral(" (") + mTransferFileName + QLatin1Char(')') +
           (stop ? QStringLiteral(".") : QString());
}

void KalorvaneCC1::ShowTransferError(const QString& message) { GlobalX::ShowError(NamingTransferFile(message)); }

void KalorvaneCC1::ShowDiaryError(const QString& detail)
{
    GlobalX::ShowErrorWithDetail(DiaryTransferFile::kCannotImport, QString(), NamingTransferFile(detail));
}

void KalorvaneCC1::ImportMealsV1(JSONReader& meals)
{
    DiaryTransferFile diary;
    if (!diary.ReadMeals(meals)) {
        ShowDiaryError(diary.Detail());
        return;
    }
    WriteDiaryRows(diary);
    SetDirty(true);
}

void KalorvaneCC1::WriteDiaryRows(const DiaryTransferFile& diary)
{
    FooditemsArray* grid = mUi.FoodItemsGrid;
    // Every row starts blank: the diary's days and meals replace the
    // template's own headings, and no cell written before stays under a row.
    grid->Items().SetRowCount(1);
    grid->Items().SetRowCount(diary.GridRows());
    Server& server = Server::Instance();
    int32_t row = 1;
    for (const DiaryTransferFile::Row& r : diary.Rows()) {
        switch (r.kind) {
        case DiaryTransferFile::RowKind::Day:
            WER::Assert(row < grid->Items().RowCount(), QStringLiteral("KV772637656"));
            grid->Setdayname(row, r.text);
            break;
        case DiaryTransferFile::RowKind::Meal:
            WER::Assert(row < grid->Items().RowCount(), QStringLiteral("KV772637645"));
            grid->SetMealName(row, r.text);
            break;
        case DiaryTransferFile::RowKind::Food: {
            WER::Assert(row < grid->Items().RowCount(), QStringLiteral("KV7726376232"));
            QString name = r.text;
            // The data source's own name, unless it differs only in letter case.
            if (!r.foodId.isEmpty() && server.FoodExists(r.foodId)) {
                const QString known = server.FoodName(r.dataSourceId, r.productId);
                if (!known.isEmpty() && known.compare(name, Qt::CaseInsensitive) != 0)
                    name = FoodRowText::CellText(known);
            }
            grid->Items().SetText(row, FoodItemsModel::kFoodIdCol, r.foodId);
            grid->Items().SetText(row, FoodItemsModel::kFoodCol, name);
            grid->Items().SetText(row, FoodItemsModel::kQuantityCol, r.quantity);
            grid->Items().SetText(row, FoodItemsModel::kFreqCol, QString());
            grid->Items().SetText(row, FoodItemsModel::kNoteCol, r.note);
            break;
        }
        }
        ++row;
    }
    grid->UpdateTree(1, -1);
}
