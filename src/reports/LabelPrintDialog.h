#pragma once
// The "Print" dialog of a label sheet: the printer and the number of copies
// (1 to 9999), and the printer's own properties, whose Print button closes
// it as OK does. It only collects the choice: the report control reads it
// once the dialog has closed, and does the printing. OK and Cancel hide the dialog, so the caller can still read
// it; closing it by its close box counts as Cancel.

#include <QDialog>

#include <cstdint>
#include <memory>

class CopiesBox;
class QComboBox;
class QLabel;
class QPushButton;
class ReportCanvas;

class LabelPrintDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LabelPrintDialog(QWidget* parent = nullptr);
    ~LabelPrintDialog() override;

    // Selects the entry that equals the name exactly, letter case included;
    // no such entry leaves the selection as it is.
    void SetPrinter(const QString& name);
    // True unless the dialog was closed with OK.
    bool IsCancelled() const { return mIsCancelled; }
    // The copies box's text as a whole number, 1 when it is not a number.
    int32_t NumCopies() const;
    // The printer list; the caller reads the chosen printer as its text.
    QComboBox* PrinterName() const { return mPrinterName; }
    // The file the printer's properties named for the PDF printer; empty
    // until they are confirmed.
    QString PrintFile() const;
    void DisableUI();

    CopiesBox* Copies() const { return mCopies; }
    QPushButton* OKCmd() const { return mOKCmd; }
    QPushButton* CancelCmd() const { return mCancelCmd; }
    QPushButton* PrinterPropertiesCmd() const { return mPrinterPropertiesCmd; }

    void Copies_Change();
    void OKCmd_Click();
    void CancelCmd_Click();
    void PrinterPropertiesCmd_Click();

protected:
    void reject() override;

private:
    void Form_Load();

    bool mIsCancelled = true;
    QLabel* mPrinterCaption;
    QComboBox* mPrinterName;
    QPushButton* mPrinterPropertiesCmd;
    QLabel* mCopiesCaption;
    CopiesBox* mCopies;
    QPushButton* mOKCmd;
    QPushButton* mCancelCmd;
    // Opens the printer's properties; never shown.
    std::unique_ptr<ReportCanvas> mVSPrinter;
};
