/*
 * Init picks a picture set by button size, fills three parallel image lists from it and then
 * builds each button's icon from the entries at that button's index. The normal picture comes from
 * the resources; the disabled and hot ones are computed from it. Lists and collected buttons are
 * matched by position alone, so a button that takes a picture must add exactly one to each list.
 * term takes the icons off and drops the lists.
 */
#include "controls/ToolBarImageLists.h"

#include "core/WER.h"
#include "platform/Captions.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOption>
#include <QWidgetAction>

namespace {

QString Picture(const char* name) { return QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(name)); }

struct Element {
    const char* key;
    const char* picture;
};

// The commands of the 24-pixel set, in element order.
constexpr Element kSet24[] = {
    {"BACK", "go-previous"},         {"NEXT", "go-next"},
    {"NEW", "document-new"},         {"OPEN", "document-open"},
    {"SAVE", "document-save"},       {"PRINT", "document-print"},
    {"GRAPHS", "applications-graphics"}, {"EDIT", "accessories-text-editor"},
    {"COPY", "edit-copy"},           {"SETUP", "preferences-system"},
    {"SCREENVIEW", "view-fullscreen"}, {"QUERY", "system-search"},
    {"LABEL", "document-properties"}, {"CLOSE", "window-close"},
    {"NextPage", "go-down"},         {"PreviousPage", "go-up"},
    {"CUT", "edit-cut"},             {"PASTE", "edit-paste"},
    {"ANALYSISPANE", "view-restore"}, {"ANALYSES", "accessories-calculator"},
    {"HELP", "help-browser"},        {"SORT", "view-sort-ascending"},
    {"DELETE2", "list-remove"},      {"DELETE3", "edit-delete"},
    {"INSERT", "insert-text"},       {"REDO", "edit-redo"},
    {"REFRESH", "view-refresh"},     {"DELETE", "edit-delete"},
    {"UNDO", "edit-undo"},           {"TOOLS", "preferences-other"},
    {"EXCEL", "applications-office"},
};

// The 16-pixel set: the first ten commands, six more, and four pictures without key.
constexpr Element kSet16[] = {
    {"BACK", "go-previous"},         {"NEXT", "go-next"},
    {"NEW", "document-new"},         {"OPEN", "document-open"},
    {"SAVE", "document-save"},       {"PRINT", "document-print"},
    {"GRAPHS", "applications-graphics"}, {"EDIT", "accessories-text-editor"},
    {"COPY", "edit-copy"},           {"SETUP", "preferences-system"},
    {"ANALYSES", "accessories-calculator"}, {"QUERY", "system-search"},
    {"LABEL", "document-properties"}, {"CLOSE", "window-close"},
    {"NextPage", "go-down"},         {"PreviousPage", "go-up"},
    {"", "view-restore"},            {"", "edit-cut"},
    {"", "edit-paste"},              {"", "help-browser"},
};

// N is deduced from the array, so the loop covers the whole table. Keys and files grow together,
// which makes an index found in the keys valid for the files.
template <size_t N>
ToolBarImageLists::ImageSet MakeSet(int32_t size, const Element (&elements)[N])
{
    ToolBarImageLists::ImageSet set{size, {}, {}};
    for (const Element& e : elements) {
        set.keys << QString::fromLatin1(e.key);
        set.files << Picture(e.picture);
    }
    return set;
}

QPixmap Normal(const QString& file, int32_t size)
{
    const QPixmap picture(file);
    // Scaling keeps the proportions: at size 24 a picture of 48 by 24 becomes 24 by 12, not a
    // stretched square.
    return picture.width() == size ? picture : picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap Disabled(const QPixmap& normal)
{
    QStyleOption option;
    option.palette = QApplication::palette();
    // The style makes the greyed picture and takes its colours from the option's palette, so the
    // palette has to be filled in first.
    return QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &option);
}

// The hot picture: the normal one a little lighter.
QPixmap Hot(const QPixmap& normal)
{
    // ARGB32 holds a plain colour in each pixel, with alpha not multiplied in, so the channels can
    // be raised on their own. In an indexed image setPixel would expect a colour table index
    // instead.
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Each channel rises by 24 and stops at 255: 100 becomes 124, 240 becomes 255. Alpha
            // is kept, so transparent parts stay transparent.
            image.setPixel(x, y, qRgba(qMin(255, qRed(p) + 24), qMin(255, qGreen(p) + 24), qMin(255, qBlue(p) + 24), qAlpha(p)));
        }
    return QPixmap::fromImage(image);
}

QString KeyOf(const QAction* button) { return button->property("Key").toString(); }

}  // namespace

const ToolBarImageLists::ImageSet& ToolBarImageLists::Set(Holder holder)
{
    // Both sets are built on the first call and live until the program ends, so the returned
    // reference stays valid.
    static const ImageSet set24 = MakeSet(24, kSet24);
    static const ImageSet set16 = MakeSet(16, kSet16);
    return holder == Holder::Size24 ? set24 : set16;
}

int32_t ToolBarImageLists::FindImageIndex(const ImageSet& holder, const QString& key)
{
    // The first match wins. An empty key matches the first element without key, so it gives 16 in
    // the 16-pixel set and -1 in the 24-pixel set.
    for (qsizetype i = 0; i < holder.keys.size(); ++i)
        if (holder.keys[i].compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

ToolBarImageLists::Holder ToolBarImageLists::ChooseHolder(int16_t size, int32_t displayDepth, int32_t& listDepth)
{
    const bool knownDepth = displayDepth == 0 || displayDepth == 4 || displayDepth == 8 || displayDepth == 16
                         || displayDepth == 24 || displayDepth == 32;
    if (size == 24) {
        if (!knownDepth)
            WER::FatalError(QStringLiteral("TBIL939834"), true);
        // The list is 32 bits deep whatever the display has; the display's depth is only checked.
        listDepth = 32;
        return Holder::Size24;
    }
    // Here the list follows the display: 8 gives 8, 32 gives 32, and only 16 is changed.
    if (size == 16) {
        if (!knownDepth)
            WER::FatalError(QStringLiteral("TBIL939834"), true);
        // 16- and 24-bit displays both take 24-bit lists.
        listDepth = displayDepth == 16 ? 24 : displayDepth;
        return Holder::Size16;
    }
    WER::FatalError(QStringLiteral("TBI982989839"), true);
    listDepth = 0;
    return Holder::Size24;
}

bool ToolBarImageLists::TakesPicture(const QAction* button)
{
    return !button->isSeparator() && !qobject_cast<const QWidgetAction*>(button);
}

void ToolBarImageLists::Init(QToolBar* toolbar, int16_t size, bool showCaptions)
{
    // The list is tested as well because m_toolbar turns null by itself when the toolbar is
    // destroyed. After term both conditions hold again.
    WER::Assert(m_toolbar.isNull() && !m_lists[0], QStringLiteral("TBIL89398982"));
    m_toolbar = toolbar;
    int32_t listDepth = 0;
    const ImageSet& holder = Set(ChooseHolder(size, TaImageList::SystemColourDepth(), listDepth));
    for (auto& list : m_lists) {
        list = std::make_unique<TaImageList>();
        list->SetColourDepth(listDepth);
        list->SetIconSizeX(size);
        list->SetIconSizeY(size);
        list->Create();
    }
    QList<QAction*> buttons;
    for (QAction* button : toolbar->actions()) {
        if (!TakesPicture(button))
            continue;
        const QString caption = button->text();
        // A key the button already has wins over its caption. The property is stored on the
        // action, so it is still there once the caption is hidden.
        if (!caption.isEmpty() && KeyOf(button).isEmpty())
            button->setProperty("Key", caption);
        const QString key = KeyOf(button);
        const int32_t found = FindImageIndex(holder, key);
        // A missing picture falls back to element 0 instead of skipping the button; a skipped one
        // would shift the pictures of the buttons after it.
        const QPixmap normal = Normal(holder.files.at(found < 0 ? 0 : found), size);
        m_lists[0]->AddFromHandle(normal, TaImageList::Bitmap, key, -1);
        m_lists[1]->AddFromHandle(Disabled(normal), TaImageList::Bitmap, key, -1);
        m_lists[2]->AddFromHandle(Hot(normal), TaImageList::Bitmap, key, -1);
        if (showCaptions) {
            // A button without a caption shows its key, so the row of captions has no gap.
            if (caption.isEmpty())
                button->setText(key);
        } else if (!caption.isEmpty()) {
            // The caption stays readable as the tip.
            if (button->toolTip().isEmpty() || button->toolTip() == Captions::Shown(caption))
                button->setToolTip(Captions::Shown(caption));
            // QAction derives its tip from its text while no tip is set, so the tip is stored
            // explicitly before the text is emptied.
            button->setText(QString());
        }
        buttons << button;
    }
    toolbar->setIconSize(QSize(size, size));
    toolbar->setToolButtonStyle(showCaptions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // Entry i of each list belongs to buttons[i]. The second bound keeps the index within the
    // normal list if it holds fewer pictures than there are buttons.
    for (qsizetype i = 0; i < buttons.size() && i < m_lists[0]->ImageCount(); ++i) {
        QIcon icon;
        icon.addPixmap(m_lists[0]->Image(static_cast<int32_t>(i)), QIcon::Normal);
        icon.addPixmap(m_lists[1]->Image(static_cast<int32_t>(i)), QIcon::Disabled);
        // Active is the mode a tool button draws its icon in while the mouse is over it.
        icon.addPixmap(m_lists[2]->Image(static_cast<int32_t>(i)), QIcon::Active);
        buttons[i]->setIcon(icon);
    }
    toolbar->update();
}

void ToolBarImageLists::term()
{
    // When the toolbar was destroyed first, the pointer is null and only the lists are left to
    // drop. A second call finds nothing to do, so the destructor may follow an explicit term.
    if (m_toolbar) {
        for (QAction* button : m_toolbar->actions())
            if (TakesPicture(button))
                button->setIcon(QIcon());
        m_toolbar = nullptr;
    }
    for (auto& list : m_lists) {
        if (list)
            list->Destroy();
        list.reset();
    }
}
