#pragma once
// The product-imaging workstation: in imaging mode the program shows this
// one window and nothing else, and closing it ends the program.
//
// Three panes side by side: on the left the find box, the filters, the
// product list and the tools frame; in the middle, under a tab strip, the
// product panel or the food-group panel; on the right the product caption,
// the main photo and the thumbnails. Init opens the project database, settles
// the user's country and rights, starts the session and fills the lists.
// Lengths of the layout are in twips, as the placements are stored.
//
// Unexpected errors of the window's commands, timers and Init are reported
// through the central error handler and the window goes on; the ends of the
// run the rights and the project database call for stay ends.

#include "imaging/ProductListQuery.h"
#include "imaging/UserPermissions.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class GridView;
class MyDatabase;
class MyRecordset;
class ProductListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TextDictionary;

class PhotoFrmV4 : public QWidget {
    Q_OBJECT
public:
    explicit PhotoFrmV4(QWidget* parent = nullptr);
    ~PhotoFrmV4() override;

    // Sets the window up for the country (empty: the user or their rights
    // choose it) and shows it; a quick synchronisation at start-up sets it up
    // without showing it.
    void Init(const QString& country, bool showWindow = true);
    // Synchronises the product photos; quick passes over the ones already
    // synchronised. Not available yet: says so on the console and in the log.
    void SyncImages(bool quick);

    // "Product Imaging (Version <major.minor.revision>) <country>", with
    // " TEST" when the executable's name holds "test" (any case).
    static QString Caption(const QString& country);
    // The text SyncImages gives while synchronisation is not available.
    static const QString kSyncNotAvailable;
    // The product-list reload waits this long after the last filter change.
    static constexpr int kReloadDelayMs = 400;
    // Thumbnails are this wide and high, in twips.
    static constexpr int32_t kThumbSize = 1200;

    // ---- State shared by the workstation's parts ----
    const QString& SessionCountry() const { return m_sessionCountry; }
    int32_t PermissionLevel() const { return m_permissionLevel; }
    int32_t SessionId() const { return m_sessionId; }
    const std::shared_ptr<MyDatabase>& ProjectDb() const { return m_projectDb; }
    int32_t CurrentProductId() const { return m_currentProductId; }
    int32_t CurrentRow() const { return m_currentRow; }
    bool IsLoading() const { return m_isLoading; }
    bool ShowFoodGroupPanel() const { return m_showFoodGroupPanel; }
    int32_t LeftPaneWidth() const { return m_leftPaneWidth; }

    bool IsAdministrator() const;
    bool CanApprove() const;
    bool IsSlowConnection() const;

    // ---- Layout ----
    void ArrangeControls();
    void ArrangeImageArea();
    // Moves the control only when its place or size differs (twips); true when it moved.
    bool MoveIfChanged(QWidget* control, int32_t left, int32_t top, int32_t width, int32_t height);
    // A control's place and size in twips.
    static QRect Twips(const QWidget* control);
    // A length in twips as pixels of the screen.
    static int Pixels(int32_t twips);

    // ---- Commands ----
    void ApproveAndNext();
    void SaveAndNext();
    void SelectProductRow();
    // Writes the shown product when it changed (name, flags, who and when,
    // the session) and shows its row as saved.
    void SaveProduct();
    void MarkProductChanged();
    int32_t GetStoredStatus();
    void SetProductStatus(int32_t status);
    static bool IsCheckedState(int value) { return value == 1; }
    static int CheckStateOf(bool flag) { return flag ? 1 : 2; }

    // ---- Project database ----
    void OpenProjectDatabase();
    void EnsureProjectField(const QString& table, const QString& field, int32_t fieldType);
    void BackupProjectDatabase();

    // ---- Users, permissions, sessions ----
    // True when the run must end.
    bool LoadUserPermissions(const QString& country);
    bool LoadUserPermissionsFromIni();
    void StartUserSession();
    void EndUserSession();
    void ApplyPermissions();

    // ---- Product list ----
    void RequestProductListReload();
    void LoadProductsLBTimer_Timer();
    void LoadProductList();
    void LoadFilteredProducts(const ProductListQuery::Filters& filters);
    void LoadProductsByIdOrGtin(double number);
    void LoadStatusFilter();
    void LoadImageDates();
    int32_t GetRowProductId(int32_t row) const;
    int32_t GetCurrentRow() const;
    void SelectRow(int32_t row);
    int32_t GetRowCount() const;
    void SelectProductRowById(int32_t productId);
    void RefreshProductRow(int32_t row, MyRecordset& record);
    void RefreshCurrentRow();
    void AppendProductRow(const QString& name, int32_t id);
    void SetProductListVisible(bool visible);
    bool IsProductListVisible() const;
    void SetRowProductId(int32_t row, int32_t id);
    void SetRowProductName(int32_t row, const QString& name);
    QString GetRowIdText(int32_t row) const;
    static int32_t FlagColour(int32_t flags);
    static bool FlagHasBit4(int32_t flags);
    // The filters as the controls stand now.
    ProductListQuery::Filters CurrentFilters() const;
    // The statement and values of the last load.
    const ProductListQuery::Statement& LastStatement() const { return m_lastStatement; }

    // ---- Saved queries ----
    void LoadSavedQueries();
    int32_t GetSelectedQueryId() const;
    void RunSavedQuery(int32_t queryId);

    // ---- Food groups ----
    void LoadFoodGroupFilter();
    void LoadFoodGroupTree();
    void ShowSelectedFoodGroupPath();
    void SaveImageFoodGroup(int32_t row);
    void FillDownFoodGroupCodes();
    void CheckLeafFoodGroups();
    void ShowFoodGroupId(int32_t id);
    void ShowFGPanel_Click();
    void ProductsLB_BeforeEdit(int32_t row, int col, bool& cancel);
    void ProductsLB_KeyDownEdit(int key, Qt::KeyboardModifiers modifiers);
    void ProductsLB_AfterEdit(int32_t row);
    // The code of the tree's selected node; "" when none is selected.
    QString SelectedFoodGroupCode() const;

    // ---- Controls, by the names the workstation's parts use ----
    QLineEdit* FindBox() const { return m_findBox; }
    QComboBox* StatusCB() const { return m_statusCB; }
    QComboBox* FoodGroupCB1() const { return m_foodGroupCB1; }
    QComboBox* ShowDevicesDD() const { return m_showDevicesDD; }
    QComboBox* ShowPublishedProductsDD() const { return m_showPublishedProductsDD; }
    QListWidget* QueriesLB() const { return m_queriesLB; }
    ProductListView* ProductsLB() const { return m_productsLB; }
    QTimer* LoadProductsLBTimer() const { return m_loadProductsLBTimer; }
    QListWidget* ImageDates() const { return m_imageDates; }
    QLineEdit* DatePhotosFromBox() const { return m_datePhotosFromBox; }
    QCheckBox* SlowConnectionCB() const { return m_slowConnectionCB; }
    QPushButton* SyncCmd() const { return m_syncCmd; }
    QPushButton* UpdateRefDataCmd() const { return m_updateRefDataCmd; }
    QPushButton* UpdateProductsCmd() const { return m_updateProductsCmd; }
    QPushButton* GenerateIPHoneDatabaseCmd() const { return m_generateIPHoneDatabaseCmd; }
    QPushButton* ExecuteQueryCmd() const { return m_executeQueryCmd; }
    QTabBar* TabStrip() const { return m_tabStrip; }
    QFrame* DataFrame() const { return m_dataFrame; }
    QLineEdit* ProductNameBox() const { return m_productNameBox; }
    QLabel* FoodGroupLbl() const { return m_foodGroupLbl; }
    QPushButton* ShowFGPanel() const { return m_showFGPanel; }
    QPushButton* ApproveCmd() const { return m_approveCmd; }
    QPushButton* ChangeStatusCmd() const { return m_changeStatusCmd; }
    QPushButton* SaveAndNextCmd() const { return m_saveAndNextCmd; }
    QCheckBox* IncompleteCB() const { return m_incompleteCB; }
    QCheckBox* UnusedCB() const { return m_unusedCB; }
    QCheckBox* UnreadableCB() const { return m_unreadableCB; }
    QFrame* FGFrame() const { return m_fgFrame; }
    QLineEdit* FGTB() const { return m_fgTB; }
    QLabel* FGname() const { return m_fgName; }
    QTreeWidget* FoodGroupsTV() const { return m_foodGroupsTV; }
    QLabel* ProductNameCaption() const { return m_productNameCaption; }
    QLabel* NoProductMessage() const { return m_noProductMessage; }
    QLabel* MainImage() const { return m_mainImage; }
    QLabel* ProductImage(int index) const { return m_productImage.at(static_cast<size_t>(index)); }
    QFrame* SepBar() const { return m_sepBar; }
    QMenu* ImagesLBContextMenu() const { return m_imagesLBContextMenu; }
    QAction* FillDownCmd() const { return m_fillDownCmd; }

Q_SIGNALS:
    // The window closed: the program ends.
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLeftPane();
    void BuildProductPanel();
    void BuildFoodGroupPanel();
    void BuildImageArea();
    // Runs an event's work; an unexpected error is reported and the window goes on.
    template <class Body>
    void Guarded(const char* routine, Body&& body);
    void ReportAndGoOn(const char* routine);
    // The food-group rows the lists left out are named in one message after both are filled.
    void NoteLeftOutFoodGroups(const QStringList& leftOut);
    void ShowLeftOutFoodGroups();
    void InitSteps(const QString& country, bool showWindow);
    void LoadSelectedProduct();
    void BindRows(const ProductListQuery::Statement& statement, bool hourglass);
    void ToggleCheckBox(QCheckBox* box);
    // F3, F5, F6, F7 and F8; true when the key was one of them.
    bool Form_KeyDown(int key);

    void FindBox_Change();
    void StatusCB_Click();
    void FoodGroupCB1_Click();
    void ShowPublishedProductsDD_Click();
    void DatePhotosFromBox_Change();
    void SlowConnectionCB_Click();
    void TabStrip_Click();
    void QueriesLB_Click();
    void ImageDates_Click();
    void ProductsLB_RowColChange();
    void ProductsLB_MouseMove(int32_t row);
    void ProductsLB_RightPressed();
    void FGTB_Change();
    void FGTB_KeyDown(QKeyEvent* event);
    void FoodGroupsTV_KeyPress(QKeyEvent* event);
    void FoodGroupsTV_NodeClick(QTreeWidgetItem* node);

    // State.
    QString m_sessionCountry;
    QString m_userName;
    int32_t m_permissionLevel = 0;
    int32_t m_sessionId = 0;
    std::shared_ptr<MyDatabase> m_projectDb;
    int32_t m_currentProductId = -1;
    int32_t m_currentRow = -1;
    bool m_isLoading = false;
    bool m_showFoodGroupPanel = false;
    int32_t m_leftPaneWidth = 0;
    int32_t m_shownPhotoIndex = -1;
    int32_t m_separatorIndex = -1;
    std::unique_ptr<TextDictionary> m_photoIndex;
    bool m_productChanged = false;
    bool m_dateFilterSet = false;
    bool m_suppressCodeBox = false;
    bool m_downKeyEdit = false;
    bool m_initialised = false;
    ProductListQuery::Statement m_lastStatement;
    // The tree's nodes by key ("K" and the code), and in the order they were added.
    QHash<QString, QTreeWidgetItem*> m_nodes;
    std::vector<QTreeWidgetItem*> m_nodeOrder;
    QStringList m_leftOutFoodGroups;

    // Left pane.
    QFrame* m_panel;
    QLineEdit* m_findBox;
    QComboBox* m_statusCB;
    QListWidget* m_statusLB;
    QComboBox* m_foodGroupCB1;
    QListWidget* m_foodGroupsLB;
    QComboBox* m_showDevicesDD;
    QComboBox* m_showPublishedProductsDD;
    QListWidget* m_queriesLB;
    ProductListView* m_productsLB;
    QTimer* m_loadProductsLBTimer;
    QListWidget* m_imageDates;
    QFrame* m_llFrame;
    QLabel* m_datePhotosLabel;
    QLineEdit* m_datePhotosFromBox;
    QCheckBox* m_slowConnectionCB;
    QPushButton* m_syncCmd;
    QPushButton* m_updateRefDataCmd;
    QPushButton* m_updateProductsCmd;
    QPushButton* m_generateIPHoneDatabaseCmd;
    QPushButton* m_executeQueryCmd;
    QPushButton* m_findGS1NamesCmd;
    QMenu* m_imagesLBContextMenu;
    QAction* m_fillDownCmd;
    // Middle pane.
    QTabBar* m_tabStrip;
    QFrame* m_dataFrame;
    QLineEdit* m_gtinBox;
    QLineEdit* m_gs1ProductName;
    QLineEdit* m_productNameBox;
    QLabel* m_foodGroupLbl;
    QPushButton* m_showFGPanel;
    GridView* m_infoGrid;
    QComboBox* m_nipTypeDD;
    QCheckBox* m_notAsConsumedCB;
    GridView* m_nipGrid;
    QPushButton* m_addNutrientCmd;
    QCheckBox* m_moreNutrientsOnNIPCB;
    GridView* m_infoGrid2;
    GridView* m_cbGrid;
    QPushButton* m_flagInappropriateCmd;
    QLineEdit* m_noteBox;
    QFrame* m_statusPane;
    QLabel* m_statusBox;
    QPushButton* m_approveCmd;
    QPushButton* m_changeStatusCmd;
    QPushButton* m_saveAndNextCmd;
    QCheckBox* m_incompleteCB;
    QCheckBox* m_unusedCB;
    QCheckBox* m_unreadableCB;
    QMenu* m_changeStatusMenu;
    QFrame* m_fgFrame;
    QLabel* m_fNameLbl;
    QLineEdit* m_fgTB;
    QLabel* m_fgName;
    QTreeWidget* m_foodGroupsTV;
    QLabel* m_noProductMessage;
    // Right pane.
    QLabel* m_productNameCaption;
    QLabel* m_mainImage;
    QPushButton* m_rotateLeftCmd;
    QPushButton* m_rotateRightCmd;
    std::vector<QLabel*> m_productImage;
    QFrame* m_sepBar;
    QTimer* m_loadImageTimer;
};
