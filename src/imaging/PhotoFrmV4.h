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

#include "core/WER.h"
#include "imaging/PanelGrid.h"
#include "imaging/ProductListQuery.h"
#include "imaging/UserPermissions.h"
#include "publishing/SQLiteDatabaseGenerator.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ClockTimer;
class GridView;
class MyDatabase;
class MyRecordset;
class ProductListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QGraphicsPixmapItem;
class QGraphicsView;
class QImage;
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

class PhotoFrmV4 : public QWidget, public GeneratorHost {
    Q_OBJECT
public:
    explicit PhotoFrmV4(QWidget* parent = nullptr);
    ~PhotoFrmV4() override;

    // Sets the window up for the country (empty: the user or their rights
    // choose it) and shows it; a quick synchronisation at start-up sets it up
    // without showing it.
    void Init(const QString& country, bool showWindow = true);
    // Sets the window up, unseen, for the start-up synchronisation: the
    // country comes from the user's own permissions and nobody is asked.
    // False when the run cannot go on; why then says what permission the
    // user lacks (other failures have shown their own message).
    bool InitUnattended(QString& why);
    // Takes in the photos the apps delivered into the swap folder; quick
    // passes over the delivery folders that hold a photo recorded more than
    // five days ago. The products are named and counted afterwards. The
    // number of photos taken in.
    int32_t SyncImages(bool quick);
    // The photos' texts joined with the separator, empty ones left out (to
    // lastIndex for str_joinparts).
    static QString str_join(const QStringList& parts, const QString& separator);
    static QString str_joinparts(const QStringList& parts, const QString& separator, int32_t lastIndex);

    // "Product Imaging (Version <major.minor.revision>) <country>", with
    // " TEST" when the executable's name holds "test" (any case).
    static QString Caption(const QString& country);
    // What the caption adds while the project may not be written: its file
    // allows no changes, or another program holds it.
    inline static const QString kReadOnlyMark = QStringLiteral(" (Read-Only)");
    inline static const QString kInUseMark = QStringLiteral(" (In Use by Another Program)");
    // The product-list reload waits this long after the last filter change.
    static constexpr int kReloadDelayMs = 400;
    // The photos show this long after a product was shown, or the slow-connection delay.
    static constexpr int kPhotoDelayMs = 300;
    static constexpr int kSlowPhotoDelayMs = 750;
    // The shown product's row, its id bound.
    inline static const QString kProductByIdSql = QStringLiteral("SELECT * FROM Products WHERE Id=?");
    // The product panel's width, in twips.
    static constexpr int32_t kProductPanelWidth = 6000;
    // Thumbnails are this wide and high, in twips.
    static constexpr int32_t kThumbSize = 1200;
    // The most thumbnails a product shows.
    static constexpr int32_t kMostThumbnails = 20;
    // The NIP grid is set up with this many rows and keeps their height.
    static constexpr int32_t kNIPGridRows = 40;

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
    static bool IsCheckedState(int value) { return value == 1; }
    static int CheckStateOf(bool flag) { return flag ? 1 : 2; }

    // ---- Product panel ----
    // The value rows of the information grids.
    enum class InfoRow { ProductName, BrandName, ServesPerPack, ServeSize, Ingredients, Contains, MayContain, Price, Notes };
    // The claims of the claims grid, by row.
    enum class Claim { Vegetarian, GlutenFree, TFL, GDA, NHFTick };
    void LoadProduct(int32_t row);
    void LoadSelectedProduct();
    // Writes the shown product's edits (product row and NIP rows in one
    // transaction, committed only when every step worked, rolled back and
    // told otherwise); nothing when nothing changed.
    void SaveProduct();
    bool IsProductDirty() const;
    // An edit: the product is changed and its status moves at once.
    void MarkProductChanged();
    bool IsChanged() const { return m_isChanged; }
    bool IsNIPChanged() const { return m_isNIPChanged; }
    void StampProductModified(int32_t id, const QDateTime& when);
    std::shared_ptr<MyRecordset> OpenProductRecord(int32_t id);
    // The score line from the product's stored score and lights.
    void ShowStoredScore(MyRecordset& product);
    // Reads the shown product's score again after a run that rescored it;
    // only the score line changes, so the panel's unsaved edits stay.
    void RefreshShownScore();
    int32_t GetCurrentProductId() const;
    QString GetProductName(int32_t id);
    void RestartImageTimer();
    void StopImageTimer();
    QString InfoText(InfoRow row) const;
    void SetInfoText(InfoRow row, const QString& text);
    bool IsClaimTicked(Claim claim) const;

    // ---- Status workflow ----
    void ShowStatus(int32_t code);
    // The code the status box shows; -1 before the first.
    int32_t GetShownStatus() const;
    // Writes the status, when and by whom at once, outside any save.
    void SetProductStatus(int32_t status);
    // The shown product's stored status; 0 for Null.
    int32_t GetStoredStatus();
    void ApproveCmd_Click();
    void ChangeStatusCmd_Click();
    void ChangeStatus_Click(int32_t status);

    // ---- NIP grid ----
    void SetUpNIPGrid();
    void SizeNIPColumns();
    void LoadNIP(int32_t productId);
    // Deletes the product's NIP rows and writes the grid's again.
    void SaveNIP(int32_t productId, const QDateTime& when);
    bool IsPer100g() const;
    void SetPer100Basis(bool per100g);
    void SetNIPType(int32_t code);
    // The NIP type list's chosen code; -1 when none is chosen.
    int32_t NIPTypeCode() const;
    void MarkNIPChanged();
    QString GetNIPName(int32_t row) const;
    void SetNIPName(int32_t row, const QString& text);
    QString GetNIPPerServe(int32_t row) const;
    void SetNIPPerServe(int32_t row, const QString& text);
    QString GetNIPPer100(int32_t row) const;
    void SetNIPPer100(int32_t row, const QString& text);
    QString GetNIPUnit(int32_t row) const;
    void SetNIPUnit(int32_t row, const QString& text);
    void AddNutrientCmd_Click();
    // Loads the product's stored NIP rows as they are, without the reference nutrients.
    void LoadNIPFromProductRows(int32_t productId);
    // Moves the current column's texts down one row from the current row.
    void InsertNIPCell();
    QString GetCurrentNIPCellText() const;
    bool IsNIPDataRow() const;
    void NotifyNIPEdited();
    // The photo-group NIP table holds a line of the product.
    bool HasNIPsRow(int32_t productId);

    // ---- Photos ----
    void LoadImageTimer_Timer();
    void ShowProductPhotos();
    void LoadThumbnail(int32_t index);
    bool LoadThumbnailPicture(int32_t index, const QString& path);
    void ShowMainPhoto(int32_t index);
    void ProductImage_Click(int32_t index);
    // Turns the large photo a quarter turn (90 clockwise, -90 counter-clockwise) into its display copy.
    void RotateShownPhoto(int32_t degrees);
    static QString DisplayCopyPath(const QString& path);
    static void MakeDisplayCopy(const QString& path);
    static bool DictionaryHasKey(const TextDictionary& dictionary, const QString& key);
    void SaveAndReloadList();
    // A second row of thumbnails over photos of another list.
    void ShowNewPhotos(const TextDictionary& photos);
    void LoadNewThumbnail(const TextDictionary& photos, int32_t index);
    bool LoadNewThumbnailPicture(int32_t index, const QString& path);
    // The first text with a colon after a photo's Exif mark (its date and time); "".
    static QString ReadExifText(const QString& path);
    // The picture scaled into the box, keeping its proportions.
    static QImage FitPictureToBox(const QImage& picture, const QSize& box);
    QString ImagePathById(int32_t id);
    static QString ImagesCachePathOf(const QString& name);
    static QString FileTitleOf(const QString& path);
    bool ImageNameExists(MyRecordset& records, const QString& name);
    int32_t ShownPhotoIndex() const { return m_shownPhotoIndex; }
    int32_t SeparatorIndex() const { return m_separatorIndex; }
    const TextDictionary& PhotoIndex() const { return *m_photoIndex; }
    int32_t ThumbnailCount() const { return static_cast<int32_t>(m_productImage.size()); }
    // The picture the large view shows; null when it shows none.
    QImage MainPicture() const;

    // ---- Photo import and synchronisation ----
    void ImportPhotoFolder(const QString& folder, TextDictionary& knownPhotos);
    static QString GetPhotoGtinPart(const QString& fileName);
    static QString GetPhotoDevicePart(const QString& fileName);
    static QString GetPhotoAppIdPart(const QString& fileName);
    static QString GetPhotoCountryPart(const QString& fileName);
    void LoadProductPhotos(int32_t productId);
    void ShowPhotoCaption(int32_t index);
    void ImportSourceImages();
    // Goes through the photo folder's subfolders, in name order, and does
    // nothing with them; their names.
    static QStringList WalkImageFolders();
    // The photo of a product looked up by its name: the end through the
    // fatal report PF91291283 (the rescan looks its photos up by product).
    static void FailImageLookup();
    void CopySourceImages(const QString& folder, const QString& prefix);
    void RegisterImagesFolder();
    void AskAndSyncImages();
    void SyncCmd_Click();
    void UpdateProductPhotoStatistics();

    // ---- Image-table tools and allocation ----
    void RescanImageBarcodes();
    static QString ReadPhotoBarcode(const QString& path);
    static bool HasUnmappedNutrients(MyDatabase& db);
    void AddNewImageFoodGroups(MyDatabase& db);
    void DeriveImageFoodGroups(MyDatabase& db);
    void ReleaseAllocations();
    // The product allocated to the user; -1 when none is free.
    int32_t AllocateNextProduct();

    // ---- Maintenance ----
    // "Update Products Database": cleans every product's NIP values, then
    // asks whether to recompute the traffic lights and profiling scores.
    void RunProductsUpdate();
    // "Update Reference Data": on Yes, AddNewNipNutrients of the project.
    void RunReferenceDataUpdate();
    // The nutrient names keyed in NIPs that Nutrients lacks, added as rows
    // of their own (no catalogue nutrient yet) when the user agrees.
    void AddNewNipNutrients(MyDatabase& db);
    // "Update queries": on Yes the products' serving sizes not yet in
    // ServeSizes are added as new rows; then every new row is split into
    // its weight, volume and household measure.
    void NormaliseServeSizes();
    // "Generate IPhone Database": on Yes a product database run for the
    // session's country, published unless under "-ide" (where the run
    // publishes to the development share all the same).
    void GenerateIPhoneDatabase();
    QWidget* ProgressOwner() override { return this; }
    void RunLogged(const QString& line) override;

    // ---- Project database ----
    void OpenProjectDatabase();
    void EnsureProjectField(const QString& table, const QString& field, int32_t fieldType);
    void BackupProjectDatabase();

    // ---- Users, permissions, sessions ----
    // True when the run must end.
    bool LoadUserPermissions(const QString& country);
    // The unattended run's rights; true when the run must end, why naming
    // the missing permission when that is the reason.
    bool LoadUnattendedPermissions(QString& why);
    // The account's name settled and its permissions database open; null
    // after the message that says why not.
    std::shared_ptr<MyDatabase> OpenUserPermissions();
    void TakeRights(const UserPermissions::Rights& rights);
    bool LoadUserPermissionsFromIni();
    void StartUserSession();
    // Whether the project database may not be written now (its file's
    // permissions, another program's hold): the user is told which file and
    // why, and true comes back; what was typed stays on screen.
    bool RefuseProjectWriting(const QString& what);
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
    // Puts the shown product into the tree's selected group (the root takes
    // it out of every group); only leaf groups classify a product. The
    // product is scored in its group at the next products update.
    void SetFoodGroupCmd_Click();
    // Shows the product's stored food group on the food-group panel.
    void ShowProductFoodGroup(const QVariant& foodGroupId);
    // The product's stored score, rating and traffic lights in two lines.
    static QString ScoreText(const QVariant& score, const QVariant& rating, const QVariant& overall,
                             const QVariant& fat, const QVariant& satFat, const QVariant& sugars,
                             const QVariant& sodium);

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
    QLineEdit* GTINBox() const { return m_gtinBox; }
    QLineEdit* GS1ProductName() const { return m_gs1ProductName; }
    GridView* InfoGrid() const { return m_infoGrid; }
    GridView* InfoGrid2() const { return m_infoGrid2; }
    GridView* CBGrid() const { return m_cbGrid; }
    GridView* NIPGrid() const { return m_nipGrid; }
    const PanelGrid& NIPCells() const { return m_nipCells; }
    QComboBox* NIPTypeDD() const { return m_nipTypeDD; }
    QCheckBox* NotAsConsumedCB() const { return m_notAsConsumedCB; }
    QCheckBox* MoreNutrientsOnNIPCB() const { return m_moreNutrientsOnNIPCB; }
    QPushButton* AddNutrientCmd() const { return m_addNutrientCmd; }
    QLabel* StatusBox() const { return m_statusBox; }
    QMenu* ChangeStatusMenu() const { return m_changeStatusMenu; }
    QLabel* FNameLbl() const { return m_fNameLbl; }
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
    QPushButton* SetFoodGroupCmd() const { return m_setFoodGroupCmd; }
    QLabel* ProductGroupLbl() const { return m_productGroupLbl; }
    QLabel* ScoreLbl() const { return m_scoreLbl; }
    QLabel* ProductNameCaption() const { return m_productNameCaption; }
    QLabel* NoProductMessage() const { return m_noProductMessage; }
    QGraphicsView* MainImage() const { return m_mainImage; }
    QPushButton* RotateLeftCmd() const { return m_rotateLeftCmd; }
    QPushButton* RotateRightCmd() const { return m_rotateRightCmd; }
    QLabel* ProductImage(int index) const { return m_productImage.at(static_cast<size_t>(index)); }
    ClockTimer* LoadImageTimer() const { return m_loadImageTimer; }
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
    void BuildInfoGrids();
    void BuildNIPGrid();
    void SetUpInfoGrid();
    void SetUpInfoGrid2();
    void SetUpClaimsGrid();
    // The grid's value row and column of a value row.
    PanelGrid& InfoCells(InfoRow row);
    const PanelGrid& InfoCells(InfoRow row) const;
    static int32_t InfoRowIndex(InfoRow row);
    // The NIP rows of the reference nutrients of a query, with the product's values.
    void AddNIPRows(const QString& sql, const QString& country, const TextDictionary& per100,
                    const TextDictionary& perServe, bool storedOnly, int32_t& row);
    void NIPGrid_KeyPress(int16_t& keyAscii);
    void NIPGrid_KeyDown(int16_t& keyCode);
    void NIPGrid_KeyUp(int16_t keyCode);
    void NIPGrid_RowColChange();
    void NIPGrid_DblClick();
    void NIPGrid_BeforeEdit(int32_t row, int32_t col, bool& cancel);
    void NIPGrid_ValidateEdit(int32_t row, int32_t col);
    void LoadServesAndBasis(int32_t productId);
    void ShowFirstLargePhoto();
    // A thumbnail of the photo row, made hidden.
    QLabel* NewThumbnail(const char* name);
    // A check box or the NIP type list changed: an edit unless the panel is loading.
    void PanelBox_Click();
    // Runs an event's work; an unexpected error is reported and the window goes on.
    template <class Body>
    void Guarded(const char* routine, Body&& body)
    {
        if (WER::Terminating())
            return;
        try {
            body();
        } catch (const std::exception&) {
            ReportAndGoOn(routine);
        }
    }
    void ReportAndGoOn(const char* routine);
    // The food-group rows the lists left out are named in one message after both are filled.
    void NoteLeftOutFoodGroups(const QStringList& leftOut);
    void ShowLeftOutFoodGroups();
    // Settles the rights through the step given; false when the run must end.
    bool InitSteps(const std::function<bool()>& loadPermissions, bool showWindow);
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
    bool m_isChanged = false;
    bool m_isNIPChanged = false;
    // The status box's code, as its tag holds it.
    QString m_statusTag;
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
    QLabel* m_foodGroupLbl;
    QPushButton* m_showFGPanel;
    GridView* m_infoGrid;
    PanelGrid m_infoCells;
    PanelGrid m_info2Cells;
    PanelGrid m_claimCells;
    PanelGrid m_nipCells;
    QComboBox* m_nipTypeDD;
    QCheckBox* m_notAsConsumedCB;
    GridView* m_nipGrid;
    // The text of the NIP cell an edit opened on, to tell a change from none.
    QString m_nipTextBeforeEdit;
    QPushButton* m_addNutrientCmd;
    QCheckBox* m_moreNutrientsOnNIPCB;
    GridView* m_infoGrid2;
    GridView* m_cbGrid;
    QPushButton* m_flagInappropriateCmd;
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
    QPushButton* m_setFoodGroupCmd;
    QLabel* m_productGroupLbl;
    QLabel* m_scoreLbl;
    QLabel* m_noProductMessage;
    // Right pane.
    QLabel* m_productNameCaption;
    QGraphicsView* m_mainImage;
    QGraphicsPixmapItem* m_mainPicture;
    QPushButton* m_rotateLeftCmd;
    QPushButton* m_rotateRightCmd;
    std::vector<QLabel*> m_productImage;
    std::vector<QLabel*> m_newProductImage;
    QFrame* m_sepBar;
    ClockTimer* m_loadImageTimer;
};
