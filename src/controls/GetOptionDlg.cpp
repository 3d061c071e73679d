#include "controls/GetOptionDlg.h"

#include "core/GlobalX.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Places a control by its twips.
template <typename Control>
Control* PlaceOptionControl(Control* control, const char* name, double left, double top, double width, double height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(Twips::ToPixels(QRectF(left, top, width, height)));
    return control;
}

}  // namespace

GetOptionDlg::GetOptionDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_label(PlaceOptionControl(new QLabel(QStringLiteral("Select Country:"), this), "Label1", 90, 135, 2265, 330)),
      m_options(PlaceOptionControl(new QListWidget(this), "OptionsLB", 45, 405, 4110, 4155)),
      m_ok(PlaceOptionControl(new QPushButton(QStringLiteral("OK"), this), "OKCmd", 45, 4635, 1185, 375)),
      m_cancel(PlaceOptionControl(new QPushButton(QStringLiteral("Cancel"), this), "CancelCmd", 1350, 4635, 1185, 375))
{
    setObjectName(QStringLiteral("GetOptionDlg"));
    setWindowTitle(QStringLiteral("Country"));
    setFixedSize(Twips::SizeToPixels(4230), Twips::SizeToPixels(5070));
    setModal(true);
    m_options->setSortingEnabled(false);
    m_options->setFocus();
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { OKCmd_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelCmd_Click(); });
    GlobalX::ApplyFormStyle(this);
}

void GetOptionDlg::Init(const TextDictionary& options)
{
    m_dictionary = options;
    m_options->clear();
    for (int i = 0; i < m_dictionary.Count(); ++i) {
        const QString key = m_dictionary.Keys().at(i);
        const QString item = m_dictionary.Items().at(i).toString();
        m_options->addItem(item.isEmpty() || item == key ? key : GlobalX::FormatAt(QStringLiteral("@ - @"), key, item));
    }
    if (m_options->count() > 0)
        m_options->setCurrentRow(0);
}

QString GetOptionDlg::value() const
{
    const int row = m_options->currentRow();
    if (row < 0 || !m_options->item(row)->isSelected() || row >= m_dictionary.Count())
        return QString();
    return m_dictionary.Keys().at(row);
}

void GetOptionDlg::OKCmd_Click() { accept(); }

void GetOptionDlg::CancelCmd_Click()
{
    m_options->clearSelection();
    m_options->setCurrentRow(-1);
    QDialog::reject();
}

void GetOptionDlg::reject() { CancelCmd_Click(); }
