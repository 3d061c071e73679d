// The term search test window: its controls, the typing pause and the search.

#include "foodlists/TestSearchForm.h"

#include "controls/DBCC.h"
#include "data/DBClass.h"
#include "foodlists/SearchTermTables.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace {

const QString kFormModule = QStringLiteral("TestSearchForm");
constexpr int kTypingPauseMs = 500;

void Place(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(Twips::ToPixels(left), Twips::ToPixels(top), Twips::SizeToPixels(width),
                        Twips::SizeToPixels(height));
}

}  // namespace

TestSearchForm::TestSearchForm(QWidget* parent)
    : QWidget(parent, Qt::Window),
      mFindBox(new QLineEdit(this)),
      mInfo(new QLabel(this)),
      mFoodList(new QListWidget(this)),
      mTestTermsList(new QListWidget(this)),
      mTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("TestSearchForm"));
    setWindowTitle(QStringLiteral("Term Search Test"));
    resize(Twips::SizeToPixels(18810), Twips::SizeToPixels(10905));
    mFindBox->setObjectName(QStringLiteral("FindBox"));
    mInfo->setObjectName(QStringLiteral("Info"));
    mFoodList->setObjectName(QStringLiteral("FoodList"));
    mTestTermsList->setObjectName(QStringLiteral("testtermslist"));
    mTimer->setObjectName(QStringLiteral("Timer"));
    Place(mFindBox, 45, 225, 4110, 330);
    Place(mInfo, 4950, 270, 2805, 330);
    Place(mFoodList, 90, 720, 3975, 9615);
    Place(mTestTermsList, 12015, 765, 6315, 9030);
    // Set before the signals are connected below, so the placeholder text starts no search.
    mFindBox->setText(QStringLiteral("Text1"));
    mInfo->setText(QStringLiteral("Label1"));
    // One timeout for each start: a search runs once after typing stops, not every half second.
    mTimer->setSingleShot(true);
    mTimer->setInterval(kTypingPauseMs);
    setTabOrder(mFindBox, mFoodList);

    // Each handler runs inside HandlerGuard under its module and handler name; a new connection
    // should do the same.
    connect(mFindBox, &QLineEdit::textChanged, this,
            [this] { HandlerGuard::Run(kFormModule, QStringLiteral("FindBox_Change"), [this] { FindBox_Change(); }); });
    connect(mTimer, &QTimer::timeout, this,
            [this] { HandlerGuard::Run(kFormModule, QStringLiteral("Timer_Timer"), [this] { Timer_Timer(); }); });
    connect(mTestTermsList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        HandlerGuard::Run(kFormModule, QStringLiteral("testtermslist_Click"), [&] { testtermslist_Click(item); });
    });
}

// Defined here, where SearchTermTables is a complete type; the unique_ptr could not delete it from
// the header's forward declaration.
TestSearchForm::~TestSearchForm() = default;

void TestSearchForm::SetDatabaseControl(DBCC* dbcc)
{
    mDBCC = dbcc;
    // The tables belong to the database they were made with, so they are dropped and Tables makes
    // new ones on next use.
    mTables.reset();
}

// Makes the tables on first use and keeps them. Without a control or its database class it returns
// null and stores nothing, so a later call tries again; callers must test the result.
SearchTermTables* TestSearchForm::Tables()
{
    if (!mTables && mDBCC && mDBCC->DBClass()) {
        mTables = std::make_unique<SearchTermTables>(mDBCC->DBClass()->DB());
        mTables->SetProgress([this](const QString& text) {
            mInfo->setText(text);
            // Draws the message at once; setText alone would wait until control returns to the
            // event loop.
            mInfo->repaint();
        });
    }
    return mTables.get();
}

void TestSearchForm::Init()
{
    UpateDocumentSearchTerms();
    UpateProductSearchTerms();
}

void TestSearchForm::UpateDocumentSearchTerms()
{
    if (SearchTermTables* tables = Tables())
        tables->UpateDocumentSearchTerms();
}

void TestSearchForm::UpateProductSearchTerms()
{
    if (SearchTermTables* tables = Tables())
        tables->UpateProductSearchTerms();
}

// Shows a notice and starts the timer over, so the pause counts from the last change: with keys at
// 0 and 300 ms the search comes at about 800 ms.
void TestSearchForm::FindBox_Change()
{
    mFoodList->clear();
    mFoodList->addItem(QStringLiteral("searching..."));
    mTimer->start(kTypingPauseMs);
}

void TestSearchForm::Timer_Timer()
{
    mTimer->stop();
    SearchTerms(mFindBox->text());
    // An empty result has no first row to select.
    if (mFoodList->count() > 0)
        mFoodList->setCurrentRow(0);
}

// Takes the text before the first slash as the search text, so "milk / 12" searches for "milk".
// Setting the box raises FindBox_Change, and the search follows after the usual pause; if the box
// already holds that text, no change is signalled and nothing runs.
void TestSearchForm::testtermslist_Click(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString line = item->text();
    const qsizetype slash = line.indexOf(u'/');
    mFindBox->setText((slash < 0 ? line : line.left(slash)).trimmed());
}

void TestSearchForm::SearchTerms(const QString& text)
{
    SearchTermTables* tables = Tables();
    // Without tables an empty list is shown, which also removes the "searching..." line and sets
    // the count to 0.
    ShowLines(tables ? tables->SearchTerms(text) : QStringList());
}

void TestSearchForm::SearchDocumentTermsOnly(const QString& text)
{
    (void)text;
    SearchTermTables* tables = Tables();
    ShowLines(tables ? tables->SearchDocumentTermsOnly(mFindBox->text()) : QStringList());
}

void TestSearchForm::SearchLoadedRows(const QString& text)
{
    SearchTermTables* tables = Tables();
    ShowLines(tables ? tables->SearchLoadedRows(text) : QStringList());
}

// Replaces the whole list, so the count includes no earlier lines or notice. The count also
// overwrites any progress message left in the label.
void TestSearchForm::ShowLines(const QStringList& lines)
{
    mFoodList->clear();
    mFoodList->addItems(lines);
    mInfo->setText(QString::number(mFoodList->count()));
}
