#pragma once
// The brand finder ("Find Brand"): the respondent's words go into the filter
// box, the list shows the brand names of the brand-names source that hold
// them, and OK returns the chosen brand (or the typed text), Cancel and Esc
// a cancellation. ShowBrandsDlg opens a fresh one modally for each question
// and keeps the answer; it is the food-items grid's brand finder, installed
// at start-up.

#include "documents/BrandFinder.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class FindBrandsDlg2 : public QDialog
{
    Q_OBJECT
public:
    static const QString kModule;
    explicit FindBrandsDlg2(QWidget* owner = nullptr);
    ~FindBrandsDlg2() override;

    // True unless the window was closed by OK.
    bool IsCancelled() const { return mCancelled; }
    bool IsResponseRequired() const { return mResponseRequired; }
    void SetIsResponseRequired(bool required) { mResponseRequired = required; }
    // The filter in the filter box, the caret at its end, the list filtered by it.
    void Init(const QString& filter, bool isResponseRequired);
    void DisableUI();
    // The selected brand; empty when none is selected.
    QString SelectedBrand() const;
    QString FilterText() const;

    QLabel* Prompt() const { return mPrompt; }
    QLineEdit* Filter() const { return mFilter; }
    QListWidget* BrandsListBox() const { return mBrands; }
    QPushButton* OKCmd() const { return mOK; }
    QPushButton* CancelCmd() const { return mCancel; }

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillBrands();
    void OKCmd_Click();
    void CancelCmd_Click();

    QLabel* mPrompt;
    QLineEdit* mFilter;
    QListWidget* mBrands;
    QPushButton* mOK;
    QPushButton* mCancel;
    bool mCancelled = true;
    bool mResponseRequired = false;
};

class ShowBrandsDlg : public BrandFinder
{
public:
    // Makes the food-items grid's brand finders of this kind.
    static void Register();

    void ShowFindDlg(QWidget* owner, const QString& filter) override;
    bool IsCancelled() const override { return mIsCancelled; }
    QString BrandName() const override { return mBrandName; }

private:
    QString mBrandName;
    bool mIsCancelled = false;
};
