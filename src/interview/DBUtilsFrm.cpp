/*
 * Builds a separate window with a title line above a notice that the processing steps are not
 * available. The title stays empty until Init binds a database and writes its name and path there.
 * Closing the window deletes it, so a plain pointer kept to it dangles afterwards.
 */
#include "interview/DBUtilsFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "data/DatabaseTools.h"

#include <QLabel>
#include <QVBoxLayout>

DBUtilsFrm::DBUtilsFrm(QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_title(new QLabel(this))
{
    DebugMod::Proc trace(28101001);
    setObjectName(QStringLiteral("DBUtilsFrm"));
    setWindowTitle(QStringLiteral("Database Utilities"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_title->setObjectName(QStringLiteral("DatabaseTitle"));
    auto* pending = new QLabel(DatabaseTools::NotAvailableText(QStringLiteral("The processing steps of a survey database")),
                               this);
    pending->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(pending);
    layout->addStretch(1);
    resize(420, 200);
    GlobalX::ApplyFormStyle(this);
}

void DBUtilsFrm::Init(std::shared_ptr<DBClass> database)
{
    DebugMod::Proc trace(28101002);
    // The window shares ownership, so the database lives at least as long as it is bound here.
    m_database = std::move(database);
    m_title->setText(m_database ? m_database->DatabaseName() + QStringLiteral(" (") + m_database->Path() +
                                      QLatin1Char(')')
                                : QString());
}
