/*
 * Loads one keyword's descriptions into the grid and answers questions about its cells and rows.
 * SetDB and SetBaseKeyWord go through MayLeave, so pending edits are settled before m_db or
 * m_keyword changes; LoadKeywordGrid then rebuilds rows, columns and formats and takes a snapshot.
 * The name helpers join a row's term columns back into a comma-separated name, either whole or
 * with repeated terms blanked. Moving the current cell refills the information box and notes the
 * text an edit would start from.
 */
#include "fooddescriptions/KeyWordListGrid.h"

#include "core/ClockTimer.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/AccessFunctions.h"
#include "fooddescriptions/ShowingErrors.h"
#include "platform/GridView.h"
#include "platform/ReportCanvas.h"
#include "platform/Twips.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int32_t kIdWidth = 550;
constexpr int32_t kRowHeaderWidth = 250;
// The text a column of terms is at least wide enough to show.
const QString kLeastTermText = QStringLiteral("with sugar ");

// Indexed by column number, so the order must follow the column constants: "Question" is entry 6,
// kQuestionCol, and "Quick List" heads the keyword column. Entry 0 is never written, as the load
// starts at column 1.
const char* const kHeaderLabels[] = {"", "ID", "Name", "MapTo", "SourceID", "SourceID2", "Question", "Quick List",
                                     "questions..."};

}  // namespace

KeyWordListGrid::KeyWordListGrid(QWidget* parent)
    : UserControl(QStringLiteral("KeyWordListGrid"), parent)
    , m_grid(new GridView(this))
    , m_bframe(new QWidget(this))
    , m_sbox(new QPlainTextEdit(m_bframe))
{
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_bframe->setObjectName(QStringLiteral("bframe"));
    m_sbox->setObjectName(QStringLiteral("sbox"));
    m_sbox->setReadOnly(true);
    auto* frame = new QVBoxLayout(m_bframe);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_sbox);
    m_bframe->resize(400, 70);
    m_grid->Grid().SetEditable(2);
    m_grid->Grid().RowColChange = [this] { Grid_RowColChange(); };
    connect(m_grid, &GridView::KeyDown, this, [this](KeyArgs& args) { Grid_KeyDown(args); });
    connect(m_grid, &GridView::MouseDown, this, [this](MouseArgs& args) { Grid_MouseDown(args); });
    // The view writes a committed edit before this hears of it.
    connect(m_grid->itemDelegate(), &QAbstractItemDelegate::commitData, this,
            [this] { Command("Editing the cell", [this] { Grid_AfterEdit(); }); });
    m_colourTimer = new ClockTimer(this);
    m_colourTimer->SetInterval(100);
    // The timer stops itself before the work, so one start gives one colouring.
    connect(m_colourTimer, &ClockTimer::Timeout, this, [this] {
        m_colourTimer->Stop();
        Command("Colouring the terms", [this] { ColourTerms(); });
    });
    m_colourTimer->Start();
    BuildMenu();
    resize(600, 400);
    // No database or keyword is set yet, so this call takes the early return and only leaves an
    // empty grid.
    LoadKeywordGrid();
}

KeyWordListGrid::~KeyWordListGrid() = default;

void KeyWordListGrid::Command(const char* what, const std::function<void()>& body)
{
    ShowingErrors::Run(QString::fromUtf8(what), body);
}

bool KeyWordListGrid::MayLeave()
{
    if (!m_changed)
        return true;
    switch (GlobalX::AskYesNoCancelPlain(QStringLiteral("Save changes?"))) {
    case GlobalX::MsgResult::Cancel:
        return false;
    case GlobalX::MsgResult::Yes:
        // SaveKeywordDescriptions returns true when the user cancelled, hence the negation: a
        // cancelled save keeps the grid where it is.
        return !SaveKeywordDescriptions();
    default:
        return true;
    }
}

bool KeyWordListGrid::SetDB(std::shared_ptr<DBClass> db)
{
    // The edits belong to the database they were made on.
    if (m_db && !MayLeave())
        return false;
    m_db = std::move(db);
    LoadKeywordGrid();
    return true;
}

bool KeyWordListGrid::SetBaseKeyWord(const QString& keyword)
{
    if (!MayLeave())
        return false;
    // Changed only once the grid may be left, so a save made from the question still runs under
    // the old keyword.
    m_keyword = keyword;
    LoadKeywordGrid();
    return true;
}

void KeyWordListGrid::LoadKeywordGrid()
{
    DebugMod::Proc trace(29101001);
    ClearUndoFiles();
    GridModel& grid = m_grid->Grid();
    grid.SetRedraw(false);
    grid.SetRows(0);
    grid.SetCols(kKeywordCol + 1);
    grid.Clear();
    m_headerFixed = false;
    m_sbox->clear();
    if (!m_db || !m_db->DB() || m_keyword.isEmpty()) {
        // Drawing was switched off above, so this way out has to switch it on again too.
        grid.SetRedraw(true);
        return;
    }
    // The keyword is matched as the text it is: its pattern characters and
    // quotes stand for themselves.
    const QString sql = GlobalX::FormatAt(
        QStringLiteral("Select Documents.ID AS ID,Documents.Name, IsApprovedname,AsConsumed,OriginalName "
                       ",Documents.Description As Description,Folders.Name AS FolderName, MapTo, SourceID, SourceID2 "
                       " FROM Documents, Folders  WHERE Documents.FolderID=Folders.ID  AND NOT Folders.Name LIKE '_*' "
                       " AND Documents.FolderID<>@ AND Documents.FolderID<>@ AND (Documents.Name Like ? "
                       "      OR Documents.Name = ?) ORDER BY Documents.Name;"),
        m_db->DeletedItemsFolderID(), m_db->templatesfolderid());
    // The values fill the two question marks in order. For "Milk" the pattern "Milk,*" finds
    // "Milk, whole" and the equality finds a plain "Milk"; "Milkshake" matches neither.
    const auto rs = m_db->DB()->OpenRecordset(
        sql, DAOConst::dbOpenSnapshot, false,
        {AccessFunctions::LikeLiteral(m_keyword) + QStringLiteral(",*"), m_keyword});
    grid.SetRows(1);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = rs->FValueStr(QStringLiteral("Name"));
        // "Milk,whole,raw" fills columns 7, 8 and 9 and so needs 10 columns; the grid is widened
        // only when a longer name turns up. Blanks after a comma stay in the term, so that joining
        // the terms gives back the same name.
        const QStringList terms = name.split(QLatin1Char(','));
        if (grid.Cols() < kKeywordCol + terms.size())
            grid.SetCols(kKeywordCol + static_cast<int32_t>(terms.size()));
        const int32_t row = grid.Rows();
        grid.SetRows(row + 1);
        const int32_t id = rs->FValueLng(QStringLiteral("ID"), -1);
        // The id is kept twice: in this hidden cell, which RowSourceDocId reads, and as row data,
        // which RowDocId reads. The two answer different questions, the row's origin and its own
        // stored document, so keep them apart.
        grid.SetTextMatrix(row, kDocIdCol, QString::number(id));
        grid.SetTextMatrix(row, kLoadedNameCol, name);
        grid.SetTextMatrix(row, kMapToCol, rs->FValueStr(QStringLiteral("MapTo")));
        grid.SetTextMatrix(row, kSourceIdCol, rs->FValueStr(QStringLiteral("SourceID")));
        grid.SetTextMatrix(row, kSourceId2Col, rs->FValueStr(QStringLiteral("SourceID2")));
        grid.SetTextMatrix(row, kQuestionCol, rs->FValueStr(QStringLiteral("Description")));
        for (int32_t t = 0; t < terms.size(); ++t)
            grid.SetTextMatrix(row, kKeywordCol + t, terms[t]);
        SetRowDocId(row, id);
    }
    rs->CloseRS();
    if (grid.Cols() < kMinCols)
        grid.SetCols(kMinCols);
    for (int32_t col = 1; col < static_cast<int32_t>(std::size(kHeaderLabels)); ++col)
        grid.SetTextMatrix(0, col, QString::fromLatin1(kHeaderLabels[col]));
    // Tested before the spare rows are added; afterwards the grid would have more than one row
    // even when no description was found.
    m_headerFixed = grid.Rows() > 1;
    grid.InsertRows(-1, kSpareRows);
    // Called after the spare rows exist, so that terms typed into them are bold as well.
    FormatTermArea();
    m_grid->AutoSize(kKeywordCol, grid.Cols() - 1);
    // An empty or short column of terms keeps room to read a term typed
    // into it, in the grid's font.
    const auto leastTermWidth = static_cast<int32_t>(
        std::ceil(Twips::FromPixels(QFontMetrics(m_grid->font()).horizontalAdvance(kLeastTermText))));
    for (int32_t col = kKeywordCol; col < grid.Cols(); ++col)
        grid.SetColWidth(col, std::max(grid.ColWidth(col), leastTermWidth));
    // Columns 1 to 5 are hidden; column 6, the question, gets the same width but stays visible.
    for (int32_t col = kDocIdCol; col <= kQuestionCol; ++col) {
        grid.SetColWidth(col, kIdWidth);
        grid.SetColHidden(col, col < kQuestionCol);
    }
    grid.SetColWidth(0, kRowHeaderWidth);
    grid.SetRedraw(true);
    // The snapshot is taken once the grid is complete, so it holds the state as loaded. The
    // changed flag is cleared after it, so nothing done by the load counts as an edit.
    SaveUndoState();
    m_changed = false;
    m_preEdit = QString();
}

void KeyWordListGrid::FormatTermArea()
{
    GridModel& grid = m_grid->Grid();
    // With only the header row the range would run backwards, from row 1 to row 0, so there is
    // nothing to format.
    if (grid.Rows() > 1 && grid.Cols() > kKeywordCol)
        grid.SetCell(GridModel::CellProperty::FontBold, 1, kKeywordCol, grid.Rows() - 1, grid.Cols() - 1, true);
}

QString KeyWordListGrid::GetCellText(int32_t row, int32_t col) const
{
    const GridModel& grid = m_grid->Grid();
    WER::Assert(row >= 0, QStringLiteral("KWL376487264"));
    WER::Assert(row < grid.Rows(), QStringLiteral("KWL376487265"));
    WER::Assert(col >= 0, QStringLiteral("KWL376487261"));
    WER::Assert(col < grid.Cols(), QStringLiteral("KWL376487262"));
    return grid.TextMatrix(row, col);
}

void KeyWordListGrid::SetCellText(int32_t row, int32_t col, const QString& text)
{
    m_grid->Grid().SetTextMatrix(row, col, text);
}

int32_t KeyWordListGrid::RowDocId(int32_t row) const
{
    bool ok = false;
    const int32_t id = m_grid->Grid().RowData(row).toString().toInt(&ok);
    // A row without row data, or with data that is no number, has no stored document and gives -1.
    return ok ? id : -1;
}

void KeyWordListGrid::SetRowDocId(int32_t row, int32_t id)
{
    m_grid->Grid().SetRowData(row, QString::number(id));
}

QString KeyWordListGrid::RowDocName(int32_t row) const
{
    QString name = GetCellText(row, kKeywordCol);
    // Empty cells add no comma, so "Milk", "", "raw" gives "Milk,raw". The keyword cell is taken
    // as it is: if it is empty, the name begins with a comma.
    for (int32_t col = kKeywordCol + 1; col < m_grid->Grid().Cols(); ++col) {
        const QString term = GetCellText(row, col);
        if (!term.isEmpty())
            name += QLatin1Char(',') + term;
    }
    return name;
}

QString KeyWordListGrid::DisplayTerm(int32_t row, int32_t col) const
{
    const QString text = GetCellText(row, col);
    if (text.isEmpty())
        return QString();
    // The blanks are as many as the characters they replace, which keeps the columns of a log
    // aligned. Each column is compared on its own, so a term can be blanked even when an earlier
    // one differs from the row above.
    if (row > 0 && GlobalX::SameText(text, GetCellText(row - 1, col)))
        return QString(text.size(), QLatin1Char(' '));
    return text;
}

QString KeyWordListGrid::RowDisplayName(int32_t row) const
{
    QString name = DisplayTerm(row, kKeywordCol);
    for (int32_t col = kKeywordCol + 1; col < m_grid->Grid().Cols(); ++col) {
        const QString term = DisplayTerm(row, col);
        if (!term.isEmpty())
            name += QLatin1Char(',') + term;
    }
    // A comma after a blanked term becomes a blank too. Under "Milk,raw", the row "Milk,whole" is
    // first "    ,whole" and then "whole" behind five blanks, the width of "Milk,".
    return GlobalX::ReplaceText(name, QStringLiteral(" ,"), QStringLiteral("  "));
}

QString KeyWordListGrid::RowQuestion(int32_t row) const
{
    return GetCellText(row, kQuestionCol);
}

int32_t KeyWordListGrid::RowSourceDocId(int32_t row) const
{
    const QString text = GetCellText(row, kDocIdCol);
    bool ok = false;
    const int32_t id = text.toInt(&ok);
    return text.isEmpty() || !ok ? -1 : id;
}

void KeyWordListGrid::DeleteCell(int32_t row, int32_t col)
{
    GridModel& grid = m_grid->Grid();
    if (col <= kQuestionCol)
        return;
    // Runs from left to right so that each text is read before it is overwritten. Deleting column
    // 8 of "Milk", "whole", "raw" leaves "Milk", "raw" and an empty cell.
    for (int32_t c = col; c < grid.Cols() - 1; ++c)
        grid.SetTextMatrix(row, c, grid.TextMatrix(row, c + 1));
    grid.SetTextMatrix(row, grid.Cols() - 1, QString());
}

void KeyWordListGrid::InsertCell(int32_t row, int32_t col)
{
    GridModel& grid = m_grid->Grid();
    if (col <= kKeywordCol || col >= grid.Cols() - 1)
        return;
    // Runs from right to left, since the other direction would copy one text into every cell. The
    // keyword column and the last column are refused above.
    for (int32_t c = grid.Cols() - 1; c > col; --c)
        grid.SetTextMatrix(row, c, grid.TextMatrix(row, c - 1));
    grid.SetTextMatrix(row, col, QString());
}

QString KeyWordListGrid::RowInformation(int32_t row) const
{
    const QString crlf = GlobalX::kCrLf;
    const QString mapTo = GetCellText(row, kMapToCol);
    const QString original = GetCellText(row, kSourceId2Col);
    QString text = RowDocName(row).toUpper() + crlf;
    text += QStringLiteral("    orig name: ") + GetCellText(row, kLoadedNameCol) + QStringLiteral(" [") +
            GetCellText(row, kDocIdCol) + QStringLiteral("]") + crlf;
    const QString basedOn = mapTo.isEmpty() || !m_db ? QString() : m_db->FoodNameFromId(mapTo, true);
    text += QStringLiteral("    based on: ") + basedOn + QStringLiteral(" [") + mapTo + QStringLiteral("]") + crlf;
    text += QStringLiteral("    ternel food: ");
    // The table is optional: with it, each name found for the row's SourceID2 is listed before the
    // id in brackets; without it, the id stands alone.
    if (m_db && m_db->DB() && GlobalDBFunctions::TableExists(*m_db->DB(), QStringLiteral("DocumentsFromTernelOriginal"))) {
        const auto rs = m_db->DB()->OpenRecordset(
            QStringLiteral("SELECT Name FROM DocumentsFromTernelOriginal WHERE SourceID2 = ?"), DAOConst::dbOpenSnapshot,
            false, {original});
        for (; !rs->IsEOF(); rs->MoveNext())
            text += rs->FValueStr(QStringLiteral("Name")) + QStringLiteral("; ");
        rs->CloseRS();
        text += QStringLiteral(" [") + original + QStringLiteral("]");
    } else {
        text += original;
    }
    return text;
}

void KeyWordListGrid::Grid_RowColChange()
{
    const GridModel& grid = m_grid->Grid();
    ShowingErrors::Run(QStringLiteral("Describing the row"), [this, &grid] {
        // Row 0 and column 0 are headers, so the box is emptied there, while m_preEdit below
        // accepts them. The upper bounds are tested as well, because the current cell may lie
        // outside a grid that has just shrunk.
        if (grid.Row() > 0 && grid.Col() > 0 && grid.Row() < grid.Rows() && grid.Col() < grid.Cols())
            m_sbox->setPlainText(RowInformation(grid.Row()));
        else
            m_sbox->clear();
        // The text an edit of the new current cell starts from.
        m_preEdit = grid.Row() >= 0 && grid.Col() >= 0 && grid.Row() < grid.Rows() && grid.Col() < grid.Cols()
                        ? grid.TextMatrix(grid.Row(), grid.Col())
                        : QString();
    });
}

void KeyWordListGrid::UserControl_Resize()
{
    // The frame keeps its height at the bottom and must be placed first, as its top gives the
    // grid's height: with a height of 400 and the initial frame of 70, the grid gets 330.
    m_bframe->setGeometry(0, GlobalX::NonNegative(height() - m_bframe->height()), width(), m_bframe->height());
    m_grid->setGeometry(0, 0, width(), GlobalX::NonNegative(m_bframe->y()));
}
