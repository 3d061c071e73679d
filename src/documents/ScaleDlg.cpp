#include "documents/ScaleDlg.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "nutrition/CalcFunctions.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kModule = QStringLiteral("ScaleDlg");
}  // namespace

ScaleDlg::ScaleDlg(QWidget* parent)
    : QDialog(parent),
      mServes(new QLineEdit(this)),
      mOK(new QPushButton(QStringLiteral("OK"), this)),
      mCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Scale"));
    mServes->setObjectName(QStringLiteral("NumServes"));
    mOK->setObjectName(QStringLiteral("OKCmd"));
    mCancel->setObjectName(QStringLiteral("CancelCmd"));
    mOK->setDefault(true);
    mCancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("New number of serves"), mServes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mOK);
    buttons->addWidget(mCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(mOK, &QPushButton::clicked, this, &ScaleDlg::OK_Click);
    connect(mCancel, &QPushButton::clicked, this, &ScaleDlg::Cancel_Click);
    try {
        GlobalX::ApplyFormStyle(this);
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("Form_Load"));
    }
}

float ScaleDlg::NumServes() const { return CalcFunctions::ParseCodedValue(mServes->text()); }

void ScaleDlg::OK_Click()
{
    if (WER::Terminating())
        return;
    hide();
    done(QDialog::Accepted);
}

void ScaleDlg::Cancel_Click()
{
    if (WER::Terminating())
        return;
    mServes->clear();
    hide();
    done(QDialog::Rejected);
}

void ScaleDlg::reject() { Cancel_Click(); }
