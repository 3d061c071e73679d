/*
 * Wraps a QLineEdit whose prompt is ordinary text in the box: PromptShowing just compares the
 * content with m_defaultText, and Text and ApplyLook both follow that answer. The event filter
 * clears the prompt when focus arrives, puts it back when focus leaves an empty box, and turns
 * plain Up and Down into signals. Changes of text pass through BoxChanged, which raises Change
 * unless m_suppress is set.
 */
#include "controls/TextBox2.h"

#include "core/GlobalX.h"
#include "platform/SystemColours.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
const QString kDefaultText = QStringLiteral("DefaultText");
}  // namespace

TextBox2::TextBox2(QWidget* parent)
    : UserControl(QStringLiteral("TextBox2"), parent)
    , m_box(new QLineEdit(this))
{
    m_box->setObjectName(QStringLiteral("Text1"));
    m_box->installEventFilter(this);
    setFocusProxy(m_box);
    connect(m_box, &QLineEdit::textChanged, this,
            [this] { Handle("Text1_Change", [this] { BoxChanged(); }); });
    ApplyLook();
    UserControl_Resize();
}

QString TextBox2::Text() const { return PromptShowing() ? QString() : m_box->text(); }

// QLineEdit signals only a real difference, so setting the text already there raises no Change.
void TextBox2::SetText(const QString& text) { m_box->setText(text); }

bool TextBox2::Enabled() const { return m_box->isEnabled(); }

void TextBox2::SetDefaultText(const QString& text)
{
    m_defaultText = text;
    Q_EMIT PropertyChanged(kDefaultText);
}

QFont TextBox2::Font() const { return m_box->font(); }

void TextBox2::SetFont(const QFont& font)
{
    GlobalX::ApplyFont(m_box, &font);
    // The given font's italic flag does not survive: it is set again from whether the prompt
    // shows.
    ApplyLook();
}

void TextBox2::DisableUI()
{
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        ::DisableUI(child);
        child->setEnabled(false);
    }
}

void TextBox2::ReadProperties(const QVariantMap& bag)
{
    m_defaultText = bag.value(kDefaultText).toString();
    // m_defaultText must be set first, because the look is chosen by comparing the box with it.
    SetQuietly(m_defaultText);
}

void TextBox2::WriteProperties(QVariantMap& bag) const
{
    // Removing the entry clears an older value when the bag is reused.
    if (m_defaultText.isEmpty())
        bag.remove(kDefaultText);
    else
        bag.insert(kDefaultText, m_defaultText);
}

bool TextBox2::PromptShowing() const { return m_box->text() == m_defaultText; }

void TextBox2::UserControl_Resize() { m_box->setGeometry(0, 0, width(), height()); }

bool TextBox2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            // Errors of the listeners reach the sender of the key.
            auto* key = static_cast<QKeyEvent*>(event);
            // Only these three modifiers count, so arrows on the numeric pad, which carry a keypad
            // modifier, still move.
            const bool plain = !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
            if (plain && key->key() == Qt::Key_Up) {
                Q_EMIT KeyMoveUp();
                return true;
            }
            if (plain && key->key() == Qt::Key_Down) {
                Q_EMIT KeyMoveDown();
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            Handle("Text1_GotFocus", [this] { FocusArrives(); });
            break;
        case QEvent::FocusOut:
            Handle("Text1_LostFocus", [this] { FocusLeaves(); });
            break;
        default:
            break;
        }
    }
    return UserControl::eventFilter(watched, event);
}

void TextBox2::ApplyLook()
{
    const bool prompt = PromptShowing();
    QPalette palette = m_box->palette();
    palette.setColor(QPalette::Text, prompt ? QColor(100, 100, 100) : SystemColours::Resolve(SystemColours::WindowText));
    m_box->setPalette(palette);
    QFont font = m_box->font();
    font.setItalic(prompt);
    m_box->setFont(font);
}

void TextBox2::BoxChanged()
{
    // The look is updated even when Change is suppressed.
    ApplyLook();
    if (!m_suppress)
        Q_EMIT Change();
}

void TextBox2::FocusArrives()
{
    // Typed text stays and is selected for overwriting. Clearing the prompt needs no Change, as
    // Text reads "" before and after.
    if (PromptShowing())
        SetQuietly(QString());
    m_box->selectAll();
}

void TextBox2::FocusLeaves()
{
    if (m_box->text().isEmpty())
        m_box->setText(m_defaultText);
}

void TextBox2::SetQuietly(const QString& text)
{
    m_suppress = true;
    m_box->setText(text);
    m_suppress = false;
    // Needed when the box already holds the text: no signal fires then, yet a new m_defaultText
    // may have turned that text into the prompt.
    ApplyLook();
}
