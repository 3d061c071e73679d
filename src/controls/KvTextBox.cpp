/*
 * Wraps a plain text editor that loads one named value from a document host and stores it back.
 * Text has LF line breaks inside the editor and CR LF outside it, converted in Text and SetText.
 * Each change in the editor sets the dirty mark, and Update clears it once the transfer is done.
 */
#include "controls/KvTextBox.h"

#include "controls/ControlDesign.h"
#include "controls/DataPropertyHost.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"

#include <QMouseEvent>
#include <QPlainTextEdit>

using namespace ControlDesign;

namespace {
const QString kDataProperty = QStringLiteral("DataProperty");
const QString kDesignText = QStringLiteral("Text1");
constexpr int32_t kDefaultProperty = 1;

const QString kCrLf = QStringLiteral("\r\n");
const QString kLf = QStringLiteral("\n");
}  // namespace

KvTextBox::KvTextBox(QWidget* parent)
    : UserControl(QStringLiteral("TextBox"), parent)
    , m_box(new QPlainTextEdit(this))
    , m_input(new InputRelay(m_box->viewport(), m_box))
{
    m_box->setObjectName(QStringLiteral("Text1"));
    m_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab and Shift+Tab go on to the next and the previous control, as in
    // every text box of the desktop; the box is no place for tab characters.
    m_box->setTabChangesFocus(true);
    m_box->installEventFilter(m_input);
    // Focus given to the control goes on to the inner editor, so typing works at once.
    setFocusProxy(m_box);
    connect(m_box, &QPlainTextEdit::textChanged, this, [this] { m_dirty = true; });
    RelayKeys(this, m_input, QStringLiteral("Text1"));
    RelayMouse(this, m_input, QStringLiteral("Text1"));
    // A left-button release clicks as well.
    m_input->OnMouseUp = [this](MouseArgs& args) {
        Handle("Text1_MouseUp", [&] {
            Q_EMIT MouseUp(args);
            if (args.Button & MouseButtons::Left)
                Q_EMIT Click();
        });
    };
    m_input->OnDblClick = [this](MouseArgs&) { Handle("Text1_DblClick", [this] { Q_EMIT DblClick(); }); };
    UserControl_Resize();
}

QString KvTextBox::Text() const
{
    QString text = m_box->toPlainText();
    // Each LF becomes CR LF, so "a", LF, "b" comes out as 4 characters, not 3.
    return text.replace(kLf, kCrLf);
}

void KvTextBox::SetText(const QString& text)
{
    QString plain = text;
    plain.replace(kCrLf, kLf);
    // Setting equal text would still reset the cursor and undo history and mark the box dirty, so
    // it is skipped. Both sides must use LF here, or any text with several lines would look
    // changed.
    if (plain != m_box->toPlainText())
        m_box->setPlainText(plain);
    // Sent even when the text was the same.
    Q_EMIT PropertyChanged(kText);
}

void KvTextBox::SetDataSource(const QString& name)
{
    m_dataSource = name;
    Q_EMIT PropertyChanged(kDataSource);
}

void KvTextBox::SetDataProperty(int32_t code)
{
    m_dataProperty = code;
    Q_EMIT PropertyChanged(kDataProperty);
}

QString KvTextBox::PropName(int16_t code)
{
    switch (code) {
    case 0:
        return QStringLiteral("Description");
    case 1:
        return QStringLiteral("Notes");
    case 2:
        return QStringLiteral("Method");
    default:
        WER::Assert(false, QStringLiteral("TB79869876-KvTextBox"));
        return QString();
    }
}

QString KvTextBox::Name() const { return PropName(static_cast<int16_t>(m_dataProperty)); }

void KvTextBox::Update(QObject* host, bool toDocument, bool)
{
    DebugMod::Proc trace(12120001);
    // A null host or one of another type gives null here and raises error 438 before anything is
    // read or stored.
    auto* document = dynamic_cast<DataPropertyHost*>(host);
    if (!document)
        Err::Raise(438, QStringLiteral("KvTextBox"), QStringLiteral("Object doesn't support this property or method: DataProperty"));
    const QString name = Name();
    if (toDocument) {
        document->SetDataProperty(name, QVariant(Text()));
    } else {
        const QVariant value = document->DataProperty(name);
        // A null value loads as empty text.
        SetText(value.isNull() ? QString() : value.toString());
    }
    // Has to come last: SetText above marks the box dirty through textChanged, though a freshly
    // loaded value is no edit. An exception on the way skips this line and keeps the mark.
    m_dirty = false;
}

void KvTextBox::DisableUI()
{
    setEnabled(false);
    DisableChildren(this);
}

void KvTextBox::ReadProperties(const QVariantMap& bag)
{
    Handle("UserControl_ReadProperties", [&] {
        // Fields are set directly rather than through the setters, so loading a design sends no
        // PropertyChanged.
        m_dataSource = bag.value(kDataSource).toString();
        m_dataProperty = bag.value(kDataProperty, kDefaultProperty).toInt();
    });
}

void KvTextBox::WriteProperties(QVariantMap& bag) const
{
    Store(bag, kDataSource, m_dataSource, QString());
    // Uses the same default as ReadProperties; if the two differed, a value left out on writing
    // would come back as another one.
    Store(bag, kDataProperty, m_dataProperty, kDefaultProperty);
    Store(bag, kText, Text(), kDesignText);
}

void KvTextBox::UserControl_Resize()
{
    m_box->setGeometry(0, 0, width(), height());
}

void KvTextBox::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == kFont)
        FollowAmbientFont();
}
