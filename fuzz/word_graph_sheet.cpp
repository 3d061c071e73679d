// The data sheet a published graph keeps in its picture's description,
// which a user may edit in any word processor: any text reads as a sheet or
// as no graph of ours, within the sheet's limits, and a sheet read writes
// out as text that reads back the same.

#include "FuzzSupport.h"
#include "publishing/Word97GraphSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Fuzz::Text(data, size);
    const std::optional<Word97GraphSheet> sheet = Word97GraphSheet::FromText(text);
    if (!sheet)
        return 0;
    if (sheet->categories.size() > Word97GraphSheet::kMaxCategories)
        Fuzz::Violated("more categories read than the limit", text);
    if (sheet->values.size() != sheet->categories.size())
        Fuzz::Violated("a value for each category is not what was read", text);
    const std::optional<Word97GraphSheet> again = Word97GraphSheet::FromText(sheet->ToText());
    if (!again || again->kind != sheet->kind || again->categories != sheet->categories || again->values != sheet->values)
        Fuzz::Violated("the sheet written does not read back the same", text);
    return 0;
}
