/*
 * Keeps a stack of base-on rows, binds them to a document host and lays out those in use from the
 * top down. Init marks and shows the rows that apply but does not place them itself; Refresh2 or a
 * resize does that. A change in a row is passed on as Changed, and each layout ends with Resized,
 * so the owner can follow the new height.
 */
#include "panes/OverridesBaseOnSetUC.h"

#include "controls/DocumentControl.h"
#include "controls/DrawFunctions.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "panes/OverridesBaseOnUC.h"
#include "platform/Twips.h"

#include <cmath>

const QString OverridesBaseOnSetUC::kModule = QStringLiteral("OverridesBaseOnSetUC");

namespace {

const QString kInUse = QStringLiteral("TRUE");

}  // namespace

OverridesBaseOnSetUC::OverridesBaseOnSetUC(QWidget* parent) : UserControl(kModule, parent)
{
    // Row 0 must exist before Init, because Font and ArrangeRows read it without a check.
    AddRow();
    SetBackColor(DrawFunctions::Grey(245));
}

OverridesBaseOnUC* OverridesBaseOnSetUC::AddRow()
{
    auto* row = new OverridesBaseOnUC(this);
    const int32_t index = static_cast<int32_t>(mBaseOn.size());
    row->setObjectName(QStringLiteral("BaseOn%1").arg(index));
    connect(row, &OverridesBaseOnUC::Changed, this, [this, index] { BaseOn_Changed(index); });
    mBaseOn.append(row);
    return row;
}

void OverridesBaseOnSetUC::Init(DocumentControl* host)
{
    DebugMod::Proc trace(18205001);
    mHost = host;
    // Tops the set up to five rows: four are added on the first call, none when Init runs again.
    while (mBaseOn.size() - 1 <= 3)
        AddRow();
    WER::Assert(mBaseOn.size() - 1 == 4, QStringLiteral("OV748374"));
    for (int32_t index = 0; index < kRowCount; ++index)
        mBaseOn[index]->Init(host, kGroups[index]);
    const QFont first = mBaseOn[0]->Font();
    for (OverridesBaseOnUC* row : mBaseOn) {
        const bool inUse = row->IsDefinedForDoc();
        ControlInfo::SetTag(row, inUse ? kInUse : QString());
        row->setVisible(inUse);
        row->SetFont(first);
    }
}

QString OverridesBaseOnSetUC::Mark(const OverridesBaseOnUC* row)
{
    return ControlInfo::Tag(row);
}

void OverridesBaseOnSetUC::Refresh2()
{
    ArrangeRows();
}

void OverridesBaseOnSetUC::ArrangeRows()
{
    DebugMod::Proc trace(18205002);
    // SetHeight and the listeners of Resized can lead back here through the resize handler; the
    // counter turns such nested calls away.
    if (mArranging >= 1)
        return;
    ++mArranging;
    // The rows stand from the set's own top edge; nothing scrolls it.
    double y = std::round(kTopMargin);
    // One pixel less than row 0's height, so neighbours overlap by a pixel: at 15 twips a pixel,
    // rows of 300 advance by 285.
    const double step = GlobalX::NonNegative(
        static_cast<int32_t>(std::round(mBaseOn[0]->Height() - Twips::PerPixel())));
    for (OverridesBaseOnUC* row : mBaseOn) {
        row->Move(0, y, ScaleWidth(), row->Height());
        // A row counts by its mark or by being shown, so a row made visible
        // by hand still takes its place.
        if (!Mark(row).isEmpty() || !row->isHidden()) {
            row->raise();
            y += step;
        }
    }
    // Adds back the pixel the last row's step left out.
    SetHeight(y + Twips::PerPixel());
    Q_EMIT Resized();
    --mArranging;
}

void OverridesBaseOnSetUC::BaseOn_Changed(int32_t index)
{
    Handle("BaseOn_Changed", [this, index] {
        (void)index;
        Q_EMIT Changed();
    });
}

QFont OverridesBaseOnSetUC::Font() const
{
    return mBaseOn[0]->Font();
}

void OverridesBaseOnSetUC::SetFont(const QFont& given)
{
    ControlInfo::ApplyFontToAll(this, given);
}

void OverridesBaseOnSetUC::UserControl_Resize()
{
    Handle("UserControl_Resize", [this] { ArrangeRows(); });
}

void OverridesBaseOnSetUC::UserControl_AmbientChanged(const QString& propertyName)
{
    Handle("UserControl_AmbientChanged", [this, &propertyName] {
        if (propertyName.compare(QStringLiteral("Font"), Qt::CaseInsensitive) == 0)
            FollowAmbientFont();
        SetBackColor(AmbientBackColor());
    });
}
