/*
 * Lays out a small tool window, an editable combo box above a two-column grid, and fills the grid
 * with fixed captions. A double click on the grid passes the cell under the mouse to the
 * before-edit step, which chooses an editor list by row. The choice stays in mEditList, where
 * EditList() reads it.
 */
#include "reports/LabelLayoutForm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "platform/GridView.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"
#include "platform/UserControl.h"

#include <QComboBox>

namespace {

const QString kLayoutFormModule = QStringLiteral("LabelLayoutForm");
// The rows of the property grid.
const char* const kLayoutItems[] = {"Font", "Alignment", "Capitalization", "Top Border", "Bottom Border", "Font|"};

}  // namespace

LabelLayoutForm::LabelLayoutForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , mSections(new QComboBox(this))
    , mPropertiesGrid(new GridView(this))
{
    setObjectName(QStringLiteral("LabelLayoutForm"));
    setWindowTitle(QStringLiteral("Advanced Label Properties"));
    resize(Twips::SizeToPixels(3855), Twips::SizeToPixels(5355));
    mSections->setObjectName(QStringLiteral("Sections"));
    mSections->setEditable(true);
    mSections->setEditText(QStringLiteral("Combo1"));
    mSections->setGeometry(Twips::ToPixels(QRectF(45, 45, 3705, 315)));
    mPropertiesGrid->setObjectName(QStringLiteral("PropertiesGrid"));
    mPropertiesGrid->setGeometry(Twips::ToPixels(QRectF(90, 405, 3615, 3030)));
    mPropertiesGrid->Grid().SetCols(2);
    mPropertiesGrid->Grid().SetColWidth(0, 1600);
    mPropertiesGrid->Grid().SetColWidth(1, 1900);
    connect(mPropertiesGrid, &GridView::DblClick, this, [this] {
        HandlerGuard::Run(kLayoutFormModule, QStringLiteral("PropertiesGrid_BeforeEdit"), [this] {
            PropertiesGrid_BeforeEdit(mPropertiesGrid->MouseRow(), mPropertiesGrid->MouseCol());
        });
    });
    // Runs last, since it fills the grid that the lines above create and size.
    HandlerGuard::Run(kLayoutFormModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

void LabelLayoutForm::Form_Load()
{
    DebugMod::Proc trace(23116003);
    GlobalX::ApplyFormStyle(this);
    GridModel& grid = mPropertiesGrid->Grid();
    // Emptying the grid first makes its row numbers follow kLayoutItems: "Font" is row 0 and
    // "Alignment" row 1, the numbers PropertiesGrid_BeforeEdit switches on.
    grid.SetRows(0);
    for (const char* item : kLayoutItems)
        grid.AddItem(QString::fromLatin1(item));
}

// The row alone decides. A double click on row 1 and then on row 3 still leaves "Yes|No", while
// row 4 empties the list.
void LabelLayoutForm::PropertiesGrid_BeforeEdit(int32_t row, int32_t col)
{
    Q_UNUSED(col);
    switch (row) {
    case 0:
        mEditList = QStringLiteral("...");
        break;
    case 1:
        mEditList = QStringLiteral("Yes|No");
        break;
    case 2:
    case 3:
        // These rows keep the list set last.
        break;
    default:
        mEditList.clear();
        break;
    }
}

// Without the leading :: the name would find this member, which takes no argument, and the call
// would not compile.
void LabelLayoutForm::DisableUI() { ::DisableUI(this); }
