#pragma once
// The page set-up of a report: paper, orientation and margins. It opens on
// the page set-up in use and gives it back changed only when the user
// confirms; Cancel leaves the layout as it came. The papers offered are
// those the printer takes (every usual paper for the program's own "PDF
// file" printer, or a queue that names none), and always the paper in use.
// Margins show in millimetres, or in inches where the user's locale
// measures in inches.

#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

class PageSetupDialog : public QDialog
{
    Q_OBJECT
public:
    PageSetupDialog(const QPageLayout& layout, const QString& device, QWidget* parent = nullptr);

    // The layout as the dialog shows it now.
    QPageLayout Layout() const;

    QComboBox* Paper() const { return mPaper; }
    QRadioButton* Portrait() const { return mPortrait; }
    QRadioButton* Landscape() const { return mLandscape; }
    QDoubleSpinBox* Margin(int side) const { return mMargins[side]; }
    // The margins' order.
    enum Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };

    // Shows the dialog on the layout; true, with the layout changed, when the
    // user confirms.
    static bool Edit(QPageLayout& layout, const QString& device, QWidget* parent);

private:
    void FillPapers(const QString& device, const QPageSize& inUse);

    QComboBox* mPaper;
    QRadioButton* mPortrait;
    QRadioButton* mLandscape;
    QDoubleSpinBox* mMargins[4];
    QPageLayout::Unit mUnit;
};
