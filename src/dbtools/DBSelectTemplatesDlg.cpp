/*
 * Builds the template chooser in code and runs its handlers through HandlerGuard. The list is left
 * for the owner to fill between construction and exec. The outcome is a flag that starts as
 * cancelled and that only OKButton_Click clears, so any other way out counts as a cancel.
 */
#include "dbtools/DBSelectTemplatesDlg.h"

#include "controls/kvObjectsSelListBox.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "platform/HandlerGuard.h"
#include "platform/UserControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QString DBSelectTemplatesDlg::kModule = QStringLiteral("DBSelectTemplatesDlg");

DBSelectTemplatesDlg::DBSelectTemplatesDlg(QWidget* parent)
    : QDialog(parent)
    , m_label1(new QLabel(QStringLiteral("Templates:"), this))
    , m_templates(new kvObjectsSelListBox(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    DebugMod::Proc trace(36104001);
    setObjectName(QStringLiteral("DBSelectTemplatesDlg"));
    setWindowTitle(QStringLiteral("Select Templates"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_templates->setObjectName(QStringLiteral("TemplatesLB"));
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addWidget(m_templates, 1);
    layout->addLayout(buttons);
    resize(340, 300);

    connect(m_ok, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("OKButton_Click"), [this] { OKButton_Click(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        HandlerGuard::Run(kModule, QStringLiteral("CancelButton_Click"), [this] { CancelButton_Click(); });
    });
    // Runs last, when all the widgets that the form style applies to exist.
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

void DBSelectTemplatesDlg::Form_Load()
{
    m_cancelled = true;
    GlobalX::ApplyFormStyle(this);
}

void DBSelectTemplatesDlg::OKButton_Click()
{
    // Callers test this flag and not the result of exec, so it must be cleared here as well as
    // calling accept.
    m_cancelled = false;
    accept();
}

// Leaves the flag as Form_Load set it, just as Esc does, which QDialog also turns into reject.
void DBSelectTemplatesDlg::CancelButton_Click() { reject(); }

void DBSelectTemplatesDlg::DisableUI() { ::DisableUI(this); }
