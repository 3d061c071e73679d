/*
 * Runs the keyword editing window, where one chosen keyword drives three views. A click in the
 * keyword list passes the keyword to the grid, rebuilds the description tree and refills the
 * reference names; a save in the grid rebuilds the tree alone. SetDB has to bind a database before
 * any of these has something to show. The grid guards unsaved edits, so both a change of database
 * and closing the window ask it first.
 */
#include "fooddescriptions/EditKeywordsFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "fooddescriptions/FDDTreeview.h"
#include "fooddescriptions/KeyWordList.h"
#include "fooddescriptions/KeyWordListGrid.h"
#include "db/AccessFunctions.h"
#include "fooddescriptions/ShowingErrors.h"
#include "platform/UserControl.h"

#include <QCloseEvent>
#include <QListWidget>

const QString EditKeywordsFrm::kPlacementSection = QStringLiteral("EDITKEYWORDS");

namespace {

// The design measures, in pixels: the keyword list's width, the reference
// list's width and the tree's height; the grid takes the rest.
constexpr int kKeywordListWidth = 143;
constexpr int kReferenceListWidth = 228;
constexpr int kTreeHeight = 215;

}  // namespace

EditKeywordsFrm::EditKeywordsFrm(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_keyWordList(new KeyWordList(this))
    , m_grid(new KeyWordListGrid(this))
    , m_tree(new FDDTreeview(this))
    , m_refList(new QListWidget(this))
{
    DebugMod::Proc trace(29112001);
    setObjectName(QStringLiteral("EditKeywordsFrm"));
    setWindowTitle(QStringLiteral("Edit Keywords"));
    m_keyWordList->setObjectName(QStringLiteral("KeyWordList"));
    m_grid->setObjectName(QStringLiteral("KeyWordGrid"));
    m_tree->setObjectName(QStringLiteral("FDDTreeview"));
    m_refList->setObjectName(QStringLiteral("RefList"));
    m_refList->setSortingEnabled(false);
    m_keyWordList->resize(kKeywordListWidth, m_keyWordList->height());
    m_refList->resize(kReferenceListWidth, m_refList->height());
    m_tree->resize(m_tree->width(), kTreeHeight);
    connect(m_keyWordList, &KeyWordList::Click, this,
            [this] { ShowingErrors::Run(QStringLiteral("Choosing the keyword"), [this] { KeyWordList_Click(); }); });
    connect(m_grid, &KeyWordListGrid::Saved, this, [this] { KeyWordGrid_Saved(); });
    resize(953, 539);
    GlobalX::ApplyFormStyle(this);
    Win32API::RestoreWindowPlacement(this, kPlacementSection, true, -1, -1, -1, -1, true);
}

void EditKeywordsFrm::SetDB(std::shared_ptr<DBClass> db)
{
    // The grid is asked first because it can refuse the change. On a refusal the method returns
    // before m_db and the keyword list are touched, so all parts stay on the same database.
    if (!m_grid->SetDB(db))
        return;
    m_db = std::move(db);
    m_keyWordList->SetDB(m_db);
}

void EditKeywordsFrm::DisableUI()
{
    ::DisableUI(this);
}

void EditKeywordsFrm::KeyWordList_Click()
{
    DebugMod::Proc trace(29112002);
    const QString keyword = m_keyWordList->value();
    // Cancelled at the question about unsaved changes, the grid keeps its
    // keyword; the tree and the reference names follow the choice.
    m_grid->SetBaseKeyWord(keyword);
    m_tree->Init(m_db, keyword);
    FillReferenceList(keyword);
}

void EditKeywordsFrm::KeyWordGrid_Saved()
{
    // Uses the grid's own keyword, not the list's selection: after a cancelled change the two can
    // differ, and the saved rows belong to the grid's.
    m_tree->Init(m_db, m_grid->BaseKeyWord());
}

void EditKeywordsFrm::FillReferenceList(const QString& keyword)
{
    // Without a database or the table the list is left as it was, not cleared.
    if (!m_db || !m_db->DB() || !GlobalDBFunctions::TableExists(*m_db->DB(), QStringLiteral("VollarnDocuments")))
        return;
    m_refList->clear();
    // The keyword goes in as a value, its pattern characters standing for
    // themselves; a name may match two of the patterns and is listed twice.
    const QString literal = AccessFunctions::LikeLiteral(keyword);
    // For "beef" the patterns are "beef,*", "* beef,*" and "* beef*". "Beef, ground" matches the
    // first, "Lean beef" only the third, and "Lean beef, raw" the second and third.
    for (const QString& pattern : {literal + QStringLiteral(",*"), QStringLiteral("* ") + literal + QStringLiteral(",*"),
                                   QStringLiteral("* ") + literal + QStringLiteral("*")}) {
        const auto rs = m_db->DB()->OpenRecordset(
            QStringLiteral("SELECT Id, Name FROM VollarnDocuments WHERE FolderId = ? AND Name LIKE ? ORDER BY Name"),
            DAOConst::dbOpenSnapshot, false, {kReferenceFolder, pattern});
        for (; !rs->IsEOF(); rs->MoveNext())
            m_refList->addItem(rs->FValueStr(QStringLiteral("Name")));
        rs->CloseRS();
    }
}

void EditKeywordsFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ShowingErrors::Run(QStringLiteral("Laying out the window"), [this] { Form_Resize(); });
}

void EditKeywordsFrm::Form_Resize()
{
    m_keyWordList->setGeometry(0, 0, m_keyWordList->width(), height());
    const int x = m_keyWordList->x() + m_keyWordList->width();
    // The side lists keep their widths and the grid takes what is left: in a window 953 wide that
    // is 953 - 143 - 228 = 582. NonNegative stops the width at 0 when the window is narrower than
    // both lists.
    const int gridWidth = GlobalX::NonNegative(width() - x - m_refList->width());
    m_grid->setGeometry(x, 0, gridWidth, GlobalX::NonNegative(height() - m_tree->height()));
    m_refList->setGeometry(x + gridWidth, 0, m_refList->width(), height());
    m_refList->show();
    // The tree starts where the grid ends, so the grid must have its new height first: 539 - 215 =
    // 324 at the opening size.
    m_tree->setGeometry(x, m_grid->height(), gridWidth, m_tree->height());
}

void EditKeywordsFrm::closeEvent(QCloseEvent* event)
{
    // Unsaved edits are offered to be saved; Cancel keeps the window open.
    bool leave = true;
    // If MayLeave fails, the error is shown and leave is still true, so a failing grid cannot hold
    // the window open.
    ShowingErrors::Run(QStringLiteral("Closing the window"), [this, &leave] { leave = m_grid->MayLeave(); });
    if (!leave) {
        event->ignore();
        return;
    }
    // Reached only when the window really closes; a cancelled close saves no placement.
    Win32API::SaveWindowPlacement(this, kPlacementSection);
    QWidget::closeEvent(event);
}
