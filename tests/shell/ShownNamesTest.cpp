// The names a dietitian reads for the nutrients of the sample's food record:
// where the catalogue's short name is shorthand (a cut word, an acronym, a
// code), Graphs by Kind labels the point and the printed contributions
// tables head the column with the nutrient's name, and the point's tooltip
// gives its full name with its unit. The names and short names are the
// sample's own, read with sqlite3.

#include "MainWinSampleFixture.h"

#include "controls/ListBoxEx.h"
#include "panes/RDIS.h"
#include "panes/Summaries2.h"
#include "platform/Printers.h"
#include "reports/GraphFormXX.h"
#include "reports/KVGraph.h"
#include "reports/KVGraphChart.h"
#include "reports/PrintDlg.h"
#include "reports/ReportDesigner.h"
#include "support/ModalWindows.h"
#include "support/PeerTools.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrinters.h"
#include "support/SqliteCli.h"

#include <QGraphicsView>
#include <QComboBox>
#include <QHelpEvent>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include "platform/GridView.h"
#include <QTest>
#include <QToolTip>

namespace {

// Nutrients of the sample's food record whose short name is shorthand.
struct Shorthand {
    int32_t id;
    const char* shortName;  // as the sample stores it
};
const Shorthand kShorthands[] = {
    {180, "Thre"},           {181, "Ser"},  {182, "Asp"},          {188, "VitA.Ret.Act.Eq"},
    {187, "DFE"},            {60, "Fibre-Prosky"}, {40, "Vit.B12"}, {20, "Vit.C"},
    {174, "Pro"},            {176, "Tryp"},
};

// A bar as the graph's picture shows it: the middle of its base, inside
// the plot, and how far it reaches.
struct DrawnBar {
    QPoint base;
    int length = 0;
};

// The horizontal bars of the graph, top to bottom, found by their colours
// in the picture the control paints: every bar is one of the palette's
// colours other than black, which the axes and texts use.
std::vector<DrawnBar> DrawnBars(KVGraphChart& chart)
{
    const QImage picture = chart.grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    const QRect plot = chart.PlotArea().toRect();
    const auto isBar = [](QRgb pixel) {
        for (size_t i = 1; i < KVGraphChart::kPalette.size(); ++i)
            if ((pixel & 0xFFFFFF) == KVGraphChart::kPalette[i])
                return true;
        return false;
    };
    std::vector<DrawnBar> bars;
    int first = -1;
    int reach = 0;
    for (int y = plot.top(); y <= plot.bottom() + 1; ++y) {
        int length = 0;
        if (y <= plot.bottom())
            for (int x = plot.left() + 1; x < plot.right(); ++x)
                if (isBar(picture.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio))))
                    length = x - plot.left();
        if (length > 0) {
            if (first < 0)
                first = y;
            reach = std::max(reach, length);
        } else if (first >= 0) {
            bars.push_back({QPoint(plot.left() + 2, (first + y - 1) / 2), reach});
            first = -1;
            reach = 0;
        }
    }
    return bars;
}

// The tooltip the graph shows with the pointer resting there.
QString TipAt(KVGraphChart& chart, const QPoint& at)
{
    QWidget* viewport = chart.findChild<QGraphicsView*>()->viewport();
    const QPoint inViewport = viewport->mapFrom(&chart, at);
    QHelpEvent hover(QEvent::ToolTip, inViewport, viewport->mapToGlobal(inViewport));
    QApplication::sendEvent(viewport, &hover);
    return QToolTip::text();
}

class ShownNamesTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShipReferenceValues());
        MainWinSampleFixture::SetUp();
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        Open(window->DB()->docid(QStringLiteral("Day of eating")));
        ASSERT_TRUE(QTest::qWaitFor([this] { return Doc().RDIS()->IsEAR(3); }, 3000))
            << "the record's person has reference values";
    }
    void TearDown() override
    {
        if (kinds)
            kinds->close();
        MainWinSampleFixture::TearDown();
    }

    QString Stored(const char* column, int32_t id) const
    {
        return TestSupport::SqliteCli(sample, QStringLiteral("SELECT %1 FROM Nutrients WHERE id = %2")
                                                  .arg(QLatin1String(column))
                                                  .arg(id))
            .trimmed();
    }

    // View > Graphs by Kind, as the menu opens it.
    void OpenGraphsByKind()
    {
        window->Command(QStringLiteral("ViewGraphsByKind"))->trigger();
        kinds = window->GraphKindWin();
        ASSERT_TRUE(kinds);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kinds));
    }
    // The user clicks the kind's row in the list.
    void Choose(int row)
    {
        GridView* grid = kinds->GraphTypeListBox()->Grid();
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }

    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}};
    ScriptedFileDialogs dialogs;
    QPointer<GraphFormXX> kinds;
};

TEST_F(ShownNamesTest, GraphsByKindLabelEachPointByItsNameAndItsTooltipByItsFullName)
{
    ASSERT_NO_FATAL_FAILURE(OpenGraphsByKind());
    // Every label of every kind, and for each label the tooltip where the
    // pointer rests on its bar.
    QMap<QString, QString> tips;
    QStringList valueLabels;
    for (int row = 0; row < kinds->GraphTypeListBox()->ListCount(); ++row) {
        ASSERT_NO_FATAL_FAILURE(Choose(row));
        ASSERT_EQ(kinds->GraphTypeListBox()->ListIndex(), row);
        KVGraph* graph = kinds->ListedGraph(row);
        ASSERT_NE(graph, nullptr);
        ASSERT_TRUE(graph->isVisible()) << "the chosen kind shows";
        if (!graph->IsShowGraph())
            continue;
        KVGraphChart* chart = graph->ui().GraphCtrl;
        // Each bar where the graph draws it, hovered at its base.
        const std::vector<DrawnBar> bars = DrawnBars(*chart);
        int32_t longest = 0;
        for (const DrawnBar& bar : bars) {
            const QString tip = TipAt(*chart, bar.base);
            const int32_t point = chart->PointAt(bar.base);
            ASSERT_GT(point, 0);
            EXPECT_EQ(tip, chart->Point(point).toolTip) << "the tooltip of the bar under the pointer";
            tips.insert(chart->Point(point).label, tip);
            valueLabels << chart->Point(point).valueLabel;
            if (longest == 0 || bar.length > bars[static_cast<size_t>(longest - 1)].length)
                longest = static_cast<int32_t>(&bar - bars.data()) + 1;
        }
        if (longest == 0)
            continue;
        // The longest bar drawn is the point of the largest share.
        int32_t largest = 1;
        for (int32_t point = 2; point <= chart->NumPoints(); ++point)
            if (chart->Point(point).value > chart->Point(largest).value)
                largest = point;
        EXPECT_EQ(TipAt(*chart, bars[static_cast<size_t>(longest - 1)].base), chart->Point(largest).toolTip)
            << "kind " << row;
    }
    ASSERT_FALSE(tips.isEmpty()) << "the record's graphs have points";
    int plotted = 0;
    for (const Shorthand& entry : kShorthands) {
        SCOPED_TRACE(entry.shortName);
        ASSERT_EQ(Stored("ShortName", entry.id), QString::fromLatin1(entry.shortName)) << "the sample's short name";
        EXPECT_FALSE(tips.contains(QString::fromLatin1(entry.shortName))) << "no point is labelled by shorthand";
        const QString name = Stored("Name", entry.id);
        if (!tips.contains(name))
            continue;
        ++plotted;
        EXPECT_EQ(tips.value(name), name + QStringLiteral(" (") + Stored("Units", entry.id) + QLatin1Char(')'));
    }
    EXPECT_GE(plotted, 4) << "vitamins A, B12 and C, folate and fibre have reference values";
    for (const QString& label : valueLabels) {
        EXPECT_FALSE(label.contains(QStringLiteral("EERM"))) << label.toStdString();
        EXPECT_FALSE(label.contains(QStringLiteral("?%"))) << label.toStdString();
    }
    EXPECT_TRUE(valueLabels.contains(QStringLiteral("% of EER unknown")) ||
                std::any_of(valueLabels.cbegin(), valueLabels.cend(),
                            [](const QString& label) { return label.endsWith(QStringLiteral("% of EER")); }))
        << "the energy bar says what it is measured against";
}

// The analysis pane's view of the reference values names the energy
// requirement by its abbreviation; the name's tooltip gives its words.
TEST_F(ShownNamesTest, TheEnergyRequirementsAbbreviationHasItsWordsInATooltip)
{
    Summaries2& pane = *Doc().ui().Summaries;
    pane.SetView(3);
    pane.RefreshTimer_Timer();
    GridView* grid = pane.AnalysesGrid();
    QStringList shown;
    for (int32_t row = 0; row + Summaries2::kTop < pane.Grid().Rows(); ++row) {
        const QString name = pane.CellText(row, Summaries2::kCaptionCol).trimmed();
        if (name != QLatin1String("EERM") && name != QLatin1String("DEER"))
            continue;
        shown << name;
        // The pane's rows start at the grid's kTop; the view leaves out the
        // grid's row 0 and column 0.
        const QModelIndex index = grid->model()->index(row + Summaries2::kTop - 1, Summaries2::kCaptionCol - 1);
        const QString tip = grid->model()->data(index, Qt::ToolTipRole).toString();
        EXPECT_TRUE(tip.startsWith(QStringLiteral("Estimated energy requirement"))) << name.toStdString() << ": " << tip.toStdString();
    }
    EXPECT_FALSE(shown.isEmpty()) << "the view shows the energy requirement";
}

TEST_F(ShownNamesTest, PrintedContributionsHeadEachColumnByTheNutrientsName)
{
    if (!TestSupport::ToolInstalled(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils is not installed: the PDF cannot be read";
    const QString pdf = QFileInfo(sample).dir().filePath(QStringLiteral("Day of eating.pdf"));
    dialogs.Answer(pdf);
    TestSupport::WhenShown<PrintDlg>([](PrintDlg& dialog) {
        dialog.Designer()->PrinterName()->setCurrentText(Printers::kPdfPrinter);
        QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    });
    window->Command(QStringLiteral("PrintCmd"))->trigger();
    const QString text = TestSupport::RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_FALSE(text.startsWith(QLatin1Char('<'))) << text.toStdString();
    const qsizetype from = text.indexOf(QStringLiteral("CONTRIBUTIONS BY"));
    ASSERT_GE(from, 0) << "the record prints its contributions";
    // A heading wraps between its words, and pdftotext reads a table's lines
    // across its columns: the words of each heading are there, not in a row.
    const QStringList tokens = text.mid(from).simplified().split(QLatin1Char(' '));
    for (const Shorthand& entry : kShorthands) {
        SCOPED_TRACE(entry.shortName);
        const QString shortName = QString::fromLatin1(entry.shortName);
        ASSERT_EQ(Stored("ShortName", entry.id), shortName) << "the sample's short name";
        const QStringList words = Stored("Name", entry.id).simplified().split(QLatin1Char(' '));
        for (const QString& word : words)
            if (word.contains(QRegularExpression(QStringLiteral("\\w"))))
                EXPECT_TRUE(tokens.contains(word)) << "the heading is the name, with \"" << word.toStdString() << '"';
        // Shorthand that is a word of the name ("DFE") shows only with the
        // name's other words.
        const QString other = words.first() == shortName ? words.last() : words.first();
        const qsizetype allowed = words.contains(shortName) ? tokens.count(other) : 0;
        EXPECT_LE(tokens.count(shortName), allowed) << "no heading is shorthand";
    }
    for (const char* misspelt : {"caprioc", "bahenic", "Kj"})
        EXPECT_FALSE(text.contains(QLatin1String(misspelt))) << misspelt;
    EXPECT_EQ(messages.Count(), 0) << messages.Last().text.toStdString();
}

}  // namespace
