// Orvalin export data files: any bytes read without a crash, section by
// section as the import reads them. A record is either read whole or fails
// a check of the file (never another error), a list never holds more
// entries than the file had items, and no read goes past the last item.

#include "FuzzSupport.h"
#include "core/KvError.h"
#include "import/OrvalinExportFile.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    OrvalinExportFile file(bytes);
    const qsizetype items = file.ItemsLeft();
    const auto within = [items](size_t count, const char* what) {
        if (static_cast<qsizetype>(count) > items)
            Fuzz::Violated(what);
    };
    try {
        file.ReadHeader();
        for (const bool isFood : {true, false}) {
            const int32_t count = file.BeginSection(isFood);
            within(static_cast<size_t>(count), "a section counts more records than the file has items");
            for (int32_t i = 0; i < count; ++i) {
                const OrvalinFoodRecord record = file.ReadRecord(isFood, i);
                within(record.ingredients.size(), "a record has more ingredients than the file has items");
                within(record.nutrients.size(), "a record has more values than the file has items");
                if (!record.yield.isEmpty() && !OrvalinExportFile::IsNumber(record.yield))
                    Fuzz::Violated("a record was read with a yield that is no number", record.yield);
            }
        }
        const int32_t persons = file.BeginDiets();
        for (int32_t i = 0; i < persons; ++i) {
            const OrvalinPerson person = file.ReadPerson();
            within(person.days.size(), "a person has more days than the file has items");
            for (const OrvalinPerson::Day& day : person.days)
                within(day.items.size(), "a day has more food items than the file has items");
        }
    } catch (const KvError& e) {
        if (e.Number() != OrvalinExportFile::kCheckFailed || e.Source() != OrvalinExportFile::ErrorSource())
            Fuzz::Violated("reading raised an error that is no failed check", e.Description());
    }
    if (file.ItemsLeft() < 0 || file.ItemsLeft() > items)
        Fuzz::Violated("the items left went out of the file");
    qsizetype rest = file.ItemsLeft();
    while (file.Text()) {
        if (--rest < 0)
            Fuzz::Violated("more items were read than the file holds");
    }
    if (rest != 0 || !file.AtEnd())
        Fuzz::Violated("the file ended before its counted items");
    return 0;
}
