// Text pasted into the food-items grid from the clipboard: any text pastes
// without a crash at a single cell, over a range and over whole rows; no
// cell ever holds a separator (TAB, CR or LF) afterwards, and the grid
// never loses rows.

#include "FuzzSupport.h"
#include "core/MessageService.h"
#include "grid/window/FooditemsArray.h"
#include "platform/GridModel.h"

#include <QApplication>
#include <QClipboard>


namespace {

// Messages are answered OK unseen.
class SilentMessages : public MessageService
{
public:
    int Show(const MessageRequest&) override { return 1; }
    void ShowSelfClosing(const MessageRequest&, int) override {}
};

FooditemsArray& Grid()
{
    static int argc = 1;
    static char name[] = "fuzz_grid_paste";
    static char* argv[] = {name, nullptr};
    // Made once and kept to the end of the process: Qt is not taken down at exit.
    static FooditemsArray* grid = nullptr;
    if (!grid) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        MessageService::SetInstance(new SilentMessages);
        grid = new FooditemsArray;
        grid->UserControl_ReadProperties({});
    }
    return *grid;
}

void Check(const GridModel& cells, int32_t rowsBefore)
{
    if (cells.Rows() < rowsBefore)
        Fuzz::Violated("a paste removed rows");
    for (const QString& text : cells.TextBlock())
        if (text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
            Fuzz::Violated("a pasted cell holds a separator", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FooditemsArray& grid = Grid();
    GridModel& cells = grid.Grid();
    QGuiApplication::clipboard()->setText(Fuzz::Text(data, size));
    struct Selection {
        int32_t row1, col1, row2, col2;
    };
    for (const Selection s : {Selection{3, FoodItemsModel::kFoodCol, 3, FoodItemsModel::kFoodCol},
                              Selection{2, FoodItemsModel::kDescriptionCol, 4, FoodItemsModel::kQuantityCol},
                              Selection{2, 1, 3, FoodItemsModel::kNutrientCol}}) {
        grid.Items().SetRowCount(60);
        cells.Clear();
        cells.SetTextMatrix(3, FoodItemsModel::kFoodCol, QStringLiteral("Bread"));
        const int32_t rows = cells.Rows();
        cells.Select(s.row1, s.col1, s.row2, s.col2);
        grid.PasteRows(true);
        Check(cells, rows - (s.col1 < FoodItemsModel::kDayCol ? s.row2 - s.row1 + 1 : 0));
    }
    return 0;
}
