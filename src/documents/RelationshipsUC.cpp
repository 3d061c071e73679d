#include "documents/RelationshipsUC.h"

#include "controls/DBCC.h"
#include "controls/DocWhereUsedCtl.h"
#include "controls/DocumentControl.h"
#include "controls/ToolBarImageLists.h"
#include "documents/KalorvaneCC1.h"
#include "documents/XListCtl.h"
#include "platform/Twips.h"

#include <QAction>
#include <QFrame>
#include <QToolBar>

#include <algorithm>

const QString RelationshipsUC::kModule = QStringLiteral("RelationshipsUC");

namespace {

struct Button {
    const char* key;
    const char* tip;
};

constexpr Button kButtons[] = {
    {"Print", "Print"},
    {"Setup", "Printer Setup"},
    {"Copy", "Copy to clipboard"},
    {"PublishToWord", "Publish to Word"},
    {"Excel", "Publish to Excel"},
    {"DisplayinBrowser", "Publish as web page"},
    {"ScreenView", "Query"},
};

constexpr int16_t kButtonPictureSize = 24;

}  // namespace

RelationshipsUC::RelationshipsUC(QWidget* parent)
    : UserControl(kModule, parent)
    , mToolbar(new QToolBar(this))
    , mWhereUsed(new DocWhereUsedCtl(this))
    , mXList(new XListCtl(this))
    , mRect(new QFrame(this))
{
    mRect->setFrameShape(QFrame::NoFrame);
    mRect->lower();
    mToolbar->setIconSize(QSize(kButtonPictureSize, kButtonPictureSize));
    mToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const Button& b : kButtons) {
        QAction* action = mToolbar->addAction(QString());
        const QString key = QString::fromLatin1(b.key);
        action->setProperty("Key", key);
        action->setToolTip(QString::fromLatin1(b.tip));
        connect(action, &QAction::triggered, this, [this, key] { Toolbar_ButtonClick(key); });
    }
    connect(mWhereUsed, &DocWhereUsedCtl::OpenDocument, this, &RelationshipsUC::WhereUsed_OpenDocument);
    Layout();
}

RelationshipsUC::~RelationshipsUC() = default;

void RelationshipsUC::SetDB(DBCC* db) { (void)db; }

void RelationshipsUC::SetDoc(KalorvaneCC1* doc)
{
    if (mDoc)
        disconnect(mDoc, nullptr, this, nullptr);
    mDoc = doc;
    if (doc)
        connect(doc, &KalorvaneCC1::AnalysisChanged, this, &RelationshipsUC::mDoc_AnalysisChanged);
    mXList->SetDoc(doc);
    if (!doc) {
        mWhereUsed->SetDB(nullptr);
        return;
    }
    DocumentControl* host = doc->GetDocumentControl();
    mWhereUsed->SetDB(host ? dynamic_cast<DBCC*>(host->DB()) : nullptr);
    mWhereUsed->setVisible(true);
    mWhereUsed->SetSearchFoodID(QString::number(doc->docid()));
}

KalorvaneCC1* RelationshipsUC::Doc() const { return mDoc; }

void RelationshipsUC::Setnutid(int32_t id) { mXList->Setnutid(id); }

void RelationshipsUC::mDoc_AnalysisChanged()
{
    Handle("mDoc_AnalysisChanged", [&] {
        if (mDoc)
            mWhereUsed->SetSearchFoodID(QString::number(mDoc->docid()));
        Layout();
    });
}

void RelationshipsUC::WhereUsed_OpenDocument(int32_t docId)
{
    Handle("WhereUsed_OpenDocument", [&] {
        if (!mDoc)
            return;
        QString document = QString::number(docId);
        bool flag = false;
        mDoc->RaiseRequestOpenDocument(document, flag);
    });
}

void RelationshipsUC::Toolbar_ButtonClick(const QString& key)
{
    Handle("Toolbar_ButtonClick", [&] {
        const auto is = [&](const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
        if (is("Print")) {
            mXList->setVisible(true);
            mWhereUsed->setVisible(false);
        } else if (is("PageSetup") || is("Save") || is("Copy") || is("PublishToWord")) {
            return;
        } else {
            mXList->setVisible(false);
            mWhereUsed->setVisible(true);
        }
    });
}

double RelationshipsUC::ToolbarHeight() const { return Twips::FromPixels(mToolbar->sizeHint().height()); }

void RelationshipsUC::Layout()
{
    const double p2 = 2 * Twips::PixelTwips();
    const double toolbar = ToolbarHeight();
    const double width = std::max(0.0, ScaleWidth() - 2 * p2);
    const double height = std::max(0.0, ScaleHeight() - toolbar - 2 * p2);
    mXList->Move(p2, 0, width, height);
    mWhereUsed->Move(p2, 0, width, height);
    const double above = std::max(0.0, ScaleHeight() - toolbar);
    mRect->setGeometry(Twips::ToPixels(QRectF(0, 0, ScaleWidth(), above)));
    mToolbar->setGeometry(Twips::ToPixels(QRectF(0, above, ScaleWidth(), toolbar)));
}

void RelationshipsUC::UserControl_Resize() { Layout(); }

void RelationshipsUC::UserControl_AmbientChanged(const QString& propertyName)
{
    (void)propertyName;
    FollowAmbientFont();
}

void RelationshipsUC::showEvent(QShowEvent* event)
{
    UserControl::showEvent(event);
    if (mImages)
        return;
    Handle("UserControl_Show", [&] {
        mImages = std::make_unique<ToolBarImageLists>();
        mImages->Init(mToolbar, kButtonPictureSize, false);
        mToolbar->update();
        Layout();
    });
}
