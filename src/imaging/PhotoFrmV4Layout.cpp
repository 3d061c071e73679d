// The imaging window's layout, its keys and the commands that move on to
// the next product.

#include "imaging/PhotoFrmV4.h"

#include "core/Win32API.h"
#include "imaging/ProductListModel.h"
#include "platform/GridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest twip. Together with Pixels it lets the layout calculate in twips while Qt
// works in pixels.
int32_t PixelsToTwips(int pixels) { return static_cast<int32_t>(std::lround(pixels * Win32API::TwipsPerPixel())); }
// Keeps sizes and positions from going negative when the window is smaller than the fixed parts of
// the layout.
int32_t NotBelowZero(int32_t value) { return std::max<int32_t>(0, value); }

// Twips the separator bar and the thumbnails keep between them.
constexpr int32_t kThumbStep = 1230;
// Distances from the window's bottom edge to the tops of the two thumbnail rows, so the rows lie
// 1200 twips apart. The photo stops 2500 above the edge, 50 above the upper row; change these
// values together.
constexpr int32_t kFirstThumbRowFromBottom = 2450;
constexpr int32_t kSecondThumbRowFromBottom = 1250;
constexpr int32_t kPhotoBottomMargin = 2500;

}  // namespace

// Rounds to whole pixels, so a length does not always survive the way there and back: at 15 twips
// to a pixel, 50 twips become 3 pixels, which read back as 45.
int PhotoFrmV4::Pixels(int32_t twips) { return static_cast<int>(std::lround(twips / Win32API::TwipsPerPixel())); }

// Reads the control's present geometry, relative to its parent. A control that has just been moved
// returns its new place, which the layout relies on when it positions one control by another.
QRect PhotoFrmV4::Twips(const QWidget* control)
{
    const QRect g = control->geometry();
    return QRect(PixelsToTwips(g.x()), PixelsToTwips(g.y()), PixelsToTwips(g.width()), PixelsToTwips(g.height()));
}

// Compares in pixels, so a difference in twips that rounds away does not count as a move. The
// result tells the caller whether the control really changed; ArrangeImageArea uses it to decide
// on rescaling the photo.
bool PhotoFrmV4::MoveIfChanged(QWidget* control, int32_t left, int32_t top, int32_t width, int32_t height)
{
    const QRect wanted(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
    if (control->geometry() == wanted)
        return false;
    control->setGeometry(wanted);
    return true;
}

void PhotoFrmV4::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before the window is set up, when there may be no controls to arrange
    // yet.
    if (m_initialised)
        Guarded("Form_Resize", [this] { ArrangeControls(); });
}

// Lays out the window from left to right: list pane, product panel with the food-group panel over
// it, then the photo area. Heights are mostly read back from the controls, and later steps read
// the positions that earlier ones set, so the order of the blocks matters.
void PhotoFrmV4::ArrangeControls()
{
    const int32_t windowWidth = PixelsToTwips(width());
    const int32_t windowHeight = PixelsToTwips(height());
    const int32_t w = m_leftPaneWidth;

    m_foodGroupCB1->show();
    // Tools frame: cut below the slow-connection box for all but administrators.
    int32_t frameHeight = Twips(m_llFrame).height();
    if (!IsAdministrator())
        frameHeight = Twips(m_slowConnectionCB).bottom() + 1 + 50;
    const int32_t frameTop = NotBelowZero(windowHeight - frameHeight - 50);
    MoveIfChanged(m_llFrame, 0, frameTop, w, frameHeight);
    MoveIfChanged(m_panel, 0, 0, w, frameTop);

    const int32_t innerWidth = NotBelowZero(w - 100);
    int32_t top = Twips(m_findBox).top();
    // Stacks the filter controls below one another from where the find box stands, each keeping
    // its own height. The product list gets what remains above the tools frame.
    for (QWidget* control : std::initializer_list<QWidget*>{m_findBox, m_statusCB, m_foodGroupCB1, m_showDevicesDD,
                                                            m_showPublishedProductsDD}) {
        const int32_t height = Twips(control).height();
        MoveIfChanged(control, 50, top, innerWidth, height);
        top += height;
    }
    const int32_t listTop = top + 20;
    MoveIfChanged(m_productsLB, 50, listTop, innerWidth, NotBelowZero(frameTop - listTop - 50));
    const QRect group = Twips(m_foodGroupCB1);
    // Covers the space from the category box down to the top of the list. It is placed here but
    // kept hidden.
    MoveIfChanged(m_queriesLB, 50, group.top(), group.width(), NotBelowZero(listTop - group.top()));
    m_queriesLB->hide();

    const int32_t panelWidth = Twips(m_dataFrame).width();
    const int32_t tabHeight = Twips(m_tabStrip).height();
    MoveIfChanged(m_tabStrip, w, 0, panelWidth, tabHeight);
    const int32_t fNameHeight = Twips(m_fNameLbl).height();
    const int32_t panelTop = tabHeight + fNameHeight;
    const int32_t panelHeight = NotBelowZero(windowHeight - 50);
    MoveIfChanged(m_dataFrame, w, panelTop, panelWidth, panelHeight);

    // Takes exactly the rectangle of the product panel, so that showing it hides the panel beneath
    // and moves nothing else.
    MoveIfChanged(m_fgFrame, w, panelTop, panelWidth, panelHeight);
    MoveIfChanged(m_fNameLbl, 0, 0, panelWidth, fNameHeight);
    const int32_t codeHeight = Twips(m_fgTB).height();
    const int32_t nameHeight = Twips(m_fgName).height();
    MoveIfChanged(m_fgTB, 0, fNameHeight, panelWidth, codeHeight);
    MoveIfChanged(m_fgName, 0, fNameHeight + codeHeight, panelWidth, nameHeight);
    const int32_t setTop = fNameHeight + codeHeight + nameHeight;
    const QRect setCmd = Twips(m_setFoodGroupCmd);
    MoveIfChanged(m_setFoodGroupCmd, 0, setTop, setCmd.width(), setCmd.height());
    MoveIfChanged(m_productGroupLbl, setCmd.width() + 50, setTop, NotBelowZero(panelWidth - setCmd.width() - 50),
                  setCmd.height());
    const int32_t treeTop = setTop + setCmd.height();
    MoveIfChanged(m_foodGroupsTV, 0, treeTop, panelWidth, NotBelowZero(panelHeight - treeTop));
    MoveIfChanged(m_noProductMessage, w, panelTop, panelWidth, panelHeight);

    // The product panel's column, from the food-group line down.
    int32_t y = Twips(m_foodGroupLbl).top();
    m_foodGroupLbl->raise();
    const int32_t nipRowHeight = GridModel::kDefaultRowHeight;
    // The order of this list is the order on screen. Each control starts where the one before
    // ends, so a change in height pushes down those that follow.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_foodGroupLbl, m_scoreLbl, m_infoGrid, m_nipTypeDD, m_notAsConsumedCB, m_nipGrid,
                                         m_moreNutrientsOnNIPCB, m_infoGrid2, m_cbGrid, m_statusPane}) {
        int32_t height = Twips(control).height();
        if (control == m_nipGrid) {
            // The height of the rows the grid is set up with, whatever the
            // number of nutrients a product shows.
            const int32_t wanted = kNIPGridRows * nipRowHeight + 50;
            const int32_t below = Twips(m_infoGrid2).height() + Twips(m_moreNutrientsOnNIPCB).height()
                + Twips(m_cbGrid).height() + Twips(m_statusPane).height();
            const int32_t space = panelHeight - y;
            // The grid gives way when the column does not fit. With 5000 wanted and 3000 below, a
            // space of 8000 or more gives the full 5000, while 7000 leaves 4000. It is not
            // squeezed below three rows, even if the controls under it then run past the panel.
            height = space < wanted + below ? std::max(NotBelowZero(space - below), 3 * nipRowHeight) : wanted;
        }
        MoveIfChanged(control, 0, y, panelWidth, height);
        y += height;
    }
    const QRect plus = Twips(m_addNutrientCmd);
    // Sits at the right edge of the check box's row, so it has to be placed after the loop has
    // moved that check box.
    MoveIfChanged(m_addNutrientCmd, panelWidth - plus.width(), Twips(m_notAsConsumedCB).top(), plus.width(),
                  Twips(m_notAsConsumedCB).height());
    m_addNutrientCmd->raise();
    const QRect toggle = Twips(m_showFGPanel);
    // Follows the food-group line in the same way, and is raised because that line spans the full
    // width beneath it.
    MoveIfChanged(m_showFGPanel, panelWidth - toggle.width(), Twips(m_foodGroupLbl).top(), toggle.width(),
                  toggle.height());
    m_showFGPanel->raise();

    // The panel is opened and closed with this button, which only administrators see.
    m_showFGPanel->setVisible(IsAdministrator());
    m_showFGPanel->setText(m_showFoodGroupPanel ? QStringLiteral("<") : QStringLiteral(">"));
    m_fgFrame->setVisible(m_showFoodGroupPanel);
    if (m_showFoodGroupPanel)
        m_fgFrame->raise();

    // The food-group panel lies over the product panel, so the photos keep their width.
    const int32_t x = w + panelWidth + 100;
    // The caption sets the left edge and width of the photo area: ArrangeImageArea reads them back
    // from it, so it must be moved first.
    MoveIfChanged(m_productNameCaption, x, 10, NotBelowZero(windowWidth - x - 50), Twips(m_findBox).height());
    ArrangeImageArea();
    m_productsLB->setColumnHidden(ProductListModel::kIdCol, true);

    // Read after ArrangeImageArea so that the rotate buttons follow the photo's new place. They
    // lie over its top edge, side by side, starting 3.2 button widths in: 1920 twips for a button
    // 600 wide.
    const QRect photo = Twips(m_mainImage);
    const QRect left = Twips(m_rotateLeftCmd);
    const int32_t leftX = photo.left() + static_cast<int32_t>(std::lround(3.2 * left.width()));
    MoveIfChanged(m_rotateLeftCmd, leftX, photo.top() + 30, left.width(), left.height());
    MoveIfChanged(m_rotateRightCmd, leftX + left.width(), photo.top() + 30, Twips(m_rotateRightCmd).width(),
                  Twips(m_rotateRightCmd).height());
}

// Places the thumbnails, the separator bar and the main photo within the caption's left and right
// edges.
void PhotoFrmV4::ArrangeImageArea()
{
    const QRect caption = Twips(m_productNameCaption);
    const int32_t left = caption.left();
    const int32_t right = caption.left() + caption.width();
    const int32_t windowHeight = PixelsToTwips(height());
    const int32_t separatorWidth = Twips(m_sepBar).width();

    // Hidden first and shown again only if the loop reaches m_separatorIndex, so an index outside
    // the thumbnails leaves no bar behind.
    m_sepBar->hide();
    int32_t x = left;
    int32_t top = NotBelowZero(windowHeight - kFirstThumbRowFromBottom);
    for (size_t index = 0; index < m_productImage.size(); ++index) {
        // Room for the separator is always counted in, whether or not it comes next, so the bar
        // and its thumbnail cannot be split between rows. What no longer fits goes on at the left
        // of the lower row.
        if (right < x + kThumbSize + separatorWidth) {
            x = left;
            top = NotBelowZero(windowHeight - kSecondThumbRowFromBottom);
        }
        // The bar goes in front of the thumbnail with this index and shifts it and those after it
        // in the row by the bar's width.
        if (static_cast<int32_t>(index) == m_separatorIndex) {
            MoveIfChanged(m_sepBar, x, top, separatorWidth, kThumbSize);
            m_sepBar->show();
            x += separatorWidth;
        }
        MoveIfChanged(m_productImage[index], x, top, kThumbSize, kThumbSize);
        m_productImage[index]->show();
        x += kThumbStep;
    }
    const int32_t photoTop = caption.top() + caption.height() + 50;
    // The move comes first in the condition, so it is made even while the photo is hidden. The
    // picture is scaled again only if the view changed size or place and is visible.
    if (MoveIfChanged(m_mainImage, left, photoTop, caption.width(),
                      NotBelowZero(windowHeight - photoTop - kPhotoBottomMargin)) &&
        m_mainImage->isVisible())
        m_mainImage->fitInView(m_mainPicture, Qt::KeepAspectRatio);
}

// ---- Keys -------------------------------------------------------------------------------------

bool PhotoFrmV4::Form_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_F3:
        if (m_currentProductId != -1)
            Guarded("Form_KeyDown", [this] { ApproveAndNext(); });
        return true;
    case Qt::Key_F5:
        if (m_currentProductId != -1)
            Guarded("Form_KeyDown", [this] { SaveAndNext(); });
        return true;
    case Qt::Key_F6:
        ToggleCheckBox(m_unusedCB);
        return true;
    case Qt::Key_F7:
        ToggleCheckBox(m_unreadableCB);
        return true;
    case Qt::Key_F8:
        ToggleCheckBox(m_incompleteCB);
        return true;
    default:
        return false;
    }
}

// Going through setChecked makes the box send its toggled signal, as a mouse click would.
void PhotoFrmV4::ToggleCheckBox(QCheckBox* box) { box->setChecked(!box->isChecked()); }

bool PhotoFrmV4::eventFilter(QObject* watched, QEvent* event)
{
    // Thumbnails are recognised by their object name, and the "index" property tells which one was
    // clicked.
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("ProductImage")) {
        const int32_t index = watched->property("index").toInt();
        Guarded("ProductImage_Click", [this, index] { ProductImage_Click(index); });
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The function keys come first, so they work the same whichever watched control has the
        // focus, the code box and the tree included.
        if (Form_KeyDown(key->key()))
            return true;
        // Enter in the code box puts the product into the group it selected.
        if (watched == m_fgTB && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Guarded("SetFoodGroupCmd_Click", [this] { SetFoodGroupCmd_Click(); });
            return true;
        }
        // A single-line edit has no use for Up and Down, so in the code box they step through the
        // tree instead.
        if (watched == m_fgTB && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Guarded("FGTB_KeyDown", [this, key] { FGTB_KeyDown(key); });
            return true;
        }
        // Keys that produce text, and Backspace, go to the code box. Arrow keys have no text and
        // fall through to the tree's own navigation.
        if (watched == m_foodGroupsTV && (key->key() == Qt::Key_Backspace || !key->text().isEmpty())) {
            Guarded("FoodGroupsTV_KeyPress", [this, key] { FoodGroupsTV_KeyPress(key); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Moving on ------------------------------------------------------------------------------

void PhotoFrmV4::ApproveAndNext()
{
    if (!CanApprove() || RefuseProjectWriting(QStringLiteral("Approve & Next")))
        return;
    SetProductStatus(3);
    SaveAndNext();
}

void PhotoFrmV4::SaveAndNext()
{
    if (RefuseProjectWriting(QStringLiteral("Save & Next")))
        return;
    SaveProduct();
    // Only a stored status of 8 is moved on to 10; a product with another status keeps it. The
    // status is read after SaveProduct, so it reflects the saved state.
    if (m_currentProductId != -1 && GetStoredStatus() == 8)
        SetProductStatus(10);
    const int32_t row = GetCurrentRow();
    // On the last row the product is saved and the selection stays where it is.
    if (row < GetRowCount() - 1) {
        SelectRow(row + 1);
        // Keep about five rows of the list visible below the new one.
        const int32_t ahead = std::min(GetRowCount() - 1, row + 6);
        m_productsLB->scrollTo(m_productsLB->model()->index(ahead, ProductListModel::kNameCol));
        // Scrolling ahead can push the new row out of a short list, so this second call brings it
        // back and must come last.
        m_productsLB->scrollTo(m_productsLB->model()->index(row + 1, ProductListModel::kNameCol));
    }
}
