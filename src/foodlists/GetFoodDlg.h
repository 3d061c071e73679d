#pragma once
// The food picker: a modal window in which the user finds one food by typing
// words and picks it from a food list. The panes of a document that base
// something on another food (the measures editor, the recipe calculation
// settings and their base-on rows) reach it through FoodPicker, which
// Register installs at start-up.
//
// Each call starts from a freshly made window: GetFoodID sets every field it
// reads, so only the stored settings carry over: the window's position
// (section "GetFood"), the list's options ("GetFoodDlgFoodList") and, per
// database and per caller key, the data sources a search covers and whether
// it covers the database's own documents.
//
// The layout is fixed, in twips, at its design size; the window never resizes.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class DBCC;
class DataSourceSelection;
class FoodList2;
class QLabel;
class QLineEdit;
class QPushButton;

class GetFoodDlg : public QDialog
{
    Q_OBJECT
public:
    // The module name of the dialog's error reports.
    static const QString kModule;
    // The section of the window's placement.
    static const QString kPlacementSection;
    // The settings section of the list's options.
    static const QString kListRegKey;
    // The client area, in twips.
    static constexpr int32_t kDesignWidth = 9795;
    static constexpr int32_t kDesignHeight = 7080;
    // Rows that Page Down and Page Up move the list's cursor by.
    static constexpr int32_t kPageRows = 10;

    // Makes the window as designed and restores its position.
    explicit GetFoodDlg(QWidget* parent = nullptr);
    ~GetFoodDlg() override;

    // Installs the dialog as the food picker of the document panes: each pick
    // shows a new dialog over the active window.
    static void Register();

    // Shows the dialog modally over the database of db and returns the food
    // key of the row chosen ("" when the user cancels or closes it). key names
    // the caller's stored choice of data sources and must not be empty;
    // filterText starts the search; excludeDocID is a document the list
    // leaves out (-1: none). The window's position is saved on the way out.
    QString GetFoodID(DBCC* db, const QString& caption, const QString& key, const QString& filterText,
                      int32_t excludeDocID);

    // True from the start of GetFoodID until the user confirms.
    bool Cancelled() const { return mCancelled; }
    // "GetFood\<caller key>": where the caller's choice is kept.
    QString SettingsKey() const;
    // Disables the window and every control in it.
    void DisableUI();

    // The controls, for tests.
    QLineEdit* FilterBox() const { return mFilter; }
    FoodList2* FoodList() const { return mFoodList; }
    QPushButton* OKButton() const { return mOKButton; }
    QPushButton* CancelButton() const { return mCancelButton; }
    // The caller's choice of data sources and its controls: made by
    // GetFoodID, which knows the caller's key; null before.
    DataSourceSelection* Selection() const { return mSelection; }

protected:
    // Escape and the close box end the display as Cancel does.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void PlaceControls();
    // Makes the caller's data-source controls and lays them out.
    void BuildSelection();
    void Form_Load();
    void Form_Unload();
    void Filter_Change();
    // The moves of the list's cursor; false for any other key.
    bool Filter_KeyDown(int key);
    void OKButton_Click();
    void CancelButton_Click();
    void FoodList_DblClick();
    void Handle(const char* routine, const std::function<void()>& body);

    QLabel* mLabel1;
    QLineEdit* mFilter;
    FoodList2* mFoodList;
    QPushButton* mOKButton;
    QPushButton* mCancelButton;
    DataSourceSelection* mSelection = nullptr;

    bool mCancelled = true;
    DBCC* mDBCC = nullptr;
    QString mCallerKey;
};
