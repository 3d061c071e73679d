/*
 * Shows one fixed caption in a word-wrapped label, aligned to the top left, and stretches that
 * label over the whole pane whenever the resize handler runs.
 */
#include "labelling/CrossContactUC.h"

#include <QLabel>

const QString CrossContactUC::kModule = QStringLiteral("CrossContactUC");
const QString CrossContactUC::kCaption = QStringLiteral(
    "cross contact pane: follow-on from (precursor product); residue %, homogenous etc (as per VITAL procedure)");

CrossContactUC::CrossContactUC(QWidget* parent) : UserControl(kModule, parent), m_label(new QLabel(kCaption, this))
{
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CrossContactUC::UserControl_Resize() { m_label->setGeometry(0, 0, width(), height()); }
