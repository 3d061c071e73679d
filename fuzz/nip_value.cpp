// The readers of the texts keyers type from product photos: a NIP value for
// every nutrient the clean-up converts, and a product name through both
// name clean-ups. Any text gives a value (unknown when it cannot be read),
// never a NaN or an infinity, and a name never grows without bound: no more
// than case mapping allows, which can make one character three ("İ" lowers
// to "i" and a combining dot, "ΐ" uppers to three letters).

#include "FuzzSupport.h"
#include "core/TextDictionary.h"
#include "imaging/ProductsManager.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Fuzz::Text(data, size);
    for (int32_t nutrient : {-1, 3, 4, 8, 18, 22, 110, 112}) {
        bool lessThan = false;
        const float value = ProductsManager::NipValue(nutrient, text, lessThan);
        if (!std::isfinite(value))
            Fuzz::Violated("NipValue gave no finite value", text);
    }
    QString name;
    QString brand;
    ProductsManager::CapsName(text, name, brand);
    if (name.size() > 3 * text.size() || brand.size() > 3 * text.size())
        Fuzz::Violated("CapsName made a name longer than case mapping allows", text);
    TextDictionary startWords(TextDictionary::Compare::Text);
    TextDictionary otherWords(TextDictionary::Compare::Text);
    startWords.Add(QStringLiteral("ls"), QStringLiteral("LS"));
    otherWords.Add(QStringLiteral("uht"), QStringLiteral("UHT"));
    ProductsManager::AbbreviateName(name, brand, startWords, otherWords);
    return 0;
}
