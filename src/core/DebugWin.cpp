#include "core/DebugWin.h"

#include "core/Switches.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Debug");
constexpr int kMaxLines = 1000;
// The window was designed 2070 twips wide inside; 15 twips make a pixel.
constexpr int kInnerWidth = 2070 / 15;
constexpr int kHeight = 4000 / 15;
constexpr int kScreenMargin = 500 / 15;
}  // namespace

DebugWin::DebugWin(QWidget* owner)
    : QWidget(owner, Qt::Tool),
      m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("DebugWin"));
    setWindowTitle(kCaption);
    m_list->setObjectName(QStringLiteral("debuglist"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    PlaceOnScreen();
}

void DebugWin::PlaceOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const int height = DevEnvSwitch() ? area.height() - kScreenMargin : kHeight;
    const int left = std::max(0, area.right() - kInnerWidth);
    const int top = std::max(0, area.bottom() - kScreenMargin - height);
    setGeometry(left, top, kInnerWidth, height);
}

void DebugWin::AddItem(const QString& text)
{
    const QString caption = windowTitle();
    setWindowTitle(caption.size() < 31 ? caption + QLatin1Char('.') : kCaption);
    if (m_list->count() > kMaxLines)
        m_list->clear();
    m_list->addItem(text);
    m_list->setCurrentRow(m_list->count() - 1);
    m_list->update();
}

void DebugWin::Clear() { m_list->clear(); }

QString DebugWin::LastMsg() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

void DebugWin::SetLastMsg(const QString& text)
{
    if (QListWidgetItem* item = m_list->currentItem()) {
        item->setText(text);
        m_list->update();
    }
}

int DebugWin::Count() const { return m_list->count(); }
