/*
 * Pairs an editable country box with a fixed list of statement kinds and words the statement from
 * a template chosen by the kind's row. The kind is exchanged as that row number, so the order of
 * the list is part of the stored data. Two setters write the kind and differ in how they treat
 * numbers out of range. Either box changing raises Changed.
 */
#include "labelling/CountryOfOriginComboBox.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/TextDictionary.h"

#include <QComboBox>
#include <QLineEdit>

const QString CountryOfOriginComboBox::kModule = QStringLiteral("CountryOfOriginComboBox");

namespace {

// The statement kinds and their templates, "@" standing for the country.
const char kCountryStatementTypes[] =
    "-|Made in|Made In - Local & Imported|Made In - Imported & Local|Packaged In|Packaged In - Local & Imported|"
    "Packaged In - Imported & Local|Grown In|Product Of";
// Runs parallel to the kinds above, nine entries in each, matching kStatementTypeCount. The
// leading "|" makes the first template empty, which is why "-" yields no statement.
const char kCountryStatementTemplates[] =
    "|Made in @|Made in @ from Local and Imported Ingredients|Made in @ from Imported and Local Ingredients|"
    "Packaged in @|Packaged in @ from Local and Imported Ingredients|Packaged in @ from Imported and Local "
    "Ingredients|Grown in @|Product of @";
// The invalid property value error.
constexpr int kInvalidPropertyValue = 380;
// The drop-downs' tops in pixels (0 and 360 twips).
constexpr int kStatementTypeTop = 24;

}  // namespace

CountryOfOriginComboBox::CountryOfOriginComboBox(QWidget* parent)
    : UserControl(kModule, parent), m_country(new QComboBox(this)), m_statementType(new QComboBox(this))
{
    DebugMod::Proc trace(23110001);
    m_country->setObjectName(QStringLiteral("CountryDD"));
    m_country->setEditable(true);
    // A country typed and confirmed with Enter stays text and is not added to the list.
    m_country->setInsertPolicy(QComboBox::NoInsert);
    m_statementType->setObjectName(QStringLiteral("StatementTypeDD"));
    m_statementType->setEditable(false);
    setTabOrder(m_statementType, m_country);
    // Set before SetCountries, which carries the current text over its refill; otherwise the box
    // would start out empty.
    m_country->setEditText(QStringLiteral("Australia"));
    SetCountries(nullptr);
    m_templates = QString::fromLatin1(kCountryStatementTemplates).split(QLatin1Char('|'));
    m_statementType->addItems(QString::fromLatin1(kCountryStatementTypes).split(QLatin1Char('|')));
    m_statementType->setCurrentIndex(-1);
    // Both connections come last, so the initial values raise no Changed.
    connect(m_country, &QComboBox::currentTextChanged, this,
            [this] { Handle("CountryDD_Change", [this] { Q_EMIT Changed(); }); });
    connect(m_statementType, &QComboBox::currentIndexChanged, this,
            [this] { Handle("StatementTypeDD_Click", [this] { Q_EMIT Changed(); }); });
    setMinimumHeight(0);
    UserControl_Resize();
}

QString CountryOfOriginComboBox::Country() const { return m_country->currentText(); }

void CountryOfOriginComboBox::SetCountry(const QString& country) { m_country->setEditText(country); }

int32_t CountryOfOriginComboBox::StatementType() const
{
    const int index = m_statementType->currentIndex();
    // With nothing selected the index is -1 and reads as 0, so the result is a valid position in
    // the templates.
    return index >= 0 && index < kStatementTypeCount ? index : 0;
}

void CountryOfOriginComboBox::SetStatementType(int32_t type)
{
    // Type 12 clears the selection, which StatementType then reads as 0; SetCountryOfOriginType
    // would raise an error for it.
    m_statementType->setCurrentIndex(type >= 0 && type < kStatementTypeCount ? type : -1);
}

int32_t CountryOfOriginComboBox::CountryOfOrigin() const { return std::max(0, m_statementType->currentIndex()); }

void CountryOfOriginComboBox::SetCountryOfOriginType(int32_t type)
{
    // Checked before the selection is touched, so a refused number leaves the control as it was.
    if (type >= kStatementTypeCount)
        throw KvError(kInvalidPropertyValue, kModule, QStringLiteral("Invalid property value"));
    m_statementType->setCurrentIndex(std::max(0, type));
}

QString CountryOfOriginComboBox::CountryOfOriginStatement() const
{
    // Kind 2 with "Australia" gives "Made in Australia from Local and Imported Ingredients"; kind
    // 1 with an empty country gives "Made in -".
    const QString& templ = m_templates.at(StatementType());
    QString country = Country();
    if (country.isEmpty())
        country = QStringLiteral("-");
    return GlobalX::FormatAt(templ, country);
}

void CountryOfOriginComboBox::SetCountries(const TextDictionary* countries)
{
    DebugMod::Proc trace(23110002);
    // Clearing and refilling overwrite the edit text, so it is saved here and put back at the end.
    // Once the signals are connected, this can raise Changed on the way although the text ends up
    // the same.
    const QString country = m_country->currentText();
    m_country->clear();
    if (countries) {
        for (const QVariant& item : countries->Items())
            m_country->addItem(item.toString());
    }
    if (m_country->count() == 0)
        m_country->addItems({QStringLiteral("Australia"), QStringLiteral("New Zealand")});
    m_country->setEditText(country);
}

void CountryOfOriginComboBox::UserControl_Resize()
{
    m_country->setGeometry(0, 0, width(), m_country->sizeHint().height());
    m_statementType->setGeometry(0, kStatementTypeTop + 2, width(), m_statementType->sizeHint().height());
}

void CountryOfOriginComboBox::UserControl_AmbientChanged(const QString& propertyName)
{
    if (GlobalX::SameText(propertyName, QStringLiteral("Font")))
        FollowAmbientFont();
    else if (GlobalX::SameText(propertyName, QStringLiteral("BackColor")))
        SetBackColor(AmbientBackColor());
}
