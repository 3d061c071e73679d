/*
 * Lays out the contact window from the inside out: the telephone control sits in the details pane,
 * and the pane in the dialog. Numbers and addresses are fetched from MakerContact and
 * ProductAddresses while the controls are constructed. A change of country passes from the chooser
 * to the number control through the Change signal. The two panes fit their contents in their
 * resize handlers and take colour and font from their surroundings, while the dialog works out its
 * width once and then stays fixed.
 */
#include "help/ContactUs.h"

#include "controls/HyperLink.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProductAddresses.h"
#include "core/Win32API.h"
#include "help/CountryCombo.h"
#include "platform/SystemColours.h"
#include "help/CountryTelNumber.h"
#include "help/HelpLayout.h"
#include "help/MakerContact.h"
#include "platform/ControlPlacement.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

QLabel* ContactLabel(const QString& text, const QString& name, QWidget* parent, double left, double top, double width,
                     double height)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    HelpLayout::Place(label, left, top, width, height);
    return label;
}

// The box has no frame and so reads like a label, but its text can still be selected and copied.
QLineEdit* ReadOnlyBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFrame(false);
    return box;
}

void PaintBackground(QWidget* widget, int32_t colour)
{
    QPalette palette = widget->palette();
    // Plain widgets paint their background with the Window role and text boxes with Base, so both
    // are set. Without the automatic fill, a plain child widget would not paint its colour.
    palette.setColor(QPalette::Window, SystemColours::Resolve(colour));
    palette.setColor(QPalette::Base, SystemColours::Resolve(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

// ---- ContactUsTelephoneNumbers ------------------------------------------------------------

ContactUsTelephoneNumbers::ContactUsTelephoneNumbers(QWidget* parent)
    : UserControl(QStringLiteral("ContactUsTelephoneNumbers"), parent),
      m_countryCombo(new CountryCombo(this)),
      m_countryTelNumber(new CountryTelNumber(this)),
      m_pic(new QWidget(this))
{
    DebugMod::Proc trace(3814020);
    m_countryCombo->setObjectName(QStringLiteral("CountryCombo"));
    m_countryTelNumber->setObjectName(QStringLiteral("CountryTelNumber"));
    m_countryCombo->Move(0, 0, 2220, 465);
    m_countryTelNumber->Move(0, 405, 3210, 510);
    m_pic->setObjectName(QStringLiteral("Pic"));
    HelpLayout::Place(m_pic, 0, 1575, 3120, 915);
    // The order of the rows fixes the index that Tel takes: Tel(0) is Australia and Tel(2) is
    // Singapore. A new row also needs the loop's limit and the size of m_tel raised.
    const struct {
        const char* label;
        const char* name;
        const char* key;
    } rows[] = {
        {"Australia:", "Label5", "SupportNational"},
        {"New Zealand:", "Label4", "FreecallNewZealand"},
        {"Singapore:", "Label3_1", "FreecallSingapore"},
        {"Other:", "Label3_0", "SupportInternational"},
    };
    for (int n = 0; n < 4; ++n) {
        // Rows are 225 apart, so they start at 0, 225, 450 and 675.
        ContactLabel(QString::fromLatin1(rows[n].label), QString::fromLatin1(rows[n].name), m_pic, 0, 225.0 * n, 1170, 255);
        m_tel[n] = ReadOnlyBox(QStringLiteral("tel%1").arg(n), m_pic);
        m_tel[n]->setText(MakerContact::Value(QString::fromLatin1(rows[n].key)));
        HelpLayout::Place(m_tel[n], 1170, 225.0 * n, 1350, 255);
    }
    connect(m_countryCombo, &CountryCombo::Change, this, [this] {
        Handle("CountryCombo_Change", [this] { m_countryTelNumber->SetCountry(m_countryCombo->Country()); });
    });
    // UserControl_ReadProperties
    SetBackColor(AmbientBackColor());
    // The chooser picked its country in its own constructor, before Change was connected above, so
    // the first number has to be set by hand.
    m_countryTelNumber->SetCountry(m_countryCombo->Country());
    m_countryTelNumber->SetBold(false);
}

void ContactUsTelephoneNumbers::SetBackColor(int32_t colour)
{
    UserControl::SetBackColor(colour);
    PaintBackground(m_pic, colour);
    // Each box is dereferenced, so this must not be called before the constructor has filled
    // m_tel.
    for (QLineEdit* box : m_tel)
        PaintBackground(box, colour);
}

// The number stands under the chooser, in what the control's height
// leaves; the panel of every number shows only where the control is tall
// enough to hold it.
void ContactUsTelephoneNumbers::UserControl_Resize()
{
    const double below = m_countryCombo->Top() + m_countryCombo->Height();
    // With a chooser 465 high in a control 780 high, 315 is left for the number. In a control
    // shorter than the chooser the difference is negative, hence the clamp.
    m_countryTelNumber->Move(0, below, GlobalX::NonNegative(static_cast<int32_t>(ScaleWidth())),
                             GlobalX::NonNegative(static_cast<int32_t>(ScaleHeight() - below)));
    // bottom() is the last pixel row inside the panel, so the strict comparison still accepts a
    // panel that fits exactly. The panel ends at 1575 + 915 = 2490, so it stays hidden at the
    // height of 780 that ContactDetails gives this control.
    m_pic->setVisible(m_pic->geometry().bottom() < height());
}

void ContactUsTelephoneNumbers::UserControl_AmbientChanged(const QString& propertyName)
{
    // The colour is read again whichever property changed; the font is followed just when the font
    // itself did.
    SetBackColor(AmbientBackColor());
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
}

// ---- ContactDetails -------------------------------------------------------------------------

ContactDetails::ContactDetails(QWidget* parent)
    : UserControl(QStringLiteral("ContactDetails"), parent),
      m_telephone(new ContactUsTelephoneNumbers(this)),
      m_text3(ReadOnlyBox(QStringLiteral("Text3"), this)),
      m_text1(new QPlainTextEdit(this)),
      m_hyperLink3(new HyperLink(this)),
      m_hyperLink4(new HyperLink(this))
{
    DebugMod::Proc trace(3814030);
    m_telephone->setObjectName(QStringLiteral("ContactUsTelephoneNumbers"));
    m_telephone->Move(1080, 45, 5595, 780);
    ContactLabel(QStringLiteral("Telephone:"), QStringLiteral("Label1"), this, 90, 90, 915, 240);
    m_text3->setText(MakerContact::Value(QStringLiteral("Fax")));
    HelpLayout::Place(m_text3, 1080, 945, 2925, 255);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true);
    m_text1->setFrameShape(QFrame::NoFrame);
    m_text1->setPlainText(MakerContact::PostalAddress());
    HelpLayout::Place(m_text1, 1080, 1485, 3195, 885);
    ContactLabel(QStringLiteral("Fax:"), QStringLiteral("Label5"), this, 90, 945, 975, 255);
    ContactLabel(QStringLiteral("Address:"), QStringLiteral("Label3_1"), this, 90, 1485, 975, 255);
    ContactLabel(QStringLiteral("Web:"), QStringLiteral("Label2"), this, 90, 2475, 555, 240);
    ContactLabel(QStringLiteral("Email:"), QStringLiteral("Label3_0"), this, 90, 2970, 555, 285);
    m_hyperLink3->setObjectName(QStringLiteral("HyperLink3"));
    m_hyperLink3->Move(1080, 2430, 6135, 330);
    // The link keeps the key "=home", while its caption shows the address that ResolveLink finds
    // for that key.
    m_hyperLink3->Seturl(QStringLiteral("=home"));
    m_hyperLink3->SetCaption(Win32API::ResolveLink(QStringLiteral("=home"), false));
    m_hyperLink4->setObjectName(QStringLiteral("HyperLink4"));
    m_hyperLink4->Move(1080, 2925, 6135, 330);
    m_hyperLink4->Seturl(QStringLiteral("=mailto"));
    m_hyperLink4->SetCaption(ProductAddresses::InformationEmail());
    Move(0, 0, 7305, 4140);
}

void ContactDetails::SendEmail()
{
    DebugMod::Proc trace(3814031);
    // The address is the one shown as the caption of the e-mail link, so both come from the same
    // place.
    if (!Win32API::ShellExecuteFile(this, QStringLiteral("OPEN"),
                                    QStringLiteral("MAILTO:") + ProductAddresses::InformationEmail(), QString(),
                                    QString(), 1))
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to open email client: ") +
                                         QStringLiteral("the desktop has no program for e-mail addresses"),
                                     QString(), QString());
}

// Every row ends at the pane's right edge.
void ContactDetails::UserControl_Resize()
{
    const auto fit = [this](QWidget* control) {
        // x() is in pixels and ScaleWidth in twips, so the left edge is converted before
        // subtracting. In a pane 7305 wide, a row starting at 1080 becomes 6225 wide.
        const double left = Twips::FromPixels(control->x());
        ControlPlacement::SetWidth(control, GlobalX::NonNegative(static_cast<int32_t>(ScaleWidth() - left)));
    };
    // The list's type is spelled out because the controls have different pointer types, from which
    // none could be deduced.
    for (QWidget* row : std::initializer_list<QWidget*>{m_telephone, m_text3, m_text1, m_hyperLink3, m_hyperLink4})
        fit(row);
}

void ContactDetails::UserControl_AmbientChanged(const QString& propertyName)
{
    UserControl::SetBackColor(AmbientBackColor());
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
}

// ---- ContactUs ------------------------------------------------------------------------------

ContactUs::ContactUs(QWidget* owner)
    : QDialog(owner),
      m_contactDetails(new ContactDetails(this)),
      m_picture1(new QLabel(this)),
      m_closeCmd(new QPushButton(QStringLiteral("&Close"), this))
{
    DebugMod::Proc trace(3814040);
    setObjectName(QStringLiteral("ContactUs"));
    setWindowTitle(QStringLiteral("Contact Us"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PaintBackground(this, 0xFFFFFF);
    m_contactDetails->setObjectName(QStringLiteral("ContactDetails"));
    // The window widens as far as the longest telephone number needs: the
    // number box runs from the telephone pane's left to the details' right.
    constexpr double kNumberLeft = 1080 + 50;
    const double numberWidth = m_contactDetails->Telephone()->TelNumber()->WidestNumberTwips();
    // A number 2890 wide just fits, since 1130 + 2890 = 4020, and one of 3000 gives an extra of
    // 110. The same extra goes into the pane's width, the button's left and the window's width, so
    // the margins at the right do not change.
    const double extra = std::max(0.0, std::ceil(kNumberLeft + numberWidth - 4020));
    m_contactDetails->Move(135, 135, 4020 + extra, 3435);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setText(QStringLiteral("Tarvo Software"));
    HelpLayout::Place(m_picture1, 45, 3600, 2415, 855);
    m_closeCmd->setObjectName(QStringLiteral("CloseCmd"));
    m_closeCmd->setDefault(true);
    HelpLayout::Place(m_closeCmd, 3150 + extra, 4095, 960, 315);
    connect(m_closeCmd, &QPushButton::clicked, this, &QDialog::accept);
    HelpLayout::SetClientSize(this, 4290 + extra, 4560);
    // The size is frozen after the client size is set; done earlier, it would hold the window at
    // its former size.
    setFixedSize(size());
    GlobalX::ApplyFormStyle(this);
    // Focus goes to Close explicitly, not to whichever control comes first in the tab order.
    m_closeCmd->setFocus();
}

void ContactUs::DisableUI() { HelpLayout::DisableAll(this); }
