#pragma once
// The term search test window: a developer's way to try term searches on
// real data. Its Init builds the missing term tables of the open food
// database; half a second after the typed words last changed it lists the
// index terms, term pairs and product names they select, and how many.
// The main window opens it only in runs started with "-ide".

#include <QWidget>

#include <memory>

class DBCC;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTimer;
class SearchTermTables;

class TestSearchForm : public QWidget
{
    Q_OBJECT
public:
    explicit TestSearchForm(QWidget* parent = nullptr);
    ~TestSearchForm() override;

    // The database control whose open database the window indexes and searches.
    void SetDatabaseControl(DBCC* dbcc);
    // Builds each term table that is missing; an existing one is left alone.
    void Init();
    void UpateDocumentSearchTerms();
    void UpateProductSearchTerms();

    // Analysis routines no control of the window offers. The document-only
    // search reads the search box (the text given is not used); the loaded
    // rows' search lists the display texts of the names the words match.
    // Both fill the result list and show how many lines it holds.
    void SearchDocumentTermsOnly(const QString& text);
    void SearchLoadedRows(const QString& text);

    QLineEdit* FindBox() const { return mFindBox; }
    QLabel* Info() const { return mInfo; }
    QListWidget* FoodList() const { return mFoodList; }
    QListWidget* testtermslist() const { return mTestTermsList; }
    QTimer* Timer() const { return mTimer; }
    // The tables of the bound database; null without one.
    SearchTermTables* Tables();

private:
    void FindBox_Change();
    void Timer_Timer();
    void testtermslist_Click(QListWidgetItem* item);
    // Fills the result list for the text and shows how many lines it holds.
    void SearchTerms(const QString& text);
    void ShowLines(const QStringList& lines);

    QLineEdit* mFindBox;
    QLabel* mInfo;
    QListWidget* mFoodList;
    QListWidget* mTestTermsList;
    QTimer* mTimer;
    DBCC* mDBCC = nullptr;
    std::unique_ptr<SearchTermTables> mTables;
};
