#include "controls/EntryNote.h"

#include <QLabel>
#include <QWidget>

namespace {

QString NoteName(const QWidget* box) { return box->objectName() + QStringLiteral("Note"); }

QLabel* MakeNote(QWidget* box)
{
    auto* note = new QLabel(box->parentWidget());
    note->setObjectName(NoteName(box));
    note->setWordWrap(true);
    note->setFrameShape(QFrame::Box);
    note->setMargin(2);
    note->setAutoFillBackground(true);
    note->setForegroundRole(QPalette::ToolTipText);
    note->setBackgroundRole(QPalette::ToolTipBase);
    note->setFocusPolicy(Qt::NoFocus);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    return note;
}

}  // namespace

QLabel* EntryNote::Of(const QWidget* box)
{
    if (!box || !box->parentWidget())
        return nullptr;
    return box->parentWidget()->findChild<QLabel*>(NoteName(box), Qt::FindDirectChildrenOnly);
}

void EntryNote::Show(QWidget* box, const QString& text)
{
    if (!box || !box->parentWidget())
        return;
    QLabel* note = Of(box);
    if (!note)
        note = MakeNote(box);
    note->setText(text);
    // Below the box, as wide as the pane lets it be from the box's left.
    const QWidget* pane = box->parentWidget();
    const int left = std::max(0, std::min(box->x(), pane->width() - 200));
    const int width = std::max(120, std::min(pane->width() - left, 320));
    note->setFixedWidth(width);
    note->adjustSize();
    // Above the box when the pane has no room for it below (a box on the
    // last rows of a grid), so that the whole of it reads.
    int top = box->geometry().bottom() + 1;
    if (top + note->height() > pane->height() && box->y() - note->height() - 1 >= 0)
        top = box->y() - note->height() - 1;
    note->move(left, top);
    note->raise();
    note->show();
}

void EntryNote::Hide(QWidget* box)
{
    if (QLabel* note = Of(box))
        note->hide();
}

QString EntryNote::Text(const QWidget* box)
{
    const QLabel* note = Of(box);
    return note && !note->isHidden() ? note->text() : QString();
}
