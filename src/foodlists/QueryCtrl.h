#pragma once
// The query pane of the main window: the user searches foods by name across
// the open database and the chosen data sources, compares the foods found
// by one nutrient, and reads the full analysis of the food under the cursor.
//
// Three panes side by side, split by two bars the user drags:
//   left    what a search covers (the data-source selection), shown only in
//           the main product;
//   middle  the name box, the nutrient button over the list's value columns
//           and the food list in its value-column layout;
//   right   the name of the food under the cursor and its analysis.
// The side panes' widths live only in the settings (section "Query",
// "LeftPaneWidth" and "RightPaneWidth", twips, 3000 when missing or not a
// number, 0 when negative): every layout reads them, only the bars write them.
//
// The query nutrient lives in the food list alone; the button names it and
// its menu, "Other Nutrient..." and a nutrient row chosen in the analysis
// change it. It is not stored: a new pane starts "By Weight".
//
// Definitions by topic: QueryCtrl.cpp (controls, settings, Init, layout),
// QueryCtrlQueries.cpp (the name box, the nutrient button and its menu, the
// chosen food and the analysis).

#include "platform/UserControl.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

class DBCC;
class DBClass;
class DataSourceSelection;
class FoodList2;
class GoalsSource;
class HResizer;
class KvTitle;
class QAction;
class QMenu;
class QPushButton;
class ReferenceValuesSource;
class Summaries2;
class TextBox2;

class QueryCtrl : public UserControl
{
    Q_OBJECT
public:
    // The module name of the pane's error reports.
    static const QString kModule;
    // The section of the pane's own settings.
    static const QString kSection;
    static const QString kLeftPaneWidthKey;
    static const QString kRightPaneWidthKey;
    // A side pane's width while none is stored, in twips; the left one's is
    // wider where its check box needs it.
    static constexpr int32_t kDefaultPaneWidth = 3000;
    int32_t LeftPaneDefaultWidth() const;

    // Makes the controls and reads the start-up settings.
    explicit QueryCtrl(QWidget* parent = nullptr);
    ~QueryCtrl() override;

    // ---- Layout, settings and lifecycle (QueryCtrl.cpp) ----
    // Binds the pane to the open database and restores what a search covers:
    // db goes to the food list, rdis and goals to the analysis pane, whose
    // source of values is the food list. Runs each time the pane is turned on.
    void Init(DBCC* db, ReferenceValuesSource* rdis, GoalsSource* goals);
    std::shared_ptr<DBClass> DB() const { return mDB; }
    // Makes db the pane's database and binds the analysis pane to it and the
    // food list, without reference values or goals.
    void SetDB(std::shared_ptr<DBClass> db);
    // The window that holds the pane.
    QWidget* ParentForm() const { return window(); }
    // Whether the left pane is shown: fixed at start, the main product only.
    bool ShowsLeftPane() const { return mShowLeftPane; }
    // The width, in the pane's font, of the nutrient button's caption
    // followed by "aaaa", in twips: the button's least width.
    int32_t CaptionWidth() const;

    // The controls, for tests and for the main window.
    TextBox2* NameBox() const { return mNameBox; }
    QPushButton* NutrientBtn() const { return mNutrientBtn; }
    FoodList2* FoodsLB() const { return mFoodsLB; }
    QWidget* MiddleFrame() const { return mRect; }
    QWidget* LeftFrame() const { return mRectL; }
    KvTitle* TLFrame() const { return mTLFrame; }
    QWidget* BLFrame() const { return mBLFrame; }
    KvTitle* AnalysisLabel() const { return mAnalysisLabel; }
    Summaries2* Analysis() const { return mAnalysis; }
    HResizer* LeftBar() const { return mHResizerL; }
    HResizer* RightBar() const { return mHResizer; }
    DataSourceSelection* Selection() const { return mSelection; }

    // ---- Name and nutrient query (QueryCtrlQueries.cpp) ----
    // The nutrient of the list's value columns. Writing it leaves the
    // button's caption as it is.
    int32_t nutrient() const;
    void Setnutrient(int32_t id);
    QMenu* NutrientsMenu() const { return mNutrientsMenu; }
    QAction* OtherNutrientCmd() const { return mOtherNutrientCmd; }

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    // ---- Layout, settings and lifecycle: private ----
    void BuildControls();
    void UserControl_ReadProperties();
    void ArrangePanes();
    void PlaceNutrientButton();
    // A stored side pane's width, never negative; unstored while none is.
    static int32_t StoredPaneWidth(const QString& key, int32_t unstored);
    void HResizerL_Moved();
    void HResizer_Moved();
    void FoodsLB_ColResize();

    // ---- Name and nutrient query: private ----
    void ConnectQueries();
    void NameBox_Change();
    void ShowChosenFood();
    void NutrientBtn_Click();
    // Builds the menu's items from the catalogue; false (after telling the
    // user) when the database has none.
    bool BuildNutrientsMenu();
    // The item at index, made when the menu does not reach it yet.
    QAction* NutrientProfile(int32_t index);
    void NutrientProfile_Click(QAction* item);
    void OtherNutrientCmd_Click();
    void Analysis_Change();
    void SetQueryNutrient(int32_t id);
    void ShowQueryNutrient(int32_t id);

    TextBox2* mNameBox;
    QPushButton* mNutrientBtn;
    FoodList2* mFoodsLB;
    QWidget* mRect;
    QWidget* mRectL;
    KvTitle* mTLFrame;
    QWidget* mBLFrame;
    KvTitle* mAnalysisLabel;
    Summaries2* mAnalysis;
    HResizer* mHResizerL;
    HResizer* mHResizer;
    DataSourceSelection* mSelection;
    QMenu* mNutrientsMenu;
    // Items of the nutrient menu, made as needed and kept for the pane's life.
    QVector<QAction*> mNutrientProfile;
    QAction* mSep100;
    QAction* mOtherNutrientCmd;

    std::shared_ptr<DBClass> mDB;
    bool mShowLeftPane = true;
};
