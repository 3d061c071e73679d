/*
 * Fills the list of measures from the database, the host's extra units and the typed filter, and
 * lays it out with its prompt and size guide. Setters that change the food, filter or data source
 * only start the timer; RebuildList does the work when it fires, or earlier when a reader such as
 * Text or Shown runs the pending rebuild itself. A rebuild chooses the rows, then the guide or the
 * current row, then the layout. Two flags, mSuppressEvents and mInSelectionChanged, decide whether
 * a change of the current row reaches the host.
 */
#include "grid/editing/MeasuresListBox.h"

#include "grid/rows/QuantityEntry.h"

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/UxThemeMod.h"
#include "core/WER.h"
#include "nutrition/CalcFunctions.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

const QString MeasuresListBox::kModule = QStringLiteral("MeasuresListBox2");

namespace {

// Room for the list's border and scroll bar beside the widest entry.
constexpr int32_t kBorderRoom = 400;
// Each Refresh2 restarts this wait, so keys typed less than 200 ms apart share one rebuild.
constexpr int kRefreshMs = 200;
const QString kUnknownGuide = QStringLiteral("UNKNOWN");

using Twips::SizeToPixels;

}  // namespace

MeasuresListBox::MeasuresListBox(QWidget* parent)
    : QWidget(parent),
      mRefreshTimer(new QTimer(this)),
      mGuides(new QWidget(this)),
      mGuideLabel(new QLabel(mGuides)),
      mGuideInfo(new QPlainTextEdit(mGuides)),
      mMeasures(new QListWidget(this)),
      mBottomFrame(new QWidget(this)),
      mOptionsCmd(new QPushButton(QStringLiteral("Options"), mBottomFrame)),
      mInfo(new QLineEdit(QStringLiteral("Press Down arrow to select"), mBottomFrame)),
      mPromptMsg(new QLabel(QStringLiteral("How much did you have?"), this))
{
    mRefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
    mGuides->setObjectName(QStringLiteral("Guides"));
    mGuideLabel->setObjectName(QStringLiteral("GuideLabel"));
    mGuideInfo->setObjectName(QStringLiteral("GuideInfo"));
    mMeasures->setObjectName(QStringLiteral("Measures"));
    mBottomFrame->setObjectName(QStringLiteral("BottomFrame"));
    mOptionsCmd->setObjectName(QStringLiteral("OptionsCmd"));
    mInfo->setObjectName(QStringLiteral("Info"));
    mPromptMsg->setObjectName(QStringLiteral("PromptMsg"));

    // Single shot, so one request gives one rebuild and isActive tells whether a rebuild is still
    // owed, which RebuildIfPending relies on.
    mRefreshTimer->setSingleShot(true);
    mRefreshTimer->setInterval(kRefreshMs);
    connect(mRefreshTimer, &QTimer::timeout, this, [this] {
        if (WER::Terminating())
            return;
        // An exception must not leave a slot and pass through Qt's event loop, so it is reported
        // here instead.
        try {
            RebuildList();
        } catch (...) {
            WER::ReportError(kModule, QStringLiteral("RefreshTimer_Timer"));
        }
    });

    // The look the picker takes when its host loads it.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(250, 250, 250));
    setPalette(colours);
    mBottomFrame->setAutoFillBackground(true);
    QPalette infoColours = mInfo->palette();
    infoColours.setColor(QPalette::Base, QColor(250, 250, 250));
    mInfo->setPalette(infoColours);
    mInfo->setReadOnly(true);
    mInfo->setFrame(false);
    // This box, the guide text and the list refuse the focus, so a click on them does not take the
    // keyboard from the field being typed in.
    mInfo->setFocusPolicy(Qt::NoFocus);
    mOptionsCmd->hide();
    mPromptMsg->setWordWrap(true);
    QPalette promptColours = mPromptMsg->palette();
    promptColours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    mPromptMsg->setPalette(promptColours);
    mPromptMsg->hide();
    mGuideLabel->setWordWrap(true);
    QFont labelFont = mGuideLabel->font();
    labelFont.setBold(true);
    mGuideLabel->setFont(labelFont);
    mGuideInfo->setReadOnly(true);
    mGuideInfo->setFocusPolicy(Qt::NoFocus);
    mGuides->hide();
    mMeasures->setFocusPolicy(Qt::NoFocus);
    mMeasures->setUniformItemSizes(true);

    connect(mMeasures, &QListWidget::itemClicked, this, [this] {
        if (!WER::Terminating())
            Q_EMIT Click();
    });
    connect(mMeasures, &QListWidget::itemDoubleClicked, this, [this] {
        if (!WER::Terminating())
            Q_EMIT DblClick();
    });
    connect(mMeasures, &QListWidget::currentRowChanged, this, [this] {
        if (WER::Terminating())
            return;
        try {
            OnCurrentRowChanged();
        } catch (...) {
            WER::ReportError(kModule, QStringLiteral("Measures_RowColChange"));
        }
    });
    // The first rebuild waits for the timer, which also keeps the virtual MeasureNames from being
    // called while the object is still under construction, when a subclass's override would not be
    // reached.
    Refresh2();
}

// ---- Properties --------------------------------------------------------------------------

void MeasuresListBox::SetDataSource(const QString& name)
{
    mDataSource = name;
    Refresh2();
}

// Changes the list's background alone; turning it off takes the application's base colour back,
// not a colour remembered from before.
void MeasuresListBox::SetIsButtonStyle(bool on)
{
    mIsButtonStyle = on;
    QPalette colours = mMeasures->palette();
    colours.setColor(QPalette::Base, on ? QColor(230, 230, 230) : QApplication::palette().color(QPalette::Base));
    mMeasures->setPalette(colours);
}

void MeasuresListBox::Setfoodid(const QString& key)
{
    mFoodId = key;
    // Cleared directly and not through SetFilter, which returns early when the filter is already
    // empty; the new food needs a rebuild either way.
    mFilter.clear();
    Refresh2();
}

void MeasuresListBox::SetFilter(const QString& filter)
{
    const QString trimmed = filter.trimmed();
    // With "cup" stored, " CUP " changes nothing and leaves the stored spelling as it was, while
    // "cups" starts a rebuild.
    if (trimmed.compare(mFilter, Qt::CaseInsensitive) == 0)
        return;
    mFilter = trimmed;
    Refresh2();
}

void MeasuresListBox::Refresh2()
{
    // Hidden until RebuildList decides its visibility, so rows of the former food or filter are
    // not offered during the wait.
    mMeasures->hide();
    mRefreshTimer->setInterval(kRefreshMs);
    mRefreshTimer->start();
}

QString MeasuresListBox::Prompt() const { return mPromptMsg->text(); }

void MeasuresListBox::SetPrompt(const QString& text)
{
    mPromptMsg->setText(text);
    // The prompt wraps, so a new text can change its height and with it the top of the list in
    // interview mode.
    Layout();
}

QString MeasuresListBox::HowMuchPrompt() const
{
    return mHowMuchPrompt.isEmpty() ? QStringLiteral("How much did you have?") : mHowMuchPrompt;
}

QString MeasuresListBox::HowManyPrompt() const
{
    return mHowManyPrompt.isEmpty() ? QStringLiteral("How many did you have?") : mHowManyPrompt;
}

void MeasuresListBox::DisableUI()
{
    setEnabled(false);
    // Each child is disabled explicitly, at any depth. Qt keeps such children disabled even when
    // the parent is enabled again, so undoing this means enabling them one by one.
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(false);
}

// ---- The list ----------------------------------------------------------------------------

int32_t MeasuresListBox::ListCount() const { return mMeasures->count(); }

int32_t MeasuresListBox::ListIndex() const { return mMeasures->currentRow(); }

QStringList MeasuresListBox::Shown()
{
    RebuildIfPending();
    QStringList shown;
    for (int32_t i = 0; i < ListCount(); ++i)
        shown.append(ItemValue(i));
    return shown;
}

void MeasuresListBox::SetListIndex(int32_t index) { SelectRow(index, false); }

// Makes a row current, or none when the index is out of range. With suppress the host hears
// nothing; without it the flag is left as found, so a call made inside a suppressed stretch stays
// silent too.
void MeasuresListBox::SelectRow(int32_t index, bool suppress)
{
    // The former value is put back at the end and not simply false, so nested calls do not switch
    // the events on early.
    const bool was = mSuppressEvents;
    if (suppress)
        mSuppressEvents = true;
    if (index < 0 || index >= mMeasures->count()) {
        mMeasures->setCurrentRow(-1);
        mMeasures->clearSelection();
    } else {
        mMeasures->setCurrentRow(index);
        mMeasures->scrollToItem(mMeasures->item(index));
    }
    mSuppressEvents = was;
}

// Passes the change on unless code asked for silence. A host that sets the row while handling
// SelectionChanged moves the row but does not get a second signal inside the first.
void MeasuresListBox::OnCurrentRowChanged()
{
    if (mSuppressEvents || mInSelectionChanged)
        return;
    mInSelectionChanged = true;
    Q_EMIT SelectionChanged();
    mInSelectionChanged = false;
}

QString MeasuresListBox::ItemValue(int32_t index) const
{
    if (index < 0 || index >= mMeasures->count())
        return {};
    const QListWidgetItem* row = mMeasures->item(index);
    const QString stored = row->data(Qt::UserRole).toString();
    // The measure is kept in the row's user data; the shown text stands in when that is empty.
    return stored.isEmpty() ? row->text() : stored;
}

// While a guide shows, the typed text is the answer, but not when it is only the guide's keyword:
// "wedge 11 4 3" is returned whole, and "wedge" alone gives an empty text because its dimensions
// are still to come.
QString MeasuresListBox::Text()
{
    RebuildIfPending();
    // isHidden tells whether the guide itself was hidden; isVisible would also be false whenever
    // the picker or its window is not on screen.
    if (!mGuides->isHidden()) {
        const QString typed = mFilter.trimmed();
        return typed.compare(mGuideKeyword, Qt::CaseInsensitive) == 0 ? QString() : typed;
    }
    return ItemValue(ListIndex());
}

void MeasuresListBox::SetText(const QString& quantity)
{
    QString amount;
    QString unit;
    CalcFunctions::SplitQuantity(quantity, amount, unit);
    if (unit.isEmpty()) {
        // A bare amount keeps a row that is already current.
        if (ListIndex() < 0 && ListCount() > 0)
            SelectRow(0, true);
        return;
    }
    // The whole list is searched for an exact name before any beginning is accepted: for the unit
    // "cup" among "cupful" and "cup", row 1 wins although row 0 begins with it.
    for (int32_t i = 0; i < ListCount(); ++i)
        if (ItemValue(i).compare(unit, Qt::CaseInsensitive) == 0) {
            SelectRow(i, true);
            return;
        }
    for (int32_t i = 0; i < ListCount(); ++i)
        if (ItemValue(i).startsWith(unit, Qt::CaseInsensitive)) {
            SelectRow(i, true);
            return;
        }
    // A unit the list lacks clears the row, so a measure chosen earlier does not pass for the one
    // in the text.
    SelectRow(-1, true);
}

// An active timer is the only sign of an owed rebuild. It is stopped even when the program is
// terminating, but then the list stays as it is.
void MeasuresListBox::RebuildIfPending()
{
    if (!mRefreshTimer->isActive())
        return;
    mRefreshTimer->stop();
    if (!WER::Terminating())
        RebuildList();
}

void MeasuresListBox::Find(const QString& text)
{
    RebuildIfPending();
    for (int32_t i = 0; i < ListCount(); ++i)
        if (mMeasures->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            // Not suppressed, so unlike SetText this raises SelectionChanged when the row changes.
            SelectRow(i, false);
            return;
        }
}

int32_t MeasuresListBox::TextWidth() const
{
    const QFontMetrics metrics(mMeasures->font());
    int32_t widest = 0;
    // Font metrics give pixels, so each width is turned into twips before kBorderRoom, also in
    // twips, is added. An empty list needs 400.
    for (int32_t i = 0; i < ListCount(); ++i)
        widest = std::max(widest, static_cast<int32_t>(std::lround(
                                      Twips::FromPixels(metrics.horizontalAdvance(ItemValue(i))))));
    return widest + kBorderRoom;
}

QStringList MeasuresListBox::CleanNames(const QStringList& names)
{
    QStringList clean;
    QSet<QString> seen;
    // Element 0 is skipped, as the names begin at element 1. For example "", "@cup", "Cup",
    // "_old", " slice " becomes "cup", "slice".
    for (qsizetype i = 1; i < names.size(); ++i) {
        QString name = names[i].trimmed();
        if (name.startsWith(QLatin1Char('@')))
            name = name.mid(1).trimmed();
        // Tested after the "@" is gone, so "@_old" is hidden too and "@cup" and "cup" count as
        // repeats. The first spelling met is the one kept.
        if (name.isEmpty() || name.startsWith(QLatin1Char('_')) || seen.contains(name.toCaseFolded()))
            continue;
        seen.insert(name.toCaseFolded());
        clean.append(name);
    }
    return clean;
}

// Picks one of three sources: "%" alone, "g" alone when no names come back, or the food's cleaned
// names. fixedFirst is true for the first two, where the single entry must survive any filter; the
// extra units after it are still filtered.
QStringList MeasuresListBox::Offered(bool& fixedFirst)
{
    QStringList offered;
    QStringList names;
    fixedFirst = true;
    if (mIsShowPercentOnly) {
        offered.append(QuantityEntry::kPercent);
    } else if (!MeasureNames(names)) {
        offered.append(QuantityEntry::kGrams);
    } else {
        fixedFirst = false;
        offered = CleanNames(names);
        // The recall's form of the food's list ends in "%" whatever the
        // grid allows: an amount eaten is never a share of a recipe.
        if (!mIsAllowPercents)
            offered.removeAll(QuantityEntry::kPercent);
    }
    // Compared with the list as it grows, so an extra unit that matches a measure already offered,
    // or an earlier extra one, is not added twice.
    for (const QString& name : mExtraMeasures)
        if (QuantityEntry::ExactMeasure(name, offered).isEmpty())
            offered.append(name);
    return offered;
}

bool MeasuresListBox::MeasureNames(QStringList& names)
{
    // A refresh that comes due after the window's database has closed (the
    // program quitting, say) finds no measures to offer.
    if (!mDBCC || !mDBCC->DBClass())
        return false;
    // The weights come with the names but are not used here.
    QVector<float> grams;
    mDBCC->GetMeasures(mFoodId, names, grams, mIsIncludeCommonMeasures, mIsAllowPercents,
                       mIsShowCommonMeasuresFirst);
    return !names.isEmpty();
}

void MeasuresListBox::RebuildList()
{
    // Stopped first: Shown below calls RebuildIfPending, and a timer still active there would
    // start this rebuild again from within itself.
    mRefreshTimer->stop();
    const bool was = mSuppressEvents;
    // Emptying the list would otherwise tell the host of a row lost. The row made current below is
    // not suppressed, so the host does hear of the rebuild's choice.
    mSuppressEvents = true;
    mMeasures->clear();
    mSuppressEvents = was;

    const auto addRow = [this](const QString& name) {
        auto* row = new QListWidgetItem(name);
        row->setData(Qt::UserRole, name);
        mMeasures->addItem(row);
    };
    // "%" alone or "g" alone shows whatever the filter; the food's measures
    // (a food's own weight of a household volume, "@cup", shown as the
    // measure the user types, "cup") and the host's extra units show when
    // the filter lists them.
    bool fixedFirst = false;
    const QStringList offered = Offered(fixedFirst);
    for (qsizetype i = 0; i < offered.size(); ++i)
        if ((i == 0 && fixedFirst) || QuantityEntry::ListMatches(mFilter, offered[i]))
            addRow(offered[i]);

    if (mIsInterviewMode) {
        // Runs after the rows are added, because an empty list is what brings up the UNKNOWN
        // guide.
        ShowGuideFor(mFilter.trimmed());
        // The measure the typed word names is current, as Enter takes it; a
        // size guide's typed text is the measure itself.
        if (mGuides->isHidden() && mInterviewHighlight) {
            const QStringList shown = Shown();
            // A measure that is not among the rows gives -1, which leaves no row current.
            const int current = static_cast<int>(shown.indexOf(mInterviewHighlight(mFilter, shown)));
            // Skipped when the row is already right.
            if (current != ListIndex())
                mMeasures->setCurrentRow(current);
            if (current < 0)
                mMeasures->clearSelection();
        }
        // The list and the guide share one area, so just one of them shows.
        mMeasures->setVisible(mGuides->isHidden());
    } else {
        // The row made current is the measure Enter stores: the one the
        // filter names, the only one it begins, or none when it begins several.
        const int current = QuantityEntry::HighlightRow(mFilter, Shown(), mBareMeasure);
        if (current != ListIndex())
            mMeasures->setCurrentRow(current);
        if (current < 0)
            mMeasures->clearSelection();
        mGuides->hide();
        // Guides belong to interview mode; a keyword left over would make GuideKeyword name a
        // guide that is no longer up.
        mGuideKeyword.clear();
        mMeasures->setVisible(ListCount() > 0);
    }
    Layout();
}

// ---- Size guides -------------------------------------------------------------------------

QString MeasuresListBox::GuideHelpText(const QString& word)
{
    const auto is = [&word](std::initializer_list<const char*> keywords) {
        for (const char* keyword : keywords)
            if (word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    const QString small = word.toLower();
    QString help;
    if (is({"WEDGE"})) {
        help = QStringLiteral("wedge  l  w  h;;Where:;;l = Length (cm);w = Width (cm);h = Height (cm);;"
                              "Option: For width use the codes from the Food Model Book.;;"
                              "Examples:;;Wedge 11 A 3;Wedge 11 4 3");
    } else if (is({"SLICE"})) {
        help = QStringLiteral("slice  l  w  h  OR slice PRECUT;;Where;;l = Length (cm);w = Width (cm);"
                              "h = Height (cm);;PRECUT - use for commercial products with standard size;;"
                              "Option: For width use the codes from the Food Model Book;;Examples;;"
                              "Slice 11 A 3, Slice 11 4 3, Slice PRECUT;");
    } else if (is({"CONE", "CONES"})) {
        help = QStringLiteral("cone  l  d;;Where:;;l = Length (cm);d = Diameter (cm)");
    } else if (is({"PATTY", "PATTIES", "Mound", "Mounds", "Scoop", "Scoops"})) {
        help = small + QStringLiteral("  d h;;Where:;;d = Diameter (cm);h = Height (cm)");
    } else if (is({"Ball", "Balls"})) {
        help = small + QStringLiteral("  d;;Where:;;d = Diameter (cm);");
    } else if (is({"Square", "Squares"})) {
        help = small + QStringLiteral("  l w h;;Where:;;l = Diameter (cm);w = Width (cm);h = Height (cm)");
    } else if (is({"Piece"})) {
        help = small + QStringLiteral(" l w h;;Where:;;l = Length (cm)");
    } else if (is({"Length"})) {
        help = small + QStringLiteral("  l;;Where:;;l = Length (cm)");
    } else if (is({"CAN"})) {
        help = QStringLiteral("CAN <weight> G OR CAN <volume> ML;;Where;;<weight> = nett weight in grams;"
                              "<volume> = volume in mls;;Examples;;CAN 300 g, CAN 270 ML;");
    } else if (is({"BOTTLE"})) {
        help = QStringLiteral("BOTTLE <weight> G OR BOTTLE <volume> ML;;Where;;<weight> = nett weight in grams;"
                              "<volume> = volume in mls;;Examples;;BOTTLE 300 g, BOTTLE 270 ML;");
    } else if (is({"UNKNOWN"})) {
        help = QStringLiteral("Ensure this measure is quantifiable. To continue, press Enter.");
    }
    // Every semicolon in the texts above stands for a line break and a double one leaves a blank
    // line, so a help text cannot show a semicolon of its own.
    return help.replace(QLatin1Char(';'), QStringLiteral("\r\n"));
}

// Takes the first word of the filter as the shape: "wedge 11 A 3" brings up the guide for "wedge",
// even when rows match. A word without a guide falls back to UNKNOWN, but only when the list is
// empty.
void MeasuresListBox::ShowGuideFor(const QString& text)
{
    const QString trimmed = text.trimmed();
    QString word = trimmed.isEmpty() ? QString() : trimmed.split(QLatin1Char(' ')).first();
    QString help = GuideHelpText(word);
    if (ListCount() == 0 && help.isEmpty()) {
        word = kUnknownGuide;
        help = GuideHelpText(word);
    }
    if (help.isEmpty()) {
        // No guide: the usual question and the hint line come back, and the keyword is emptied so
        // that nothing seems to be showing.
        mGuides->hide();
        SetPrompt(HowMuchPrompt());
        mInfo->show();
        mGuideKeyword.clear();
        return;
    }
    const bool unknown = word.compare(kUnknownGuide, Qt::CaseInsensitive) == 0;
    QString title = word;
    mGuideLabel->setText(GlobalX::CapitaliseFirst(title) + QLatin1Char(':'));
    // The UNKNOWN guide has neither a title nor a question, only its instruction.
    mGuideLabel->setVisible(!unknown);
    mGuideInfo->setPlainText(help);
    mGuides->show();
    SetPrompt(unknown ? QString() : QStringLiteral("What was the size of the ") + word.toLower() + QLatin1Char('?'));
    mInfo->hide();
    // Kept as typed; Text compares the filter with it to tell a bare keyword from a full measure.
    mGuideKeyword = word;
}

// ---- Layout ------------------------------------------------------------------------------

void MeasuresListBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (WER::Terminating())
        return;
    // Qt calls this from its event handling, which exceptions must not cross.
    try {
        Layout();
    } catch (...) {
        WER::ReportError(kModule, QStringLiteral("UserControl_Resize"));
    }
}

void MeasuresListBox::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(SystemColours::Resolve(UxThemeMod::BorderColour()));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
    // height, so without the -1 the right and bottom edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Places everything from the widget's current size, working in twips and converting at each
// setGeometry. At a width of 3000, usable is 2800 and the list starts at 124 and is 2752 wide,
// leaving 124 on either side. Sizes are held at zero or more, so a very small picker gives empty
// parts and not negative ones.
void MeasuresListBox::Layout()
{
    const double w = Twips::FromPixels(width());
    const double x = 100;
    const double usable = std::max(0.0, w - 200);
    const double y = 100;

    const int promptWidth = SizeToPixels(usable);
    // The height follows from the wrapped width, so the width must be known first; an empty prompt
    // takes no room.
    const int promptHeight = mPromptMsg->text().isEmpty() ? 0 : mPromptMsg->heightForWidth(promptWidth);
    mPromptMsg->setGeometry(SizeToPixels(x), SizeToPixels(y), promptWidth, std::max(0, promptHeight));
    mPromptMsg->setVisible(mIsInterviewMode);

    const int stripHeight = mInfo->sizeHint().height();
    // The strip hangs from the bottom edge, 200 twips up, and the list gets what is left between
    // the prompt and it.
    const int stripTop = std::max(0, height() - SizeToPixels(200) - stripHeight);
    mBottomFrame->setGeometry(SizeToPixels(x), stripTop, promptWidth, stripHeight);
    mBottomFrame->raise();
    mOptionsCmd->hide();
    mInfo->setGeometry(SizeToPixels(24), 0, std::max(0, promptWidth - SizeToPixels(48)), stripHeight);
    mOptionsCmd->move(std::max(0, promptWidth - mOptionsCmd->width()), mOptionsCmd->y());

    // The list's own drawing must be on; the host turning off its own drawing is no fault.
    WER::Assert(mMeasures->updatesEnabled() || !updatesEnabled(), QStringLiteral("FL988183"));

    // Outside interview mode the prompt is hidden and the list starts at the top margin, whatever
    // text the prompt holds.
    const int top = mIsInterviewMode ? mPromptMsg->y() + mPromptMsg->height() + SizeToPixels(100) : SizeToPixels(y);
    const QRect area(SizeToPixels(x + 24), top, std::max(0, SizeToPixels(usable - 48)),
                     std::max(0, stripTop - top - SizeToPixels(48)));
    mMeasures->setGeometry(area);
    mGuides->setGeometry(area);
    const int labelHeight = mGuideLabel->text().isEmpty() ? 0 : mGuideLabel->heightForWidth(area.width());
    mGuideLabel->setGeometry(0, 0, area.width(), std::max(0, labelHeight));
    // The help text starts below the title and takes the rest of the area.
    const int infoTop = mGuideLabel->y() + mGuideLabel->height();
    mGuideInfo->setGeometry(0, infoTop, area.width(), std::max(0, area.height() - infoTop));
    // SetIsInterviewMode only stores its flag, so a guide still up from interview mode is put away
    // at the next layout.
    if (!mIsInterviewMode)
        mGuides->hide();
}
