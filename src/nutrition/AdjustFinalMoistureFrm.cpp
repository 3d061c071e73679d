/*
 * Builds a small dialog in its constructor and can disable all of it on request. Every widget has
 * the dialog as its parent, so Qt deletes it with the dialog and the member pointers own nothing.
 * The shared form style is applied last, once all the children exist.
 */
#include "nutrition/AdjustFinalMoistureFrm.h"

#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AdjustFinalMoistureFrm::AdjustFinalMoistureFrm(QWidget* owner)
    : QDialog(owner)
{
    DebugMod::Proc trace(4143201);
    setObjectName(QStringLiteral("AdjustFinalMoistureFrm"));
    setWindowTitle(QStringLiteral("Set Final Moisture"));

    m_moistureLabel = new QLabel(QStringLiteral("Final moisture:"), this);
    m_moistureLabel->setObjectName(QStringLiteral("Label1"));
    m_finalMoisture = new QLineEdit(this);
    m_finalMoisture->setObjectName(QStringLiteral("FinalMoisture"));
    m_moistureLabel->setBuddy(m_finalMoisture);
    m_note = new QLabel(QStringLiteral("Setting the final moisture adjusts the other nutrients and components of "
                                       "the food in proportion."),
                        this);
    m_note->setObjectName(QStringLiteral("Label2"));
    m_note->setWordWrap(true);
    m_okCmd = new QPushButton(QStringLiteral("OK"), this);
    m_okCmd->setObjectName(QStringLiteral("OKCmd"));
    // Enter in the edit box presses OK.
    m_okCmd->setDefault(true);
    m_cancelCmd = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelCmd->setObjectName(QStringLiteral("CancelCmd"));

    auto* layout = new QVBoxLayout(this);
    // Created without a parent; addLayout below hands it to the outer layout.
    auto* box = new QGridLayout;
    box->addWidget(m_moistureLabel, 0, 0);
    box->addWidget(m_finalMoisture, 0, 1);
    layout->addLayout(box);
    layout->addWidget(m_note);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_okCmd);
    buttons->addWidget(m_cancelCmd);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Ties the dialog's size to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    GlobalX::ApplyFormStyle(this);
}

void AdjustFinalMoistureFrm::DisableUI()
{
    DebugMod::Proc trace(4143202);
    setEnabled(false);
    // Disabling the dialog already blocks its children, but a widget disabled by its own call
    // stays disabled even if the dialog is enabled again.
    for (QObject* control : ControlInfo::Controls(this)) {
        if (control->isWidgetType())
            static_cast<QWidget*>(control)->setEnabled(false);
    }
}
