/*
 * Lets the user type a folder path or pick one with a browse button. The edit box's text is the
 * only store of the path, so path() returns whatever was typed, with no check that the folder
 * exists. Arrange places both children from the control's current width, and runs at construction,
 * on a resize and after a change of the ambient font.
 */
#include "controls/FolderCtl.h"

#include "controls/ControlDesign.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/SHFolders.h"
#include "platform/Twips.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// The button's width as designed, in twips.
constexpr double kBrowseWidth = 375.0;
}  // namespace

FolderCtl::FolderCtl(QWidget* parent)
    : UserControl(QStringLiteral("FolderCtl"), parent),
      m_path(new QLineEdit(this)),
      m_browse(new QPushButton(QStringLiteral("..."), this))
{
    m_path->setObjectName(QStringLiteral("mPath"));
    m_browse->setObjectName(QStringLiteral("BrowseCmd"));
    QFont design(QStringLiteral("Segoe UI"), 9);
    m_path->setFont(design);
    m_browse->setFont(design);
    m_browse->resize(Twips::SizeToPixels(kBrowseWidth), m_path->sizeHint().height());
    m_browse->setToolTip(QStringLiteral("Choose the folder"));
    m_path->resize(m_path->width(), m_path->sizeHint().height());
    // Focus given to the control goes to the path box.
    setFocusProxy(m_path);
    connect(m_browse, &QPushButton::clicked, this, [this] { Handle("BrowseCmd_Click", [this] { BrowseCmd_Click(); }); });
    // The control takes its height from the path box, so the box must have its final height by
    // now.
    SetHeight(Twips::FromPixels(m_path->height()));
    Arrange();
}

QString FolderCtl::path() const { return m_path->text(); }

void FolderCtl::Setpath(const QString& path) { m_path->setText(path); }

void FolderCtl::DisableUI()
{
    setEnabled(false);
    ControlDesign::DisableChildren(this);
}

void FolderCtl::BrowseCmd_Click()
{
    DebugMod::Proc trace(12113302);
    const QString chosen = SHFolders::BrowseForFolder(this, m_path->text());
    // An empty answer leaves the present path in place.
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

void FolderCtl::UserControl_Resize()
{
    Handle("UserControl_Resize", [this] { Arrange(); });
}

void FolderCtl::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(ControlDesign::kFont, Qt::CaseInsensitive) != 0)
        return;
    FollowAmbientFont();
    Arrange();
}

// The button at the right edge (at the left when the control is narrower
// than the button), the path box filling the width left of it.
void FolderCtl::Arrange()
{
    const double buttonWidth = Twips::FromPixels(m_browse->width());
    // A width of 3000 twips with a button of 375 puts the button at 2625; a width of 300 would
    // give -75, which becomes 0 and leaves the path box no width.
    const double buttonLeft = GlobalX::NonNegative(static_cast<int32_t>(Rounding::RoundHalfEven(ScaleWidth() - buttonWidth)));
    m_browse->move(Twips::ToPixels(buttonLeft), 0);
    m_path->setGeometry(0, 0, Twips::SizeToPixels(buttonLeft), m_path->height());
}
