/*
 * Lays out a read-only text above a bottom strip whose button pane stays at the right edge, and
 * runs as a modal dialog. ShowInfo fills in the text, adopts the owner and blocks in exec until
 * the dialog is hidden. The same object can be shown again, since closing does not delete it.
 */
#include "help/ShowInfoFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "help/HelpLayout.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Design measures, which HelpLayout::Pixels converts to pixels before use.
constexpr double kBottomPaneHeight = 504;
constexpr double kBPaneWidth = 3276;
constexpr double kInfoTop = 270;
}  // namespace

ShowInfoFrm::ShowInfoFrm(QWidget* owner)
    : QDialog(owner),
      m_topLabel(new QLabel(this)),
      m_info(new QPlainTextEdit(this)),
      m_bottomPane(new QWidget(this)),
      m_bPane(new QWidget(m_bottomPane)),
      m_continueCmd(new QPushButton(QStringLiteral("Close"), m_bPane))
{
    DebugMod::Proc trace(3812201);
    setObjectName(QStringLiteral("ShowInfoFrm"));
    setWindowTitle(QStringLiteral("Log"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_topLabel->setObjectName(QStringLiteral("TopLabel"));
    m_info->setObjectName(QStringLiteral("Info"));
    m_info->setReadOnly(true);
    m_bottomPane->setObjectName(QStringLiteral("BottomPane"));
    m_bPane->setObjectName(QStringLiteral("BPane"));
    m_continueCmd->setObjectName(QStringLiteral("ContinueCmd"));
    HelpLayout::Place(m_topLabel, 45, 0, 7575, 285);
    HelpLayout::Place(m_continueCmd, 1872, 96, 1260, 312);
    // Hiding a QDialog also ends its exec loop, which is what lets ShowInfo return.
    connect(m_continueCmd, &QPushButton::clicked, this, &QDialog::hide);
    HelpLayout::SetClientSize(this, 8445, 7125);
    GlobalX::ApplyFormStyle(this);
}

void ShowInfoFrm::ShowInfo(const QString& text, QWidget* owner)
{
    DebugMod::Proc trace(3812202);
    m_info->setPlainText(text);
    // The flags are passed along because setParent without them would turn the dialog into an
    // embedded child of the owner. A null owner leaves the present parent in place.
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags());
    exec();
}

void ShowInfoFrm::DisableUI() { HelpLayout::DisableAll(this); }

void ShowInfoFrm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int bottom = HelpLayout::Pixels(kBottomPaneHeight);
    const int top = HelpLayout::Pixels(kInfoTop);
    m_bottomPane->setGeometry(0, height() - bottom, width(), bottom);
    const int paneWidth = HelpLayout::Pixels(kBPaneWidth);
    m_bPane->setGeometry(width() - paneWidth, 0, paneWidth, HelpLayout::Pixels(420));
    // The text gets what the top label and the bottom strip leave over: 7125 - 504 - 270 = 6351
    // design units at the initial height, and never less than 0.
    m_info->setGeometry(0, top, width(), qMax(0, height() - bottom - top));
}
