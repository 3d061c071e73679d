#pragma once
// Gives a toolbar its button pictures in three states (normal, disabled,
// hot) from the program's picture sets, chosen by button size and the
// display's colour depth. It also fills empty button keys from the
// captions and shows or hides the captions.
//
// A button's key is its action's "Key" property; the key chooses the
// picture (ignoring case), and a key without a picture shows the first one.
// Separators and widgets on the toolbar get no pictures.

#include "controls/TaImageList.h"

#include <QPointer>
#include <QToolBar>

#include <array>
#include <memory>

class ToolBarImageLists {
public:
    // A set of pictures, element i of each state showing the same command.
    struct ImageSet {
        int32_t pictureSize;
        QStringList keys;   // "" for an element without key
        QStringList files;  // resource paths of the normal pictures
    };
    enum class Holder { Size24, Size16 };

    ToolBarImageLists() = default;
    ~ToolBarImageLists() { term(); }
    ToolBarImageLists(const ToolBarImageLists&) = delete;
    ToolBarImageLists& operator=(const ToolBarImageLists&) = delete;

    // Once per object (assertion TBIL89398982). size: 16 or 24 pixels.
    void Init(QToolBar* toolbar, int16_t size, bool showCaptions);
    // Takes the pictures off the toolbar and drops the lists.
    void term();
    // 0 normal, 1 disabled, 2 hot; nullptr before Init.
    const TaImageList* ImageListHandle(int i) const { return m_lists.at(i).get(); }

    // The first element whose key equals key (ignoring case); -1 when none.
    static int32_t FindImageIndex(const ImageSet& holder, const QString& key);
    // The picture set and the lists' colour depth for a button size and the
    // display's bits per pixel. A depth or size no set serves ends the
    // program (TBIL939834, TBI982989839).
    static Holder ChooseHolder(int16_t size, int32_t displayDepth, int32_t& listDepth);
    static const ImageSet& Set(Holder holder);

    // The buttons that take pictures: plain and check buttons.
    static bool TakesPicture(const QAction* button);

private:
    QPointer<QToolBar> m_toolbar;
    std::array<std::unique_ptr<TaImageList>, 3> m_lists;
};
