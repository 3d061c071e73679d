#include "core/ReportErrorFrm.h"

#include "core/GlobalX.h"
#include "core/InetTransfer.h"
#include "core/RegisterUserModule.h"
#include "core/WER.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* AddField(QGridLayout* grid, QWidget* owner, int row, const QString& labelName, const QString& caption,
                    const QString& boxName)
{
    auto* label = new QLabel(caption, owner);
    label->setObjectName(labelName);
    auto* box = new QLineEdit(owner);
    box->setObjectName(boxName);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

QPlainTextEdit* AddNote(QWidget* owner, const QString& name)
{
    auto* note = new QPlainTextEdit(owner);
    note->setObjectName(name);
    note->setReadOnly(true);
    note->setFrameShape(QFrame::NoFrame);
    note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note->setMaximumHeight(70);
    return note;
}

}  // namespace

ReportErrorFrm::ReportErrorFrm(QWidget* parent)
    : QDialog(parent),
      m_inet(new InetTransfer(this))
{
    setObjectName(QStringLiteral("ReportErrorFrm"));
    setWindowTitle(QStringLiteral("Kalorvane Error Reporting"));
    m_inet->setObjectName(QStringLiteral("Inet"));

    auto* layout = new QVBoxLayout(this);
    m_label1 = new QLabel(QStringLiteral("Kalorvane Error Reporting"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(m_label1);
    m_info = AddNote(this, QStringLiteral("Info"));
    layout->addWidget(m_info);

    auto* grid = new QGridLayout;
    m_nameBox = AddField(grid, this, 0, QStringLiteral("Label3"), QStringLiteral("Name:"), QStringLiteral("NameBox"));
    m_emailBox = AddField(grid, this, 1, QStringLiteral("Label2"), QStringLiteral("Email:"), QStringLiteral("EmailBox"));
    m_telephoneBox = AddField(grid, this, 2, QStringLiteral("Label4"), QStringLiteral("Telephone:"),
                              QStringLiteral("TelephoneBox"));
    m_orgBox = AddField(grid, this, 3, QStringLiteral("Label5"), QStringLiteral("Organisation:"),
                        QStringLiteral("OrgBox"));
    layout->addLayout(grid);

    m_info2 = AddNote(this, QStringLiteral("Info2"));
    layout->addWidget(m_info2);

    auto* buttons = new QHBoxLayout;
    m_yesCmd = new QPushButton(QStringLiteral("Yes, please advise me if a fix is available."), this);
    m_yesCmd->setObjectName(QStringLiteral("YesCmd"));
    m_noCmd = new QPushButton(QStringLiteral("No, thanks."), this);
    m_noCmd->setObjectName(QStringLiteral("NoCmd"));
    buttons->addStretch();
    buttons->addWidget(m_yesCmd);
    buttons->addWidget(m_noCmd);
    layout->addLayout(buttons);

    connect(m_nameBox, &QLineEdit::textChanged, this, &ReportErrorFrm::NameBox_Change);
    connect(m_emailBox, &QLineEdit::textChanged, this, &ReportErrorFrm::EmailBox_Change);
    connect(m_yesCmd, &QPushButton::clicked, this, &ReportErrorFrm::YesCmd_Click);
    connect(m_noCmd, &QPushButton::clicked, this, &ReportErrorFrm::NoCmd_Click);

    Form_Load();
}

void ReportErrorFrm::Form_Load()
{
    m_nameBox->setText(RegisterUserModule::GetErrorReportingName());
    m_telephoneBox->setText(RegisterUserModule::GetErrorReportingTelephone());
    m_orgBox->setText(RegisterUserModule::GetErrorReportingOrganisation());
    m_emailBox->setText(RegisterUserModule::GetErrorReportingEmail());
    GlobalX::ApplyFormStyle(this);
    m_info->setPlainText(QStringLiteral("Kalorvane has detected that the last session did not close properly. "
                                        "Would you like to be advised ")
                         + QStringLiteral("if a fix for this issue is available?"));
    m_info2->setPlainText(QStringLiteral("If your problem is urgent please telephone. ")
                          + QStringLiteral("Note: You need to have a current maintenance and support plan for "
                                           "telephone support."));
    UpdateYesEnabled();
}

void ReportErrorFrm::UpdateYesEnabled()
{
    m_yesCmd->setEnabled(!m_nameBox->text().isEmpty() && !m_emailBox->text().isEmpty());
}

void ReportErrorFrm::NameBox_Change() { UpdateYesEnabled(); }

void ReportErrorFrm::EmailBox_Change() { UpdateYesEnabled(); }

void ReportErrorFrm::YesCmd_Click()
{
    try {
        RegisterUserModule::SaveErrorReportingName(m_nameBox->text());
        RegisterUserModule::SaveErrorReportingEmail(m_emailBox->text());
        RegisterUserModule::SaveErrorReportingTelephone(m_telephoneBox->text());
        RegisterUserModule::SaveErrorReportingOrganisation(m_orgBox->text());

        GlobalX::SetHourglass(this, true, false);
        m_yesCmd->setEnabled(false);
        m_noCmd->setEnabled(false);
        RegisterUserModule::SendErrorReport(*m_inet);
        m_yesCmd->setEnabled(true);
        m_noCmd->setEnabled(true);
        GlobalX::SetHourglass(this, false, false);

        if (m_inet->ResponseCode() != 0) {
            GlobalX::ShowErrorWithDetail(
                GlobalX::FormatAt(QStringLiteral("Unable to send details.\r\n\r\nError: @"), m_inet->ResponseText()),
                QString(), QString());
            return;
        }
        GlobalX::ShowInfo(QStringLiteral("Your details have been sent."));
        accept();
    } catch (...) {
        WER::ReportError(QStringLiteral("ReportErrorFrm"), QStringLiteral("YesCmd_Click"));
    }
}

void ReportErrorFrm::NoCmd_Click() { reject(); }
