// The document window's imports of diet records taken elsewhere: ZAVO
// transfer files into the open document and diary transfer files into a new
// food record. The reader classes check a whole file first; the window only
// writes what they accepted, so a refused file leaves the document, the
// grid and the modified mark as they were.

#include "documents/KalorvaneCC1.h"

#include "controls/DocumentControl.h"
#include "controls/KvTextBox.h"
#include "core/GlobalX.h"
#include "core/JSONReader.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "docmodel/FoodRowText.h"
#include "documents/DiaryTransferFile.h"
#include "documents/ZavoTransferFile.h"
#include "grid/FooditemsArray.h"
#include "panes/PersonInfo.h"

#include <QFile>
#include <QLineEdit>

namespace {

const QString kFoodRecordTemplate = QStringLiteral("Food Record");

// The whole file, or false when it cannot be read.
bool ReadWholeFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

}  // namespace

// ---- ZAVO transfer files ---------------------------------------------------------------------

void KalorvaneCC1::ImportZAVOTransferData(QString& path)
{
    Handle("ImportZAVOTransferData", [&] {
        QByteArray bytes;
        if (!ReadWholeFile(path, bytes)) {
            GlobalX::ShowError(QStringLiteral("Error: Invalid ZAVO file: cannot read ") + path);
            return;
        }
        QString text;
        GlobalX::BytesToString(bytes, text);
        ZavoTransferFile reader;
        QStringList lines;
        if (!reader.SplitLines(text, lines)) {
            GlobalX::ShowError(reader.Error());
            return;
        }
        const QString version = lines.value(1);
        if (version == QStringLiteral("1.0"))
            ImportZAVOVersion10(lines);
        else if (version == QStringLiteral("1.1"))
            ImportZAVOVersion11(lines);
        else
            GlobalX::ShowError(QStringLiteral("Error: Invalid Version: ") + version);
    });
}

void KalorvaneCC1::ImportZAVOVersion10(QStringList& lines)
{
    ZavoTransferFile reader;
    if (reader.ReadVersion10(lines))
        WriteZavoTransfer(reader);
    else
        GlobalX::ShowError(reader.Error());
}

void KalorvaneCC1::ImportZAVOVersion11(QStringList& lines)
{
    ZavoTransferFile reader;
    if (reader.ReadVersion11(lines))
        WriteZavoTransfer(reader);
    else
        GlobalX::ShowError(reader.Error());
}

void KalorvaneCC1::WriteZavoTransfer(const ZavoTransferFile& file)
{
    FooditemsArray* grid = mUi.FoodItemsGrid;
    const int32_t rows = static_cast<int32_t>(file.Rows().size());
    if (grid->RowCount() + rows > ZavoTransferFile::kMaxRows + 1) {
        GlobalX::ShowError(GlobalX::FormatAt(
            QStringLiteral("Error: Invalid ZAVO file: its @ rows do not fit beside the document's @"), rows,
            grid->RowCount() - 1));
        return;
    }
    for (const QString& warning : file.Warnings())
        GlobalX::ShowWarning(warning);

    mUi.NameBox->setText(file.Name());
    mUi.UserIDBox[0]->setText(file.Name());
    SetDirty(true);
    if (const auto& person = file.PersonDetails())
        mUi.Person->SetAgeWeightSex(person->age, person->weight, person->height, person->gender);
    if (const auto& description = file.Description())
        mUi.DescriptionBox->SetText(*description);

    // From row 1 on in file order, so the rows the document had follow.
    int32_t row = 1;
    for (const ZavoTransferFile::Row& r : file.Rows()) {
        grid->Insert(row);
        switch (r.kind) {
        case ZavoTransferFile::RowKind::Meal:
            grid->SetMealName(row, r.mealName);
            break;
        case ZavoTransferFile::RowKind::Heading:
            grid->SetFoodNote(row, r.note);
            break;
        case ZavoTransferFile::RowKind::Food:
            grid->Setfoodid(row, r.foodId);
            grid->SetFoodName(row, r.foodName);
            grid->SetFoodQty(row, r.quantity);
            grid->SetFoodFreq(row, r.frequency);
            grid->SetFoodNote(row, r.note);
            break;
        }
        ++row;
    }
    grid->UpdateTree(1, -1);
}

// ---- Diary transfer files --------------------------------------------------------------------

void KalorvaneCC1::ImportPLGTransferData(QString& path)
{
    Handle("ImportPLGTransferData", [&] {
        QByteArray bytes;
        if (!ReadWholeFile(path, bytes)) {
            GlobalX::ShowErrorWithDetail(DiaryTransferFile::kCannotImport, QString(),
                                         QStringLiteral("The file could not be read: ") + path);
            return;
        }
        QString text;
        GlobalX::BytesToString(bytes, text);
        ImportPLGVersion1(text);
    });
}

void KalorvaneCC1::ImportPLGVersion1(QString& text)
{
    DiaryTransferFile diary;
    if (!diary.Read(text, GlobalX::GetVersionMajor(), GlobalX::GetVersionRevision())) {
        GlobalX::ShowErrorWithDetail(DiaryTransferFile::kCannotImport, QString(), diary.Detail());
        return;
    }
    DocumentDatabaseControl* control = mUi.Doc->Doc() ? mUi.Doc->DB() : nullptr;
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    const int32_t templateId = db ? db->docid(kFoodRecordTemplate, control->templatesfolderid()) : -1;
    if (templateId == -1) {
        GlobalX::ShowErrorWithDetail(
            DiaryTransferFile::kCannotImport, QString(),
            GlobalX::FormatAt(QStringLiteral("Could not find the document template '@'"), kFoodRecordTemplate));
        return;
    }
    bool success = false;
    mUi.Doc->OpenDoc(templateId, true, success);
    WER::Assert(success, QStringLiteral("KVCC938"));
    if (!success)
        return;
    WriteDiaryRows(diary);
    SetDirty(true);
    SetView(1);
}

void KalorvaneCC1::ImportMealsV1(JSONReader& meals)
{
    DiaryTransferFile diary;
    if (!diary.ReadMeals(meals)) {
        GlobalX::ShowErrorWithDetail(DiaryTransferFile::kCannotImport, QString(), diary.Detail());
        return;
    }
    WriteDiaryRows(diary);
    SetDirty(true);
}

void KalorvaneCC1::WriteDiaryRows(const DiaryTransferFile& diary)
{
    FooditemsArray* grid = mUi.FoodItemsGrid;
    // The diary's days and meals replace the template's own headings.
    grid->SetRows(1);
    grid->SetRows(diary.GridRows());
    Server& server = Server::Instance();
    int32_t row = 1;
    for (const DiaryTransferFile::Row& r : diary.Rows()) {
        switch (r.kind) {
        case DiaryTransferFile::RowKind::Day:
            WER::Assert(row < grid->RowCount(), QStringLiteral("KV772637656"));
            grid->Setdayname(row, r.text);
            break;
        case DiaryTransferFile::RowKind::Meal:
            WER::Assert(row < grid->RowCount(), QStringLiteral("KV772637645"));
            grid->SetMealName(row, r.text);
            break;
        case DiaryTransferFile::RowKind::Food: {
            WER::Assert(row < grid->RowCount(), QStringLiteral("KV7726376232"));
            QString name = r.text;
            // The data source's own name, unless it differs only in letter case.
            if (!r.foodId.isEmpty() && server.FoodExists(r.foodId)) {
                const QString known = server.FoodName(r.dataSourceId, r.productId);
                if (!known.isEmpty() && known.compare(name, Qt::CaseInsensitive) != 0)
                    name = FoodRowText::CellText(known);
            }
            grid->Setfoodid(row, r.foodId);
            grid->SetFoodName(row, name);
            grid->SetFoodQty(row, r.quantity);
            grid->SetFoodFreq(row, QString());
            grid->SetFoodNote(row, r.note);
            break;
        }
        }
        ++row;
    }
    grid->UpdateTree(1, -1);
}
