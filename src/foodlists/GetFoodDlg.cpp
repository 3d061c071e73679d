/*
 * Runs one modal food pick from construction to returned key. The constructor builds the fixed
 * controls and restores the window's position; GetFoodID then sets the state of the call, builds
 * the data-source controls for the caller's key, blocks in exec and reads the chosen key from the
 * food list. The event handlers and GetFoodID share mCancelled: it starts true and only
 * OKButton_Click clears it, so any other way out gives an empty key. Order matters in GetFoodID,
 * because BuildSelection reads mCallerKey and the selection is opened on a food list that already
 * has its database.
 */
#include "foodlists/GetFoodDlg.h"

#include "controls/DBCC.h"
#include "controls/DatasourceSelListBox2.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "foodlists/DataSourceSelection.h"
#include "foodlists/FoodList2.h"
#include "panes/FoodPicker.h"
#include "platform/ControlPlacement.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"
#include "platform/UserControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

const QString GetFoodDlg::kModule = QStringLiteral("GetFoodDlg");
const QString GetFoodDlg::kPlacementSection = QStringLiteral("GetFood");
const QString GetFoodDlg::kListRegKey = QStringLiteral("GetFoodDlgFoodList");

namespace {

const QString kCaption = QStringLiteral("Select Food/Recipe");

// A control's place on the form, in twips.
struct Place {
    QWidget* control;
    double left, top, width, height;
};

}  // namespace

GetFoodDlg::GetFoodDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(kModule);
    setWindowTitle(kCaption);
    setModal(true);
    BuildControls();
    PlaceControls();
    // Comes last because Form_Load uses mFoodList and restores the placement of a window whose
    // fixed size is already set. It runs once per window, not once per GetFoodID call.
    Handle("Form_Load", [this] { Form_Load(); });
}

GetFoodDlg::~GetFoodDlg() = default;

void GetFoodDlg::BuildControls()
{
    mLabel1 = new QLabel(QStringLiteral("Food:"), this);
    mLabel1->setObjectName(QStringLiteral("Label1"));
    mFilter = new QLineEdit(this);
    mFilter->setObjectName(QStringLiteral("Filter"));
    mLabel1->setBuddy(mFilter);
    mFoodList = new FoodList2(this);
    mFoodList->setObjectName(QStringLiteral("FoodList"));
    mOKButton = new QPushButton(QStringLiteral("OK"), this);
    mOKButton->setObjectName(QStringLiteral("OKButton"));
    mOKButton->setDefault(true);
    mCancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    mCancelButton->setObjectName(QStringLiteral("CancelButton"));
    // A push button in a dialog is auto-default and would take over Enter while it has the focus.
    // Turning that off keeps OK as the button Enter presses.
    mCancelButton->setAutoDefault(false);

    // The filter box comes first, so it has the focus when the window opens.
    setTabOrder(mFilter, mOKButton);
    setTabOrder(mOKButton, mCancelButton);
    setTabOrder(mCancelButton, mFoodList);

    // The filter sees key presses before the line edit does, which lets eventFilter turn the arrow
    // and page keys into moves of the food list while the focus stays in the box.
    mFilter->installEventFilter(this);
    // Each signal goes through Handle with the name of its routine, so HandlerGuard gets that name
    // together with the module's. A new handler should be connected the same way.
    connect(mFilter, &QLineEdit::textChanged, this, [this] { Handle("Filter_Change", [this] { Filter_Change(); }); });
    connect(mOKButton, &QPushButton::clicked, this, [this] { Handle("OKButton_Click", [this] { OKButton_Click(); }); });
    connect(mCancelButton, &QPushButton::clicked, this,
            [this] { Handle("CancelButton_Click", [this] { CancelButton_Click(); }); });
    connect(mFoodList, &FoodSelectionList::DblClick, this,
            [this] { Handle("FoodList_DblClick", [this] { FoodList_DblClick(); }); });
}

void GetFoodDlg::PlaceControls()
{
    const Place places[] = {
        {mLabel1, 135, 135, 2400, 240},
        {mFilter, 135, 405, 5235, 330},
        {mFoodList, 135, 810, 5235, 5775},
        {mOKButton, 7650, 6660, 945, 330},
        {mCancelButton, 8730, 6660, 945, 330},
    };
    for (const Place& place : places)
        ControlPlacement::Move(place.control, place.left, place.top, place.width, place.height);
    // The places above must fit this client area by hand, as nothing adapts them: Cancel ends at
    // 8730 + 945 = 9675 of 9795 twips across and at 6660 + 330 = 6990 of 7080 down.
    setFixedSize(Twips::SizeToPixels(kDesignWidth), Twips::SizeToPixels(kDesignHeight));
}

void GetFoodDlg::BuildSelection()
{
    // The braced list collects all the pointers before the first delete, so mSelection is not
    // asked for a control after it is gone. It also stands last in the list, after the controls it
    // hands out.
    if (mSelection) {
        // A second pick on the same window starts from new controls too.
        for (QObject* control : std::initializer_list<QObject*>{mSelection->DataSources(), mSelection->CheckLocalData(),
                                                                mSelection->SelectCmd(), mSelection->ListLabel(),
                                                                mSelection->SelectMenu(), mSelection})
            delete control;
    }
    // The caller's key goes in at construction, so mCallerKey must be set before this runs; a
    // selection made for one caller can't serve another.
    mSelection = new DataSourceSelection(DataSourceSelection::ForFoodPicker(mCallerKey), this);
    // As with Cancel, Enter must stay with OK.
    mSelection->SelectCmd()->setAutoDefault(false);
    const Place places[] = {
        {mSelection->CheckLocalData(), 135, 6750, 5145, 240},
        {mSelection->ListLabel(), 5445, 135, 2670, 240},
        {mSelection->DataSources(), 5472, 384, 4188, 6156},
        {mSelection->SelectCmd(), 5445, 6660, 2070, 330},
    };
    for (const Place& place : places) {
        ControlPlacement::Move(place.control, place.left, place.top, place.width, place.height);
        place.control->show();
    }
    // These calls replace the earlier link from Cancel to the food list. The full order becomes
    // filter box, OK, Cancel, select button, local-data check box, food list, data sources.
    setTabOrder(mCancelButton, mSelection->SelectCmd());
    setTabOrder(mSelection->SelectCmd(), mSelection->CheckLocalData());
    setTabOrder(mSelection->CheckLocalData(), mFoodList);
    setTabOrder(mFoodList, mSelection->DataSources());
}

void GetFoodDlg::Form_Load()
{
    mFoodList->SetRegKey(kListRegKey);
    mFoodList->SetisShadow(false);
    GlobalX::ApplyFormStyle(this);
    // The size stays as designed; a new position is kept on the screen.
    Win32API::RestoreWindowPlacement(this, kPlacementSection, true, -1, -1, -1, -1, false);
}

// Called by GetFoodID after exec returns, not by the destructor, so a window that was made but
// never shown for a pick stores no position.
void GetFoodDlg::Form_Unload() { Win32API::SaveWindowPlacement(this, kPlacementSection); }

void GetFoodDlg::Register()
{
    FoodPicker::SetPicker([](DBCC* db, const QString& caption, const QString& key, const QString& filterText,
                             int32_t excludeDocID) {
        // A local object: each pick builds its own dialog and destroys it on return. The parent is
        // looked up at the time of the pick, not when Register runs.
        GetFoodDlg dialog(QApplication::activeWindow());
        return dialog.GetFoodID(db, caption, key, filterText, excludeDocID);
    });
}

QString GetFoodDlg::GetFoodID(DBCC* db, const QString& caption, const QString& key, const QString& filterText,
                              int32_t excludeDocID)
{
    // Set before anything else, so that only a confirmed pick can return a food key.
    mCancelled = true;
    WER::Assert(!key.isEmpty(), QStringLiteral("GFD7672636"));
    mCallerKey = key;
    setWindowTitle(caption);
    mDBCC = db;
    {
        // The initial words are selected, so that typing replaces them.
        const QSignalBlocker quiet(mFilter);
        // With the signals blocked, Filter_Change does not run here, while the list still lacks
        // this call's database. The list gets the same text from the explicit SetFilter below.
        mFilter->setText(filterText);
        mFilter->selectAll();
    }
    BuildSelection();
    mFoodList->SetDatabaseControl(db);
    // Fills the list of data sources, starts the food list's masks from 0
    // and restores the caller's choice and check box.
    mSelection->Open(db, mFoodList);
    // Set ahead of the filter, so the list already knows which document to leave out when the
    // search words arrive.
    mFoodList->SetExcludeDocID(excludeDocID);
    mFoodList->SetFilter(filterText);

    mFilter->setFocus(Qt::OtherFocusReason);
    exec();
    // The window is closed by now but the dialog and its list still exist, so the row can be read
    // here; it could not be once the dialog is destroyed.
    const QString result = mCancelled ? QString() : mFoodList->foodid();
    Form_Unload();
    return result;
}

QString GetFoodDlg::SettingsKey() const
{
    // Without a key the path would end in a bare backslash and belong to no caller. A caller key
    // of "Recipe" gives "GetFood\Recipe".
    WER::Assert(!mCallerKey.isEmpty(), QStringLiteral("GFD98283"));
    return kPlacementSection + QLatin1Char('\\') + mCallerKey;
}

void GetFoodDlg::DisableUI()
{
    setEnabled(false);
    // Only direct children are visited; what lies deeper is left to the free DisableUI function.
    // The leading :: in that call is needed, because this method hides the function of the same
    // name.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        try {
            ::DisableUI(control);
        } catch (...) {
            // A control that refuses keeps its state; the rest are still disabled.
        }
    }
}

void GetFoodDlg::reject()
{
    // QDialog calls reject for Escape and for the close box. CancelButton_Click ends in done,
    // which does not call reject again, so there is no recursion.
    Handle("CancelButton_Click", [this] { CancelButton_Click(); });
}

bool GetFoodDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mFilter && event->type() == QEvent::KeyPress) {
        // Handle takes a function without a result, so the answer comes out through this captured
        // variable. It stays false unless Filter_KeyDown returns true, and then the key goes on to
        // the line edit as usual.
        bool handled = false;
        Handle("Filter_KeyDown", [&] { handled = Filter_KeyDown(static_cast<QKeyEvent*>(event)->key()); });
        if (handled)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void GetFoodDlg::Filter_Change() { mFoodList->SetFilter(mFilter->text()); }

bool GetFoodDlg::Filter_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Down:
        mFoodList->MoveDown1();
        return true;
    case Qt::Key_Up:
        mFoodList->MoveUp1();
        return true;
    case Qt::Key_PageDown:
        // Counted from the current row: row 3 goes to row 13.
        mFoodList->SetListIndex(mFoodList->ListIndex() + kPageRows);
        return true;
    case Qt::Key_PageUp:
        // Row 0 is the hidden header: a page up stops at the first food.
        mFoodList->SetListIndex(std::max(1, mFoodList->ListIndex() - kPageRows));
        // Worked through: from row 15 the cursor goes to 5; from row 7 the difference is -3, which
        // the limit turns into 1.
        return true;
    default:
        return false;
    }
}

void GetFoodDlg::OKButton_Click()
{
    // Must be cleared before done ends exec, since GetFoodID decides on this flag and ignores the
    // result code of the dialog.
    mCancelled = false;
    done(QDialog::Accepted);
}

void GetFoodDlg::CancelButton_Click()
{
    mCancelled = true;
    done(QDialog::Rejected);
}

// The signal's row is not passed on: GetFoodID reads the key from the list after the window
// closes, just as for the OK button.
void GetFoodDlg::FoodList_DblClick() { OKButton_Click(); }

void GetFoodDlg::Handle(const char* routine, const std::function<void()>& body)
{
    HandlerGuard::Run(kModule, QString::fromLatin1(routine), body);
}
