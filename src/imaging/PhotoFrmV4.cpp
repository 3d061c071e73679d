#include "imaging/PhotoFrmV4.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>

const QString PhotoFrmV4::kSyncNotAvailable =
    QStringLiteral("Image synchronisation is not available in this version of the program.");

PhotoFrmV4::PhotoFrmV4(QWidget* parent)
    : QWidget(parent)
    , m_notice(new QLabel(this))
{
    setObjectName(QStringLiteral("PhotoFrmV4"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    m_notice->setObjectName(QStringLiteral("ProductNameCaption"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setText(QStringLiteral("The product imaging workstation is not available in this version of the program."));
    layout->addWidget(m_notice);
    resize(900, 600);
}

QString PhotoFrmV4::Caption(const QString& country)
{
    QString caption = QStringLiteral("Product Imaging (Version %1.%2.%3) %4")
                          .arg(GlobalX::GetVersionMajor())
                          .arg(GlobalX::GetVersionMinor())
                          .arg(GlobalX::GetVersionRevision())
                          .arg(country);
    if (ExecutableName().contains(QLatin1String("test"), Qt::CaseInsensitive))
        caption += QStringLiteral(" TEST");
    return caption;
}

void PhotoFrmV4::Init(const QString& country)
{
    DebugMod::Proc trace(34101001);
    m_sessionCountry = country;
    setWindowTitle(Caption(country));
}

void PhotoFrmV4::SyncImages(bool quick)
{
    DebugMod::Proc trace(34141001);
    Q_UNUSED(quick);
    DebugMod::WriteLog(kSyncNotAvailable, false, true);
    std::fprintf(stderr, "%s\n", kSyncNotAvailable.toLocal8Bit().constData());
}

void PhotoFrmV4::closeEvent(QCloseEvent* event)
{
    event->accept();
    Q_EMIT Unloaded();
}
