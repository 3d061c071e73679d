#pragma once
// Derives a short product name from the trade item description of every
// item of a GS1 extract and writes it to the item's product name: quotes,
// apostrophes and colons are cleaned away, then pack sizes, units, counts,
// multipack words and a trailing number are stripped, keeping the brand and
// product words ("Brand Tuna In Springwater 95 g" gives "Brand Tuna In
// Springwater"). A year stays ("Brand Wine 2010 750ml" gives "Brand Wine
// 2010"). Word comparisons ignore letter case.

#include <QString>
#include <QStringList>

class GS1ProductNamesTool
{
public:
    GS1ProductNamesTool();

    // Updates every row of the extract at this path whose GTIN and
    // description are set; a name that differs only in letter case is left
    // as it is. The extract must be a database the program can write (an
    // Access file is refused, naming it); false when refused.
    bool UpdateProductNames(const QString& refdatapath);

    QString DeriveProductName(const QString& description) const;

private:
    static QString CleanDescription(const QString& text);
    static QString DropTrailingNumber(const QString& text);
    static QString RemoveMultipackWords(const QString& text);
    QString RemovePackSizes(const QString& text) const;
    bool IsQuantityWord(const QString& word) const;
    static bool IsSizeWord(const QString& word);
    static bool StartsWithDigit(const QString& word);
    static bool IsCountWord(const QString& word);
    bool IsUnitWord(const QString& word) const;

    QStringList m_unitWords;
};
