#include "controls/SelectOnFocus.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

class SelectOnFocusFilter : public QObject
{
public:
    static constexpr const char* kName = "SelectOnFocus";

    explicit SelectOnFocusFilter(QLineEdit* box) : QObject(box), m_box(box)
    {
        setObjectName(QLatin1String(kName));
        box->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A click's own press would start dragging a selection made
            // now: its release chooses.
            m_clickGaveFocus = reason == Qt::MouseFocusReason;
            if (!m_clickGaveFocus && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                m_box->selectAll();
            break;
        }
        case QEvent::FocusOut:
            m_clickGaveFocus = false;
            break;
        case QEvent::MouseButtonPress:
            if (m_clickGaveFocus)
                m_pressedAt = static_cast<QMouseEvent*>(event)->position().toPoint();
            break;
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (!m_clickGaveFocus || release->button() != Qt::LeftButton)
                break;
            m_clickGaveFocus = false;
            const bool dragged = (release->position().toPoint() - m_pressedAt).manhattanLength() >=
                                 QApplication::startDragDistance();
            m_box->event(event);
            if (!dragged && !m_box->hasSelectedText())
                m_box->selectAll();
            return true;
        }
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit* m_box;
    bool m_clickGaveFocus = false;
    QPoint m_pressedAt;
};

}  // namespace

void SelectOnFocus::Install(QLineEdit* box)
{
    if (box && !box->findChild<QObject*>(QLatin1String(SelectOnFocusFilter::kName), Qt::FindDirectChildrenOnly))
        new SelectOnFocusFilter(box);
}

void SelectOnFocus::Install(QComboBox* list)
{
    if (list && list->lineEdit())
        Install(list->lineEdit());
}
