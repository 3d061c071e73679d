#pragma once
// The Compare Documents window (View > "Compare Documents..."): the open
// database's documents in a list to tick, with a box that narrows it by
// name, and beside it the ticked documents' analyses side by side per 100 g
// and per serve, in the order they were ticked, with each document's weight
// and serve above the table. Print... prints the comparison, Save as PDF...
// writes it to a file. The document open in the main window is ticked when
// the window opens.

#include "reports/CompareDocuments.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

class DBClass;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableWidget;

class CompareDocumentsFrm : public QDialog
{
    Q_OBJECT
public:
    static const QString kNotEnough;

    // db is the open database; openDocument the document the main window
    // shows (0 for none), ticked at the start.
    CompareDocumentsFrm(std::shared_ptr<DBClass> db, int32_t openDocument, QWidget* owner);
    ~CompareDocumentsFrm() override;

    // Ticks (or clears) the document of that id in the list.
    void SetTicked(int32_t id, bool ticked);
    const std::vector<int32_t>& Ticked() const { return mTicked; }
    const CompareDocuments& Comparison() const { return mComparison; }

    // Writes the comparison to a PDF file; false with the reason told.
    bool SavePdf(const QString& path);

private:
    void FillList();
    void Filter(const QString& text);
    void ItemChanged(QListWidgetItem* item);
    void Recalculate();
    void ShowTable();
    void PrintClicked();
    void SavePdfClicked();
    QString DatabaseTitle() const;

    std::shared_ptr<DBClass> mDB;
    CompareDocuments mComparison;
    std::vector<int32_t> mTicked;
    QLineEdit* mFind;
    QListWidget* mList;
    QLabel* mServes;
    QTableWidget* mTable;
    QPushButton* mPrint;
    QPushButton* mSavePdf;
    bool mFilling = false;
};
