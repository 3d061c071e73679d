#include "labelling/LabelForm.h"

#include "controls/DragResizer.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/HelpPages.h"
#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"
#include "labelling/EditLabelsUserControl.h"
#include "platform/ControlPlacement.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"
#include "reports/KVPrinter.h"
#include "reports/KVReportsCtl.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

const QString LabelForm::kModule = QStringLiteral("LabelForm");
const QString LabelForm::kPlacementSection = QStringLiteral("LabelWindow");
const QString LabelForm::kSettingsSection = QStringLiteral("LabelForm");
const QString LabelForm::kLeftPaneWidthKey = QStringLiteral("LeftPaneWidth");

namespace Place = ControlPlacement;

LabelForm::LabelForm(KalorvaneCC1* doc, QWidget* owner)
    : CompanionWindow(kModule, QString(), owner)
    , mDoc(doc)
    , mEditLabels(new EditLabelsUserControl(this))
    , mResizer(new HResizer(this))
    , mReports(new KVReportsCtl(this))
{
    DebugMod::Proc trace(23114001);
    mResizer->setObjectName(QStringLiteral("HResizer"));
    mReports->setObjectName(QStringLiteral("KVReport"));
    HelpPages::SetPage(this, HelpPages::kRecipe);
    // The window's own keys: it takes the focus when clicked between its panes.
    setFocusPolicy(Qt::ClickFocus);
    // The window lays its panes out itself, down to no size at all.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
    connect(mResizer, &DragResizer::Moved, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("HResizer_Moved"), [this] { HResizer_Moved(); }); });
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

void LabelForm::Form_Load()
{
    GlobalX::ApplyFormStyle(this);
    // The first placement is on the screen that shows the main window.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect first = FirstPlacement(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
    const double tpp = Twips::PerPixel();
    const auto twips = [tpp](int pixels) { return static_cast<int32_t>(std::floor(pixels * tpp)); };
    Win32API::RestoreWindowPlacement(this, kPlacementSection, true, twips(first.x()), twips(first.y()),
                                     twips(first.width()), twips(first.height()), true);
    mReports->SetShowDesigner(true);
    mReports->SetShowReportTabs(true);
    mReports->SetReportType(KVPrinter::LabelSheet);
    mReports->SetDoc(mDoc);
    mEditLabels->Init(false, mDoc);
    ArrangeControls();
}

QRect LabelForm::FirstPlacement(const QRect& workArea)
{
    // Room the desktop's frame takes round the window.
    constexpr int kFrameWidth = 16;
    constexpr int kFrameHeight = 40;
    const QSizeF wanted(Twips::SizeToPixels(kDefaultWidth), Twips::SizeToPixels(kDefaultHeight));
    const double scale = std::min({1.0, (workArea.width() - kFrameWidth) / wanted.width(),
                                   (workArea.height() - kFrameHeight) / wanted.height()});
    const QSize size(static_cast<int>(std::floor(wanted.width() * std::max(0.0, scale))),
                     static_cast<int>(std::floor(wanted.height() * std::max(0.0, scale))));
    // Half way across and a tenth down, moved back left and up as far as
    // the window needs to end inside the area.
    const int left = std::min(workArea.x() + workArea.width() / 2, workArea.right() + 1 - kFrameWidth - size.width());
    const int top = std::min(workArea.y() + workArea.height() / 10, workArea.bottom() + 1 - kFrameHeight - size.height());
    return QRect(QPoint(std::max(workArea.x(), left), std::max(workArea.y(), top)), size);
}

QPushButton* LabelForm::LabelOptionsCmd() const { return mEditLabels->ui().AdvancedCmd; }

void LabelForm::Refresh2()
{
    DebugMod::Proc trace(23114002);
    GlobalX::SetBusyState(true, false);
    const QString caption = (mDoc ? mDoc->DocName() : QString()) + QStringLiteral(" label");
    if (caption.compare(windowTitle(), Qt::CaseInsensitive) != 0)
        setWindowTitle(caption);
    mReports->SetDoc(mDoc);
    mReports->Refresh2();
    GlobalX::SetBusyState(false, false);
}

void LabelForm::DisableUI() { ::DisableUI(this); }

// ---- Layout ----------------------------------------------------------------------------------

void LabelForm::ArrangeControls()
{
    // Until the user drops the bar somewhere, the editor is as wide as its
    // tabs and captions need in its font.
    const auto fitting = static_cast<int32_t>(std::max<double>(kDefaultLeftPaneWidth, mEditLabels->FittingWidth() + 40));
    const int32_t stored =
        Win32API::GetSetting(kSettingsSection, kLeftPaneWidthKey, fitting, Win32API::VarType::Long).toInt();
    const double w = std::max(GlobalX::NonNegative(stored), kMinLeftPaneWidth);
    const double clientWidth = Twips::FromPixels(width());
    const double clientHeight = Twips::FromPixels(height());
    mResizer->Move(w, 0, mResizer->Width(), clientHeight);
    mEditLabels->Move(20, 20, std::max(0.0, w - 40), std::max(0.0, clientHeight - 40));
    const double reportLeft = w + mResizer->Width();
    Place::Move(mReports, reportLeft, 0, std::max(0.0, clientWidth - reportLeft), clientHeight);
}

void LabelForm::resizeEvent(QResizeEvent* event)
{
    CompanionWindow::resizeEvent(event);
    HandlerGuard::Run(kModule, QStringLiteral("Form_Resize"), [this] { ArrangeControls(); });
}

// The bar's place is kept as dropped; the least place applies when it is read.
void LabelForm::HResizer_Moved()
{
    Win32API::SaveSetting(kSettingsSection, kLeftPaneWidthKey,
                          GlobalX::NonNegative(static_cast<int32_t>(std::lround(mResizer->Left()))));
    ArrangeControls();
}

// ---- Keys and closing ------------------------------------------------------------------------

bool LabelForm::IsClosingKey(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_F7 && !(event->modifiers() & Qt::ShiftModifier)) || event->key() == Qt::Key_Escape;
}

// The window's closing keys are its own, before any shortcut of its owner's:
// a pane's control that uses the key takes it first (the override stops
// there), one that does not passes it on to this window, not to the main
// window's F7.
bool LabelForm::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && IsClosingKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return CompanionWindow::event(event);
}

void LabelForm::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    HandlerGuard::Run(kModule, QStringLiteral("Form_KeyDown"), [&] {
        if (event->key() == Qt::Key_F7 && !(event->modifiers() & Qt::ShiftModifier)) {
            handled = true;
            close();
        }
    });
    if (!handled)
        HandlerGuard::Run(kModule, QStringLiteral("Form_KeyPress"), [&] {
            if (event->key() == Qt::Key_Escape) {
                handled = true;
                close();
            }
        });
    if (handled)
        return;
    CompanionWindow::keyPressEvent(event);
}

void LabelForm::closeEvent(QCloseEvent* event)
{
    if (!mUnloading) {
        mUnloading = true;
        HandlerGuard::Run(kModule, QStringLiteral("Form_Unload"), [this] {
            // The last edit is the document's, not lost with the window.
            mEditLabels->StorePendingChange();
            Win32API::SaveWindowPlacement(this, kPlacementSection);
        });
    }
    CompanionWindow::closeEvent(event);
}
