// Diary transfer files: any text reads without a crash; a file is either
// refused with a detail and nothing kept, or accepted with its rows inside
// the grid size it asks for and no separator (TAB, CR or LF) in any cell.

#include "FuzzSupport.h"
#include "documents/DiaryTransferFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Fuzz::Text(data, size);
    DiaryTransferFile diary;
    if (!diary.Read(text, 1, 0)) {
        if (diary.Detail().isEmpty())
            Fuzz::Violated("a refused file gave no detail");
        if (!diary.Rows().empty())
            Fuzz::Violated("a refused file kept rows", diary.Detail());
        return 0;
    }
    if (diary.GridRows() > DiaryTransferFile::kMaxGridRows
        || static_cast<int32_t>(diary.Rows().size()) >= diary.GridRows())
        Fuzz::Violated("the rows do not fit the grid size asked for", text);
    for (const DiaryTransferFile::Row& row : diary.Rows()) {
        for (const QString* cell : {&row.text, &row.foodId, &row.quantity, &row.note})
            if (cell->contains(QLatin1Char('\t')) || cell->contains(QLatin1Char('\r'))
                || cell->contains(QLatin1Char('\n')))
                Fuzz::Violated("a cell holds a separator", *cell);
    }
    return 0;
}
