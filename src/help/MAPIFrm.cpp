/*
 * Builds a small dialog holding a single explanatory label, and answers a sign-on request with an
 * information message and a false result, so a caller has to treat false as the normal outcome.
 */
#include "help/MAPIFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProductAddresses.h"
#include "help/HelpLayout.h"

#include <QLabel>

const QString MAPIFrm::kNotAvailable = QStringLiteral(
    "Sending mail from Kalorvane is not available.\r\n\r\nWrite to @ from your mail program, saying what you "
    "were doing and what Kalorvane showed.");

MAPIFrm::MAPIFrm(QWidget* owner)
    : QWidget(owner, Qt::Dialog),
      m_label1(new QLabel(QStringLiteral("Holds the mail functions, so that the other windows load even when no mail "
                                         "system is there."),
                          this))
{
    DebugMod::Proc trace(3814101);
    setObjectName(QStringLiteral("MAPIFrm"));
    setWindowTitle(QStringLiteral("MAPIFrm"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setWordWrap(true);
    HelpLayout::Place(m_label1, 90, 90, 1995, 2595);
    HelpLayout::SetClientSize(this, 2175, 2775);
}

bool MAPIFrm::SignOn()
{
    DebugMod::Proc trace(3814102);
    // The address goes into the text first and the product name is substituted afterwards, so the
    // substitution runs over the finished message, address included.
    GlobalX::ShowInfo(GlobalX::SubstituteProductName(GlobalX::FormatAt(kNotAvailable, ProductAddresses::InformationEmail())));
    return false;
}

void MAPIFrm::DisableUI() { HelpLayout::DisableAll(this); }
