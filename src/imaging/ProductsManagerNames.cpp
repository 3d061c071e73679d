// Product name clean-up: names keyed from photos arrive in any case,
// sometimes with the brand before a "/", and with abbreviations written in
// many ways. Caps title-cases them and splits the brand off; abbreviations
// puts in the special words' preferred forms and marks names that need a
// person's check.

#include "imaging/ProductsManager.h"

#include "core/GlobalX.h"
#include "core/TextDictionary.h"
#include "core/VariantConvert.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "imaging/ProductsManagerBatch.h"

#include <QSet>

namespace {

const QString kNamedProductsSql =
    QStringLiteral("SELECT Id, ProductName, BrandName, IsCheck FROM Products WHERE NOT ProductName IS NULL");
const QString kStartWordsSql = QStringLiteral(
    "SELECT Word,NewWord FROM SpecialWordsCAPS WHERE DoNotUse=FALSE AND IsStartOfProductName=TRUE");
const QString kOtherWordsSql = QStringLiteral(
    "SELECT Word,NewWord FROM SpecialWordsCAPS WHERE DoNotUse=FALSE AND IsStartOfProductName=FALSE");

// The word's preferred form when the lookup lists it.
bool Replace(QString& word, const TextDictionary& words)
{
    if (!words.Exists(word))
        return false;
    word = GlobalX::NullToEmpty(words.Item(word));
    return true;
}

// Runs the clean-up of every named product through one row step.
template <class Step>
void ForEachNamedProduct(MyDatabase& db, Step&& step)
{
    const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(kNamedProductsSql, DAOConst::dbOpenDynaset, false);
    {
        ProductsManagerBatch::Progress progress(ProductsManagerBatch::RowCount(*rs), QString(), false);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            step(*rs);
            progress.Step();
        }
    }
    rs->CloseRS();
}

}  // namespace

void ProductsManager::CapsName(const QString& keyed, QString& name, QString& brand)
{
    QString text = GlobalX::ReplaceText(keyed, QStringLiteral("$_"), QString());
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    brand = slash >= 0 ? VariantConvert::Trim(text.left(slash)) : QString();
    text = GlobalX::ReplaceText(text, QStringLiteral("/"), QStringLiteral(" "));
    // One pass: a run of blanks is halved, not collapsed.
    text = GlobalX::ReplaceText(text, QStringLiteral("  "), QStringLiteral(" "));
    name = GlobalX::TitleCase(VariantConvert::Trim(text));
    brand = GlobalX::TitleCase(brand);
}

bool ProductsManager::AbbreviateName(QString& name, QString& brand, const TextDictionary& startWords,
                                     const TextDictionary& otherWords)
{
    if (!brand.isEmpty()) {
        Replace(brand, startWords);
        Replace(brand, otherWords);
    }
    QStringList words = name.split(QLatin1Char(' '));
    bool check = false;
    QSet<QString> seen;
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString& word = words[i];
        const QString upper = word.toUpper();
        if (seen.contains(upper))
            check = true;
        else
            seen.insert(upper);
        double number = 0;
        if (ProductsManagerBatch::ReadsAsNumber(word, number))
            check = true;
        // The other words' form wins over a start word's, both looked up as found in the name.
        QString found = word;
        if (i == 0)
            Replace(word, startWords);
        if (Replace(found, otherWords))
            word = found;
    }
    name = words.join(QLatin1Char(' '));
    return check;
}

void ProductsManager::UpdateProductNamesCaps()
{
    MyDatabase& db = Db();
    db.Execute(QStringLiteral("UPDATE Products SET GTIN2=cdbl(GTIN) WHERE GTIN IS NOT NULL"));
    db.Execute(QStringLiteral("UPDATE Products SET ProductName= NULL WHERE ProductName='' "));
    ForEachNamedProduct(db, [](MyRecordset& rs) {
        QString name;
        QString brand;
        CapsName(rs.FValueStr(QStringLiteral("ProductName")), name, brand);
        rs.Edit();
        const MyFields fields = rs.Fields();
        GlobalDBFunctions::SetStrField(fields.Item(QStringLiteral("ProductName")), name);
        GlobalDBFunctions::SetStrField(fields.Item(QStringLiteral("BrandName")), brand);
        rs.Update();
    });
}

void ProductsManager::UpdateProductNamesAbbreviations()
{
    MyDatabase& db = Db();
    TextDictionary startWords;
    TextDictionary otherWords;
    LoadLookup(startWords, kStartWordsSql);
    LoadLookup(otherWords, kOtherWordsSql);
    ForEachNamedProduct(db, [&](MyRecordset& rs) {
        QString name = rs.FValueStr(QStringLiteral("ProductName"));
        QString brand = rs.FValueStr(QStringLiteral("BrandName"));
        const bool check = AbbreviateName(name, brand, startWords, otherWords);
        rs.Edit();
        const MyFields fields = rs.Fields();
        GlobalDBFunctions::SetStrField(fields.Item(QStringLiteral("ProductName")), name);
        GlobalDBFunctions::SetStrField(fields.Item(QStringLiteral("BrandName")), brand);
        if (check)
            GlobalDBFunctions::SetBoolField(fields.Item(QStringLiteral("IsCheck")), true);
        rs.Update();
    });
}
