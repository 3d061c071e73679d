#pragma once
// "Contact Us": how to reach the maker's support. The window holds the
// details pane; the pane holds the telephone part (a country chooser and the
// number for that country), the fax number, the postal address, and the web
// and e-mail links. The main window's Help > "&Contact Us..." opens it.

#include "platform/UserControl.h"

#include <QDialog>

#include <array>

class CountryCombo;
class CountryTelNumber;
class HyperLink;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The country chooser with the number for the chosen country, above a
// panel of the four numbers by country.
class ContactUsTelephoneNumbers : public UserControl {
    Q_OBJECT
public:
    explicit ContactUsTelephoneNumbers(QWidget* parent = nullptr);

    // The background of the control, its panel and the panel's boxes.
    void SetBackColor(int32_t colour);
    CountryCombo* Combo() const { return m_countryCombo; }
    CountryTelNumber* TelNumber() const { return m_countryTelNumber; }
    QLineEdit* Tel(int index) const { return m_tel.at(index); }

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    CountryCombo* m_countryCombo;
    CountryTelNumber* m_countryTelNumber;
    QWidget* m_pic;
    std::array<QLineEdit*, 4> m_tel{};
};

// Every way of reaching the maker's support.
class ContactDetails : public UserControl {
    Q_OBJECT
public:
    explicit ContactDetails(QWidget* parent = nullptr);

    // The pane's own appearance; writing it changes nothing.
    int16_t Appearance() const { return m_appearance; }
    void SetAppearance(int16_t) {}
    // Opens the user's mail program on the maker's information address;
    // a refusal is reported.
    void SendEmail();

    ContactUsTelephoneNumbers* Telephone() const { return m_telephone; }
    QLineEdit* Fax() const { return m_text3; }
    QPlainTextEdit* Address() const { return m_text1; }
    HyperLink* WebLink() const { return m_hyperLink3; }
    HyperLink* EmailLink() const { return m_hyperLink4; }

protected:
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void UserControl_Resize() override;

private:
    ContactUsTelephoneNumbers* m_telephone;
    QLineEdit* m_text3;
    QPlainTextEdit* m_text1;
    HyperLink* m_hyperLink3;
    HyperLink* m_hyperLink4;
    int16_t m_appearance = 0;
};

class ContactUs : public QDialog {
    Q_OBJECT
public:
    explicit ContactUs(QWidget* owner = nullptr);

    void DisableUI();
    ContactDetails* Details() const { return m_contactDetails; }
    QPushButton* CloseCmd() const { return m_closeCmd; }

private:
    ContactDetails* m_contactDetails;
    QLabel* m_picture1;
    QPushButton* m_closeCmd;
};
