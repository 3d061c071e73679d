/*
 * Builds a fixed-size grid with captions in row 0 and a sample in row 1, and shifts column numbers
 * so that callers never count the hidden selector column. A change of the container's font is
 * passed on through UserControl_AmbientChanged.
 */
#include "panes/CostsGrid.h"

#include "platform/ControlPlacement.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QStringList>

namespace Place = ControlPlacement;

namespace {

// The grid's column 0 is its row-selector column, which this grid does not
// show: the costing columns are grid columns 1 to 5.
constexpr int32_t kFirstCol = 1;

// This list and the sample below need kCols entries each, since the constructor indexes both up to
// kCols - 1.
const QStringList kCaptions = {QStringLiteral("Name"), QStringLiteral("Cost ($)"), QStringLiteral("Quantity"),
                               QStringLiteral("Measure"), QStringLiteral("EP factor")};
const QStringList kSample = {QStringLiteral("raw mat name 1"), QStringLiteral("$1.209"), QStringLiteral("5"),
                             QStringLiteral("kg"), QStringLiteral("100%")};

}  // namespace

CostsGrid::CostsGrid(QWidget* parent) : UserControl(QStringLiteral("CostsGrid"), parent)
{
    mCosts = new GridView(this);
    mCosts->setObjectName(QStringLiteral("Costs"));
    Place::Move(mCosts, 225, 180, 4155, 1635);
    GridModel& grid = mCosts->Grid();
    grid.SetRows(kRows);
    // Five costing columns and the selector make six.
    grid.SetCols(kCols + kFirstCol);
    grid.SetColWidth(0, 0);
    for (int32_t col = 0; col < kCols; ++col) {
        grid.SetTextMatrix(0, col + kFirstCol, kCaptions.at(col));
        grid.SetTextMatrix(1, col + kFirstCol, kSample.at(col));
    }
}

QString CostsGrid::Text(int32_t row, int32_t col) const
{
    // Caller column 1 is grid column 2, so Text(1, 1) starts out as "$1.209".
    return mCosts->Grid().TextMatrix(row, col + kFirstCol);
}

void CostsGrid::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
}
