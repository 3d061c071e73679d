#include "dbtools/DBPropertiesDlg.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "data/DatabaseTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DBPropertiesDlg::DBPropertiesDlg(QWidget* parent)
    : QDialog(parent)
    , m_title(new QLabel(this))
    , m_path(new QLabel(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    DebugMod::Proc trace(36106001);
    setObjectName(QStringLiteral("DBPropertiesDlg"));
    setWindowTitle(QStringLiteral("Database Properties"));
    m_title->setObjectName(QStringLiteral("DatabaseTitle"));
    m_path->setObjectName(QStringLiteral("DatabasePath"));
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_ok->setObjectName(QStringLiteral("OKCmd"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    auto* pending = new QLabel(DatabaseTools::NotAvailableText(QStringLiteral("Changing the database's properties")),
                               this);
    pending->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_path);
    layout->addWidget(pending);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(480, 220);

    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_cancelled = false;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    GlobalX::ApplyFormStyle(this);
}

void DBPropertiesDlg::Register()
{
    DatabaseDialogs::SetPropertiesDialogOpener([] { return std::make_unique<DBPropertiesDlg>(); });
}

void DBPropertiesDlg::SetDB(DBClass& database)
{
    DebugMod::Proc trace(36106002);
    setWindowTitle(database.DatabaseName() + QStringLiteral(" Properties"));
    m_title->setText(database.DatabaseName());
    m_path->setText(database.Path());
}

void DBPropertiesDlg::ShowModal(QWidget* owner)
{
    DebugMod::Proc trace(36106003);
    if (owner) {
        setParent(owner, windowFlags() | Qt::Dialog);
        setWindowModality(Qt::WindowModal);
    }
    m_cancelled = true;
    exec();
}
