#pragma once
// Which data sources a food search covers, as the food picker and the query
// pane let the user choose them: a checked list of the installed data
// sources, a check box that adds the open database's own documents, and a
// button whose menu checks the database's default sources, all or none.
// Every change is stored at once and handed to the host's food list (its
// data-source ids, and the exclusion bits 128, the database's documents
// left out, and 256, every data-source food left out), which searches again.
//
// The two hosts differ only in what Options holds: where the choice is
// stored (per caller key for the picker, one set for the query pane), the
// captions and where the menu pops up. The controls are children of the
// host, which lays them out.

#include <QObject>
#include <QPoint>
#include <QString>

#include <cstdint>

class DBCC;
class DatasourceSelListBox2;
class FoodList2;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

class DataSourceSelection : public QObject
{
    Q_OBJECT
public:
    // Exclusion bits of the food list.
    static constexpr int32_t kExcludeDatabaseDocuments = 128;
    static constexpr int32_t kExcludeDataSourceFoods = 256;

    struct Options {
        // The module name of the error reports of the handlers.
        QString module;
        // The check marks (one Boolean per data-source id) and "FirstUse".
        QString listSection;
        // "FLSearchExclLocal".
        QString localSection;
        // The list section is a setting of the open database read through
        // the database control (nothing while it holds none), else through
        // the control's database itself.
        bool listThroughControl = true;
        // "FLSearchExclLocal" is one of the user's program settings, else a
        // per-database setting read through the database control.
        bool localPerUser = false;
        QString checkCaption;
        QString buttonCaption;
        QString labelCaption;
        QString defaultCaption;
        QString allCaption;
        QString noneCaption;
        // The menu's corner is the button's right edge and top in the host,
        // moved by the frame that holds the button when set.
        bool popupOffsetByFrame = false;
    };
    // The picker's choice for one caller: "GetFood\<key>\DSList" and
    // "GetFood\<key>", both per database.
    static Options ForFoodPicker(const QString& callerKey);
    // The query pane's: "Query\DSList" per database, "Query" per user.
    static Options ForQueryPane();

    // Creates the controls as children of host (the button may be moved
    // into a frame of the host's afterwards).
    DataSourceSelection(const Options& options, QWidget* host);
    ~DataSourceSelection() override;

    const Options& Settings() const { return mOptions; }
    DatasourceSelListBox2* DataSources() const { return mDataSources; }
    QCheckBox* CheckLocalData() const { return mCheckLocalData; }
    QPushButton* SelectCmd() const { return mSelectCmd; }
    QLabel* ListLabel() const { return mListLabel; }
    QMenu* SelectMenu() const { return mSelectMenu; }
    QAction* SelectDefault() const { return mSelectDefault; }
    QAction* SelectAll() const { return mSelectAll; }
    QAction* SelectNone() const { return mSelectNone; }

    // Binds the database control and the food list, fills the list with the
    // installed data sources and restores the stored choice; the food
    // list's include and exclude masks start from 0.
    void Open(DBCC* dbcc, FoodList2* foodList);
    // Restores the stored choice into the filled list and applies it.
    void Restore();
    // Stores the check marks and hands them to the food list; nothing while
    // the host changes several marks itself.
    void ApplyDataSourceSelection();
    void SetExcludeStatusBit(int32_t bit, bool on);
    void SelectAllDataSources();
    void SelectNoDataSources();
    // Checks the data sources the database's properties choose for food
    // selection and no other.
    void SelectDefaultDataSources();
    bool IsLoading() const { return mLoading; }
    // Where SelectCmd pops up its menu, in the host's coordinates.
    QPoint PopupPosition() const;

    // Handlers of the controls' events.
    void DataSources_Click();
    void DataSources_ItemCheck();
    void CheckLocalData_Click();
    void SelectCmd_Click();
    void SelectDefault_Click();
    void SelectAll_Click();
    void SelectNone_Click();

private:
    bool GetListSetting(const QString& key, bool defaultValue) const;
    void SaveListSetting(const QString& key, bool value);
    bool GetExcludeLocal() const;
    void SaveExcludeLocal(bool value);
    void SetAllChecks(bool checked);
    void Handle(const char* routine, void (DataSourceSelection::*body)());

    Options mOptions;
    QWidget* mHost;
    DatasourceSelListBox2* mDataSources;
    QCheckBox* mCheckLocalData;
    QPushButton* mSelectCmd;
    QLabel* mListLabel;
    QMenu* mSelectMenu;
    QAction* mSelectDefault;
    QAction* mSelectAll;
    QAction* mSelectNone;
    DBCC* mDBCC = nullptr;
    FoodList2* mFoodList = nullptr;
    // Set while the host changes several check marks in a row.
    bool mLoading = false;
};
