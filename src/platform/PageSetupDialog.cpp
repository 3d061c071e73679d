/*
 * Shows a page layout in a modal dialog and builds a new layout from what the user leaves in it.
 * Edit runs the whole course: the constructor fills the controls from the layout, exec waits for
 * the user, and Layout reads the controls back only after OK. Each entry of the paper list carries
 * its QPageSize as item data, so no name has to be looked up again. The unit is chosen once from
 * the locale and serves both for filling the margin boxes and for reading them.
 */
#include "platform/PageSetupDialog.h"

#include "core/GlobalX.h"

#include "platform/Printers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The papers of the program's own printer, and of a queue that names none.
constexpr QPageSize::PageSizeId kUsualPapers[] = {
    QPageSize::A3,     QPageSize::A4,     QPageSize::A5,        QPageSize::B5,
    QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid,
};

// Names, captions and the constructor's values all follow the order of the Side enum, by which
// Layout reads the boxes; a change of order has to be made in all of them.
const char* const kSideNames[] = {"MarginLeft", "MarginTop", "MarginRight", "MarginBottom"};
const char* const kSideCaptions[] = {"&Left:", "&Top:", "&Right:", "&Bottom:"};

// All custom papers share one id, so two of them are compared by their size in points. A custom
// paper never equals a standard one, whatever its size.
bool SamePaper(const QPageSize& a, const QPageSize& b)
{
    if (a.id() != QPageSize::Custom || b.id() != QPageSize::Custom)
        return a.id() == b.id();
    return a.size(QPageSize::Point) == b.size(QPageSize::Point);
}

}  // namespace

PageSetupDialog::PageSetupDialog(const QPageLayout& layout, const QString& device, QWidget* parent)
    : QDialog(parent),
      mPaper(new QComboBox(this)),
      mPortrait(new QRadioButton(QStringLiteral("&Portrait"), this)),
      mLandscape(new QRadioButton(QStringLiteral("L&andscape"), this)),
      mUnit(QLocale().measurementSystem() == QLocale::MetricSystem ? QPageLayout::Millimeter : QPageLayout::Inch)
{
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(QStringLiteral("Page Setup"));
    mPaper->setObjectName(QStringLiteral("PaperSize"));
    mPortrait->setObjectName(QStringLiteral("Portrait"));
    mLandscape->setObjectName(QStringLiteral("Landscape"));
    FillPapers(device, layout.pageSize());

    auto* paperBox = new QGroupBox(QStringLiteral("Paper"), this);
    auto* paperForm = new QFormLayout(paperBox);
    paperForm->addRow(QStringLiteral("Si&ze:"), mPaper);

    auto* orientationBox = new QGroupBox(QStringLiteral("Orientation"), this);
    auto* orientationRow = new QHBoxLayout(orientationBox);
    orientationRow->addWidget(mPortrait);
    orientationRow->addWidget(mLandscape);
    (layout.orientation() == QPageLayout::Landscape ? mLandscape : mPortrait)->setChecked(true);

    const bool inches = mUnit == QPageLayout::Inch;
    auto* marginsBox = new QGroupBox(inches ? QStringLiteral("Margins (inches)") : QStringLiteral("Margins (millimetres)"),
                                     this);
    auto* marginsForm = new QFormLayout(marginsBox);
    const QMarginsF margins = layout.margins(mUnit);
    const double values[] = {margins.left(), margins.top(), margins.right(), margins.bottom()};
    for (int side = 0; side < 4; ++side) {
        auto* box = new QDoubleSpinBox(marginsBox);
        box->setObjectName(QLatin1String(kSideNames[side]));
        // Decimals and range are set before the value because the box rounds and clamps to them:
        // under the default upper limit of 99.99 a margin of 150 mm would be cut short. In
        // millimetres 12.34 shows as 12.3, and that is what Layout reads back.
        box->setDecimals(inches ? 2 : 1);
        box->setSingleStep(inches ? 0.1 : 1.0);
        box->setRange(0, inches ? 10.0 : 250.0);
        box->setValue(values[side]);
        mMargins[side] = box;
        marginsForm->addRow(QString::fromLatin1(kSideCaptions[side]), box);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(paperBox);
    column->addWidget(orientationBox);
    column->addWidget(marginsBox);
    column->addWidget(buttons);
    GlobalX::KeepCaptionWhole(this);
}

void PageSetupDialog::FillPapers(const QString& device, const QPageSize& inUse)
{
    QList<QPageSize> papers;
    // The program's own printer is no system queue, so it is not looked up. A name the system does
    // not know gives a null info, and the list falls back to the usual papers.
    if (!device.isEmpty() && device != Printers::kPdfPrinter) {
        const QPrinterInfo printer = QPrinterInfo::printerInfo(device);
        if (!printer.isNull())
            papers = printer.supportedPageSizes();
    }
    if (papers.isEmpty()) {
        for (const QPageSize::PageSizeId id : kUsualPapers)
            papers << QPageSize(id);
    }
    int current = -1;
    for (int i = 0; i < papers.size(); ++i) {
        if (SamePaper(papers[i], inUse))
            current = i;
    }
    // A paper the printer does not list is added at the end, so that confirming without a change
    // keeps it. An invalid one is not added, and the first entry is then chosen.
    if (current < 0 && inUse.isValid()) {
        papers << inUse;
        current = static_cast<int>(papers.size()) - 1;
    }
    for (const QPageSize& paper : papers)
        mPaper->addItem(paper.name(), QVariant::fromValue(paper));
    mPaper->setCurrentIndex(std::max(0, current));
}

QPageLayout PageSetupDialog::Layout() const
{
    const QPageSize paper = mPaper->currentData().value<QPageSize>();
    const QMarginsF margins(mMargins[Left]->value(), mMargins[Top]->value(), mMargins[Right]->value(),
                            mMargins[Bottom]->value());
    // The layout starts with empty margins but already in mUnit, so that setMargins takes the
    // boxes' numbers in the unit they were shown in.
    QPageLayout layout(paper, mLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       mUnit);
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(margins);
    return layout;
}

bool PageSetupDialog::Edit(QPageLayout& layout, const QString& device, QWidget* parent)
{
    PageSetupDialog dialog(layout, device, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's layout is written only here, after the user confirmed.
    layout = dialog.Layout();
    return true;
}
