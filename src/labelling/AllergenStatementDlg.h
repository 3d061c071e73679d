#pragma once
// "Allergen Bolding": the user ticks, in the list of the words of an
// ingredient's declaration name and statements, the words the label is to
// print in bold as allergens, and sees the declaration with those words in
// bold beside the list. The words and the marked texts are the model's
// (AllergenStatementDlgModel); the dialog shows them.
//
// IsCancelled is True from the moment the dialog is made until OK: OK and
// Cancel (or Esc) only hide it, so its caller reads the texts back and then
// lets it go; the close box reads as Cancel.

#include "labelling/AllergenStatementDlgModel.h"

#include <QDialog>

class KVPrinter;
class QLabel;
class QListWidget;
class QPushButton;

class AllergenStatementDlg : public QDialog
{
    Q_OBJECT
public:
    static const QString kModule;

    explicit AllergenStatementDlg(QWidget* parent = nullptr);

    // Set: stores the text, lists the words of all three texts afresh and
    // shows the preview. Get: the stored text with the ticked words marked.
    QString DeclarationName() const { return mModel.DeclarationName(); }
    void SetDeclarationName(const QString& text);
    QString AllergenStatementGE5() const { return mModel.StatementGE5(); }
    void SetAllergenStatementGE5(const QString& text);
    QString AllergenStatementLT5() const { return mModel.StatementLT5(); }
    void SetAllergenStatementLT5(const QString& text);

    bool IsCancelled() const { return mCancelled; }
    void DisableUI();

    const AllergenStatementDlgModel& Model() const { return mModel; }
    QListWidget* List() const { return mList; }
    QLabel* Heading() const { return mHeading; }
    KVPrinter* Preview() const { return mPreview; }
    QPushButton* OKCmd() const { return mOKCmd; }
    QPushButton* CancelCmd() const { return mCancelCmd; }

protected:
    void reject() override;

private:
    void Form_Load();
    void OKCmd_Click();
    void List_Click();
    // The word list from the model, and the preview drawn again.
    void FillList();
    void FitHeading();
    void DrawPreview();

    AllergenStatementDlgModel mModel;
    QLabel* mHeading;
    QListWidget* mList;
    QLabel* mPreviewCaption;
    KVPrinter* mPreview;
    QPushButton* mOKCmd;
    QPushButton* mCancelCmd;
    bool mCancelled = true;
    // Set while the list is filled: its item changes are no clicks.
    bool mFilling = false;
};
