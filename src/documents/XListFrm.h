#pragma once
// The floating "Food/Ingredient Tree" window: the tree of one document
// window filling its inside. It stays with the window it was given, keeps
// its size and place from one opening to the next and tells its creator
// when it goes, who may keep it open.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

class DBClass;
class KalorvaneCC1;
class XListCtl;

class XListFrm : public QWidget
{
    Q_OBJECT
public:
    static const QString kModule;
    // The settings section of the window's size and place.
    static const QString kPlacementSection;
    static const QString kCaption;
    // The window's outer size as designed, in twips.
    static constexpr double kDesignWidth = 5400.0;
    static constexpr double kDesignHeight = 6600.0;

    explicit XListFrm(QWidget* owner = nullptr);

    // The window whose tree is shown; none empties the tree.
    void SetDoc(KalorvaneCC1* doc);
    KalorvaneCC1* Doc() const;
    // The tree's display mode (a nutrient id; negative: the weight).
    void Setnutid(int32_t id);
    // Not to be used: the tree reads its database through the document
    // window. A call ends the program through the fatal path.
    void SetDB(const std::shared_ptr<DBClass>& db);
    void DisableUI();

    XListCtl* Tree() const { return mTree; }

Q_SIGNALS:
    // The window is closing, its placement saved; a handler that sets
    // cancel keeps it open.
    void WindowUnloaded(bool& cancel);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    bool Form_Unload();

    XListCtl* mTree;
    QPointer<KalorvaneCC1> mDoc;
};
