#pragma once
// The brand finder ("Find Brand"): the respondent's words go into the filter
// box, the brand list shows the brands whose names hold them, and OK returns
// the chosen brand (or the typed text), Cancel, Esc and the close box a
// cancellation. ShowBrandsDlg opens a fresh one modally for each question
// and keeps the answer; it is the food-items grid's brand finder, installed
// at start-up. FindBrandsDlg is the finder's plainer twin, which names its
// OK button by what it will do.

#include "grid/recall/BrandFinder.h"

#include <QDialog>

class BrandsListBox;
class GridView;
class QLabel;
class QLineEdit;
class QPushButton;

class FindBrandsDlg2 : public QDialog
{
    Q_OBJECT
public:
    explicit FindBrandsDlg2(QWidget* owner = nullptr);
    ~FindBrandsDlg2() override;

    // The name error reports give the window's handlers.
    const QString& Module() const { return mModule; }
    // True unless the window was closed by OK.
    bool IsCancelled() const { return mCancelled; }
    bool IsResponseRequired() const { return mResponseRequired; }
    void SetIsResponseRequired(bool required) { mResponseRequired = required; }
    // The filter in the filter box, the caret at its end; the list follows
    // as if it had been typed.
    void Init(const QString& filter, bool isResponseRequired);
    void DisableUI();
    // The chosen brand; empty when none is chosen.
    QString SelectedBrand() const;
    QString FilterText() const;

    QLabel* Prompt() const { return mPrompt; }
    QLineEdit* Filter() const { return mFilter; }
    BrandsListBox* Brands() const { return mBrands; }
    GridView* WordList() const { return mWordList; }
    QPushButton* OKCmd() const { return mOK; }
    QPushButton* CancelCmd() const { return mCancel; }

protected:
    // The twin's module name, prompt and OK caption.
    FindBrandsDlg2(QWidget* owner, const QString& module, const QString& prompt, const QString& okCaption);
    // After the list's filter has followed a change of the filter box.
    virtual void FilterChanged() {}
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OKCmd_Click();
    void CancelCmd_Click();

    QString mModule;
    QLabel* mPrompt;
    QLineEdit* mFilter;
    BrandsListBox* mBrands;
    GridView* mWordList;
    QPushButton* mOK;
    QPushButton* mCancel;
    bool mCancelled = true;
    bool mResponseRequired = false;
};

class FindBrandsDlg : public FindBrandsDlg2
{
    Q_OBJECT
public:
    explicit FindBrandsDlg(QWidget* owner = nullptr);

    QLabel* CloseHint() const { return mCloseHint; }

protected:
    void FilterChanged() override;

private:
    // "&Don't Know" with nothing typed, "&Close" with a brand chosen, else "&Next".
    void UpdateOKCaption();
    void WordList_Click();

    QLabel* mCloseHint;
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
