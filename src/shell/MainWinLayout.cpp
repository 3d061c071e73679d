#include "shell/MainWin.h"

#include "controls/ResizerBar.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"
#include "platform/HandlerGuard.h"
#include "platform/InputArgs.h"
#include "platform/Twips.h"
#include "reports/KVPrinter.h"
#include "shell/DBView.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

// The setting of the splitter bar's left edge, in twips.
const QString kWindowSection = QStringLiteral("Window");
const QString kSplitterLeft = QStringLiteral("SW");
constexpr double kDefaultSplitterLeft = 2400;
// How close the bar may come to either edge of the window while dragged.
constexpr int32_t kEdgeMargin = 20;
// The bar's width is the window's, not the user's, to choose.
constexpr double kBarWidth = 60;
// The first-start size: the least width and the height, in pixels; the
// room of a document's columns, in twips; and the pixels the desktop's frame
// takes beside the window.
constexpr int kLeastFirstWidth = 1024;
constexpr int kFirstHeight = 720;
constexpr double kDocumentRoom = 12000;
constexpr int kFrameWidth = 16;
constexpr int kTitleHeight = 40;

}  // namespace

QSize MainWin::FirstStartSize(const QRect& workArea) const
{
    const double analysis = m_docWindow ? m_docWindow->AnalysisWidth() : 0;
    const int wanted = Twips::SizeToPixels(kDefaultSplitterLeft + kBarWidth + kDocumentRoom + analysis);
    // A work area smaller than the least size still holds the whole window.
    const int width = std::min(std::max(kLeastFirstWidth, std::min(wanted, workArea.width() - kFrameWidth)),
                               workArea.width() - kFrameWidth);
    return QSize(width, std::min(kFirstHeight, workArea.height() - kTitleHeight));
}

double MainWin::ScaleWidth() const { return Twips::FromPixels(m_client->width()); }

double MainWin::ScaleHeight() const { return Twips::FromPixels(m_client->height()); }

void MainWin::PlaceSplitterFromSettings()
{
    const double left =
        Win32API::GetSetting(kWindowSection, kSplitterLeft, kDefaultSplitterLeft, Win32API::VarType::Single).toDouble();
    m_resizer->Move(left, 0, kBarWidth, ScaleHeight());
}

void MainWin::Resize()
{
    DebugMod::Proc trace(13020040);
    const double height = ScaleHeight();
    const double left = m_resizer->Left();
    m_resizer->Move(left, 0, kBarWidth, height);
    if (mNavigationBarFollowsHeight) {
        if (m_dbView->SplitterBarTop() != mNavigationBarTop) {
            mNavigationBarFollowsHeight = false;  // the user has placed it
        } else {
            mNavigationBarTop = static_cast<int32_t>(height / 3);
            m_dbView->SetSplitterBarTop(mNavigationBarTop);
        }
    }
    m_dbView->Move(0, 0, left, height);
    const double docLeft = left + kBarWidth;
    const double docWidth = std::max(0.0, ScaleWidth() - docLeft);
    // The print preview and the query pane take the document's place while
    // they show.
    const bool covered = IsPrintPreview() || IsQueryView();
    if (m_docWindow) {
        m_docWindow->Move(docLeft, 0, docWidth, height);
        m_docWindow->setVisible(!covered);
    }
    if (m_kvPrinter && !m_kvPrinter->isHidden())
        m_kvPrinter->Move(docLeft, 0, docWidth, height);
    LayoutViewPanes(docLeft, 0, docWidth, height);
}

bool MainWin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        HandlerGuard::Run(QStringLiteral("MainWin"), QStringLiteral("Form_Resize"), [this] { Resize(); });
    if (watched == m_client && event->type() == QEvent::ShortcutOverride)
        EditShortcutPressed(*static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

void MainWin::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        HandlerGuard::Run(QStringLiteral("MainWin"), QStringLiteral("Form_Resize"), [this] { Resize(); });
    // Looked at once the activation's own event has ended: a dialog closing
    // inside a command activates the window before the command is done.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] {
            HandlerGuard::Run(QStringLiteral("MainWin"), QStringLiteral("Form_Activate"),
                              [this] { NoticeChangesByOthers(); });
        });
}

// ---- The splitter bar ----------------------------------------------------------------------

void MainWin::CBResizer_MouseDown(MouseArgs& args)
{
    HandlerGuard::Run(kCommandsModule, QStringLiteral("CBResizer_MouseDown"), [&] {
        if (args.Button == MouseButtons::Left)
            mResizerStartX = Rounding::CLng(args.X);
    });
}

void MainWin::CBResizer_MouseMove(MouseArgs& args)
{
    HandlerGuard::Run(kCommandsModule, QStringLiteral("CBResizer_MouseMove"), [&] {
        if (args.Button != MouseButtons::Left)
            return;
        int32_t n = Rounding::CLng(m_resizer->Left() + args.X - mResizerStartX);
        if (n < kEdgeMargin) {
            n = kEdgeMargin;
        } else {
            const double rightmost = ScaleWidth() - m_resizer->Width() - kEdgeMargin;
            if (n > rightmost)
                n = GlobalX::NonNegative(Rounding::CLng(rightmost));
        }
        // Only the bar moves while it is dragged; the panes follow on release.
        const double top = m_docWindow ? m_docWindow->Top() : 0;
        const double height = m_docWindow ? m_docWindow->Height() : ScaleHeight();
        m_resizer->Move(n, top, m_resizer->Width(), height);
        m_resizer->raise();
    });
}

void MainWin::CBResizer_MouseUp(MouseArgs& args)
{
    HandlerGuard::Run(kCommandsModule, QStringLiteral("CBResizer_MouseUp"), [&] {
        if (args.Button != MouseButtons::Left)
            return;
        if (m_resizer->Left() < 0)
            m_resizer->SetLeft(0);
        Win32API::SaveSetting(kWindowSection, kSplitterLeft, static_cast<float>(m_resizer->Left()));
        Resize();
    });
}
