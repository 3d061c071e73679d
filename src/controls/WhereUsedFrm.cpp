/*
 * Puts the where-used tree into a window of its own and runs its event handlers through
 * HandlerGuard under their event names. The constructor builds the tree, forwards its open
 * requests and restores the stored placement; closing saves the placement in the same section and
 * raises Closed.
 */
#include "controls/WhereUsedFrm.h"

#include "controls/DBCC.h"
#include "controls/DocWhereUsedCtl.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"

#include <QCloseEvent>

const QString WhereUsedFrm::kModule = QStringLiteral("WhereUsedFrm");
const QString WhereUsedFrm::kPlacementSection = QStringLiteral("WhereUsedWindow");

namespace {

const QString kTitle = QStringLiteral("Where Used");
// The window's client area as designed, in twips.
constexpr double kDesignWidth = 4245.0;
constexpr double kDesignHeight = 5640.0;
// The tree keeps this many pixels from every edge.
constexpr int kTreeMarginPixels = 2;

}  // namespace

WhereUsedFrm::WhereUsedFrm(QWidget* owner) : QWidget(owner, Qt::Window), m_list(new DocWhereUsedCtl(this))
{
    DebugMod::Proc trace(15141001);
    setObjectName(QStringLiteral("WhereUsedFrm"));
    // Closing deletes the window, so an owner that keeps a pointer has to drop it when Closed
    // arrives.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);
    m_list->setObjectName(QStringLiteral("DocWhereUsedCtl"));
    // The design size must be set before Form_Load, which keeps it when no placement is stored.
    resize(Twips::SizeToPixels(kDesignWidth), Twips::SizeToPixels(kDesignHeight));
    connect(m_list, &DocWhereUsedCtl::OpenDocument, this, [this](int32_t docId) {
        HandlerGuard::Run(kModule, QStringLiteral("DocWhereUsedCtl_OpenDocument"), [&] { Q_EMIT OpenDocument(docId); });
    });
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

void WhereUsedFrm::Form_Load()
{
    GlobalX::ApplyFormStyle(this);
    // Unstored values: the design size, centred on the screen.
    Win32API::RestoreWindowPlacement(this, kPlacementSection, true, -1, -1, -1, -1, true);
}

void WhereUsedFrm::SetSearchDocID(int32_t id)
{
    DebugMod::Proc trace(15141002);
    // A plain number is the food key of a document of the database.
    m_list->SetSearchFoodID(QString::number(id));
    DBCC* db = m_list->DB();
    // The name is read only here, so SetDB has to come first for it to appear: a document named
    // Bread gives "Where Used (Bread)".
    setWindowTitle(db ? kTitle + QStringLiteral(" (") + db->DocName(id) + QLatin1Char(')') : kTitle);
}

void WhereUsedFrm::SetDB(DBCC* db)
{
    m_list->SetDB(db);
}

void WhereUsedFrm::DisableUI()
{
    setEnabled(false);
    m_list->DisableUI();
    m_list->setEnabled(false);
}

void WhereUsedFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    HandlerGuard::Run(kModule, QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
}

void WhereUsedFrm::Form_Resize()
{
    // The margin counts on both sides: a window 300 pixels wide leaves 296 for the tree.
    // NonNegative covers a window narrower than the two margins.
    m_list->setGeometry(kTreeMarginPixels, kTreeMarginPixels, GlobalX::NonNegative(width() - 2 * kTreeMarginPixels),
                        GlobalX::NonNegative(height() - 2 * kTreeMarginPixels));
}

void WhereUsedFrm::closeEvent(QCloseEvent* event)
{
    HandlerGuard::Run(kModule, QStringLiteral("Form_Unload"), [this] { Form_Unload(); });
    event->accept();
}

void WhereUsedFrm::Form_Unload()
{
    // Saved before Closed goes out, while the window still has its place and size, whatever the
    // owner then does in answer to the signal.
    Win32API::SaveWindowPlacement(this, kPlacementSection);
    Q_EMIT Closed();
}
