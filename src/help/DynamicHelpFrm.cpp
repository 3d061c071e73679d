/*
 * Wraps a help pane in a companion window that fills its whole client area and remembers its
 * placement. The protected constructor does all the building; the public one and QuickHelp only
 * hand it their names, pane and design size. The section read at construction is the one written
 * on closing.
 */
#include "help/DynamicHelpFrm.h"

#include "core/DebugMod.h"
#include "core/Win32API.h"
#include "help/DynamicHelpUC.h"
#include "help/HelpLayout.h"

#include <QCloseEvent>
#include <QLayout>

const QString DynamicHelpFrm::kModule = QStringLiteral("DynamicHelpFrm");
const QString DynamicHelpFrm::kCaption = QStringLiteral("Help");
const QString DynamicHelpFrm::kPlacementSection = QStringLiteral("DynamicHelp\\Window");

DynamicHelpFrm::DynamicHelpFrm(QWidget* owner)
    : DynamicHelpFrm(kModule, kCaption, kPlacementSection, new DynamicHelpUC, 6960, 5865, owner)
{
}

DynamicHelpFrm::DynamicHelpFrm(const QString& module, const QString& caption, const QString& placementSection,
                               DynamicHelpUC* pane, double designWidth, double designHeight, QWidget* owner)
    : CompanionWindow(module, caption, owner), m_placementSection(placementSection), m_pane(pane)
{
    DebugMod::Proc trace(38130001);
    SetNotice(QString());
    layout()->setContentsMargins(0, 0, 0, 0);
    // The pane arrives without a parent; adding it to the layout makes it a child of the window,
    // which then deletes it.
    layout()->addWidget(m_pane);
    HelpLayout::SetClientSize(this, designWidth, designHeight);
    // Comes after the design size, so that a stored placement can replace it.
    Win32API::RestoreWindowPlacement(this, m_placementSection, true, -1, -1, -1, -1, true);
}

void DynamicHelpFrm::DisableUI() { HelpLayout::DisableAll(this); }

void DynamicHelpFrm::closeEvent(QCloseEvent* event)
{
    Win32API::SaveWindowPlacement(this, m_placementSection);
    CompanionWindow::closeEvent(event);
}

QuickHelp::QuickHelp(QWidget* owner)
    : DynamicHelpFrm(QStringLiteral("QuickFacts"), QString(), QStringLiteral("QuickHelp\\Window"), new QuickHelpCtl,
                     7680, 4635, owner)
{
}
