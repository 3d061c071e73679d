#include "controls/CompanionWindow.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Large enough to read the notice, small enough to sit beside the document.
constexpr int kWidthPixels = 480;
constexpr int kHeightPixels = 320;

}  // namespace

CompanionWindow::CompanionWindow(const QString& name, const QString& caption, QWidget* owner)
    : QWidget(owner, Qt::Tool), mNotice(new QLabel(this))
{
    DebugMod::Proc trace(12190001);
    setObjectName(name);
    setWindowTitle(caption);
    // A closed window is unloaded: the next use makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    mNotice->setObjectName(QStringLiteral("Notice"));
    mNotice->setAlignment(Qt::AlignCenter);
    mNotice->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mNotice);
    resize(kWidthPixels, kHeightPixels);
    GlobalX::ApplyFormStyle(this);
}

QString CompanionWindow::Notice() const { return mNotice->text(); }

void CompanionWindow::SetNotice(const QString& text)
{
    mNotice->setText(text);
    // A window with something of its own to show has no notice in its way.
    mNotice->setVisible(!text.isEmpty());
}

void CompanionWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (mUnloaded)
        return;
    mUnloaded = true;
    Q_EMIT Unloaded();
}
