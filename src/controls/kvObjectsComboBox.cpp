/*
 * Keeps a combo box filled with the objects of one type from a database, and creates folders from
 * the button beside it. Fill loads the items through KVListModule; Refill wraps it to restore the
 * selection, and SetID wraps it to select by id. A new database, a design read or a folder change
 * leads to Refill. While m_filling is set, the handlers for edited text and for a changed index
 * stay silent, so hosts don't take loading for a choice. Layout is reckoned in twips and starts
 * from the combo's height, which the control's own height follows.
 */
#include "controls/kvObjectsComboBox.h"

#include "controls/ControlDesign.h"
#include "controls/DBCC.h"
#include "controls/KVListItems.h"
#include "controls/KVListModule.h"
#include "controls/NewFolderDlg.h"
#include "core/AppEvents.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "data/DBClass.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

using namespace ControlDesign;

namespace {
const QString kFolderExists = QStringLiteral("A folder with this name already exists.");
// The button's width when the control is made, in twips.
constexpr double kButtonWidth = 330.0;
}  // namespace

kvObjectsComboBox::kvObjectsComboBox(QWidget* parent)
    : UserControl(QStringLiteral("ObjectsComboBox"), parent)
    , m_combo(new QComboBox(this))
    , m_newFolder(new QPushButton(QStringLiteral("..."), this))
    , m_keys(new InputRelay(m_combo))
{
    Setup();
}

// m_dropDownList must be set before Setup runs, since Setup picks the signal behind Click by it
// and Refill reads it too. Folder changes are followed at once, without waiting for
// ReadProperties.
kvObjectsComboBox::kvObjectsComboBox(DropDownList, const QString& module, QWidget* parent)
    : UserControl(module, parent)
    , m_combo(new QComboBox(this))
    , m_newFolder(new QPushButton(QStringLiteral("..."), this))
    , m_keys(new InputRelay(m_combo))
    , m_dropDownList(true)
{
    m_newFolder->hide();
    Setup();
    FollowFolderChanges();
}

void kvObjectsComboBox::Setup()
{
    m_combo->setObjectName(QStringLiteral("Combo"));
    m_combo->setEditable(false);
    m_newFolder->setObjectName(QStringLiteral("CommandNewFolder"));
    m_newFolder->setToolTip(QStringLiteral("Create new folder"));
    m_newFolder->resize(Twips::SizeToPixels(kButtonWidth), m_combo->sizeHint().height());
    m_combo->resize(m_combo->width(), m_combo->sizeHint().height());
    setFocusProxy(m_combo);

    connect(m_combo, &QComboBox::editTextChanged, this, [this] {
        if (!m_filling)
            Handle("Combo_Change", [this] { Q_EMIT Change(); });
    });
    // currentIndexChanged also fires for changes made by code, while activated fires only for the
    // user's picks. That is why the first needs the m_filling test and the second does not. An
    // index of -1 means the selection was cleared and raises no Click.
    if (m_dropDownList) {
        connect(m_combo, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (!m_filling && index >= 0)
                Handle("Combo_Click", [this] { Q_EMIT Click(); });
        });
    } else {
        connect(m_combo, &QComboBox::activated, this, [this] { Handle("Combo_Click", [this] { Q_EMIT Click(); }); });
    }
    connect(m_newFolder, &QPushButton::clicked, this,
            [this] { Handle("CommandNewFolder_Click", [this] { CommandNewFolder_Click(); }); });
    RelayKeys(this, m_keys, QStringLiteral("Combo"));
    m_keys->OnDblClick = [this](MouseArgs&) { Handle("Combo_DblClick", [this] { Q_EMIT DblClick(); }); };

    SetBackColor(SystemColours::WindowBackground);
    FitHeightToCombo();
    // No database is set yet, so this first fill runs with a null one; SetDB or SetDB2 fills
    // again.
    Handle("UserControl_InitProperties", [this] { Refill(); });
}

void kvObjectsComboBox::SetBackColor(int32_t colour)
{
    UserControl::SetBackColor(colour);
    ControlInfo::SetBackColour(m_combo, SystemColours::Resolve(colour, QApplication::palette(m_combo)));
    Q_EMIT PropertyChanged(kBackColor);
}

bool kvObjectsComboBox::Enabled() const { return m_combo->isEnabled(); }

void kvObjectsComboBox::SetEnabled(bool enabled)
{
    m_combo->setEnabled(enabled);
    m_newFolder->setEnabled(enabled);
    Q_EMIT PropertyChanged(kEnabled);
}

QFont kvObjectsComboBox::Font() const { return m_combo->font(); }

void kvObjectsComboBox::SetFont(const QFont& font)
{
    GlobalX::ApplyFont(m_combo, &font);
    // A new font changes the combo's size hint, so the heights are worked out again before hosts
    // are notified.
    FitHeightToCombo();
    Q_EMIT PropertyChanged(kFont);
}

void kvObjectsComboBox::SetObjectType(int32_t objectType)
{
    m_objectType = objectType;
    Q_EMIT PropertyChanged(kObjectType);
}

QString kvObjectsComboBox::Text() const { return m_combo->currentText(); }

bool kvObjectsComboBox::Selected() const { return m_combo->currentIndex() >= 0; }

int32_t kvObjectsComboBox::ID() const
{
    // The current index can lag behind what the user typed. With "Soups" selected and "soups"
    // typed, the texts differ, and the search that ignores case finds the item again; a text
    // without a match gives -1.
    int index = m_combo->currentIndex();
    // A box the user may type into names the item its text reads, if any.
    if (m_combo->isEditable() && (index < 0 || m_combo->itemText(index) != m_combo->currentText()))
        index = m_combo->findText(m_combo->currentText(), Qt::MatchFixedString);
    return index < 0 ? -1 : ComboBoxItems(m_combo).ItemData(index);
}

void kvObjectsComboBox::SetID(int32_t id)
{
    DebugMod::Proc trace(12102002);
    // Loads the list anew first, so that an object added to the database a moment ago can be
    // found. The filling guard has ended when Fill returns, so in a drop-down list the selection
    // made below raises Click if the index changes.
    Fill();
    if (id == -1) {
        m_combo->setCurrentIndex(-1);
        return;
    }
    const int found = m_combo->findData(id);
    if (found >= 0)
        m_combo->setCurrentIndex(found);
}

void kvObjectsComboBox::Setvalue(const QString& text)
{
    // Searches the items already loaded, without a refill, so the list has to be filled before a
    // text can be selected.
    const int found = m_combo->findText(text, Qt::MatchFixedString);
    if (found < 0)
        Err::Raise(380, QStringLiteral("ObjectsComboBox"), QStringLiteral("Invalid property value: no item reads \"%1\".").arg(text));
    m_combo->setCurrentIndex(found);
}

void kvObjectsComboBox::SetDataSource(const QString& name)
{
    m_dataSource = name;
    Q_EMIT PropertyChanged(kDataSource);
}

// A null control is allowed: it drops the database and refills without one.
void kvObjectsComboBox::SetDB(DBCC* dbcc) { SetDB2(dbcc ? dbcc->DBClass() : nullptr); }

void kvObjectsComboBox::SetDB2(std::shared_ptr<DBClass> db)
{
    // The control shares ownership, so the database object lives at least until another is set or
    // the control is destroyed.
    m_db = std::move(db);
    Refill();
}

void kvObjectsComboBox::DisableUI()
{
    SetEnabled(false);
    DisableChildren(this);
}

void kvObjectsComboBox::Refill()
{
    DebugMod::Proc trace(12102001);
    // Both are read before Fill replaces the items. An empty string means there is nothing to
    // compare; a drop-down list leaves the id empty, so only the text counts there.
    const QString rememberedId = Selected() && !m_dropDownList ? QString::number(ID()) : QString();
    const QString rememberedText = Text();
    Fill();
    {
        // Selecting an item here would raise Click in a drop-down list. The guard holds it back,
        // and its scope ends before the single Click below.
        const QScopedValueRollback<bool> filling(m_filling, true);
        const ComboBoxItems items(m_combo);
        for (int i = 0; i < items.ListCount(); ++i) {
            const bool sameId = !rememberedId.isEmpty() && QString::number(items.ItemData(i)) == rememberedId;
            const bool sameText = !rememberedText.isEmpty() && items.List(i) == rememberedText;
            if (sameId || sameText) {
                m_combo->setCurrentIndex(i);
                break;
            }
        }
    }
    // The drop-down list tells its host the item shown again.
    if (m_dropDownList && Selected())
        Handle("Combo_Click", [this] { Q_EMIT Click(); });
}

void kvObjectsComboBox::Fill()
{
    // The rollback restores the earlier value on every way out, an exception included, so a failed
    // fill can't leave the control mute.
    const QScopedValueRollback<bool> filling(m_filling, true);
    ComboBoxItems items(m_combo);
    KVListModule::FillList(items, m_objectType, m_db.get(), nullptr, -1);
}

void kvObjectsComboBox::ReadProperties(const QVariantMap& bag)
{
    Handle("UserControl_ReadProperties", [&] {
        m_filling = false;
        SetBackColor(bag.value(kBackColor, SystemColours::WindowBackground).toInt());
        SetEnabled(bag.value(kEnabled, true).toBool());
        SetFont(bag.contains(kFont) ? bag.value(kFont).value<QFont>() : AmbientFont());
        // These two fields are written directly, so unlike the setters they raise no
        // PropertyChanged. The type must be in place before the Refill at the end, which loads the
        // list by it.
        m_objectType = bag.value(kObjectType, 0).toInt();
        m_dataSource = bag.value(kDataSource).toString();
        FollowFolderChanges();
        Refill();
    });
}

void kvObjectsComboBox::WriteProperties(QVariantMap& bag) const
{
    // A value equal to its default is left out of the bag, and ReadProperties puts the default
    // back. The defaults in the two methods must therefore stay the same; for the font it is the
    // ambient one.
    Store(bag, kBackColor, BackColor(), SystemColours::WindowBackground);
    Store(bag, kEnabled, Enabled(), true);
    Store(bag, kFont, Font(), AmbientFont());
    Store(bag, kObjectType, m_objectType, 0);
    Store(bag, kDataSource, m_dataSource, QString());
}

void kvObjectsComboBox::FollowFolderChanges()
{
    // Connects once at most. A drop-down list already follows from its constructor, and a later
    // ReadProperties would otherwise make each folder change refill twice.
    if (m_folderChanges)
        return;
    m_folderChanges = connect(&AppEvents::Instance(), &AppEvents::FolderChanged, this,
                              [this](const QString& databasePath, int32_t) {
        // Another database's folders are none of the list's.
        if (m_db && !AppEvents::IsSameDatabase(databasePath, m_db->databasepath()))
            return;
        Handle("mAppEvents_FolderChanged", [this] { Refill(); });
    });
}

void kvObjectsComboBox::UserControl_Resize() { Handle("Resize", [this] { ArrangeControls(); }); }

void kvObjectsComboBox::UserControl_AmbientChanged(const QString& propertyName)
{
    // The font is the one ambient property that matters here, as it changes the combo's height.
    if (propertyName != kFont)
        return;
    FollowAmbientFont();
    FitHeightToCombo();
}

// Lengths in twips: the combo takes the width the button leaves, the button
// sits inside the combo's height and the control is 10 twips higher than
// the combo.
void kvObjectsComboBox::ArrangeControls()
{
    // The drop-down list has no button: the combo takes the full width and the control is exactly
    // as high as the combo. UserControl_Resize leads back to this method, so the height is written
    // only when it differs, which lets a nested pass end.
    if (m_dropDownList) {
        m_combo->setGeometry(0, 0, Twips::SizeToPixels(ScaleWidth()), m_combo->height());
        if (Height() != Twips::FromPixels(m_combo->height()))
            SetHeight(Twips::FromPixels(m_combo->height()));
        return;
    }
    const double buttonWidth = Twips::FromPixels(m_newFolder->width());
    const double comboHeight = Twips::FromPixels(m_combo->height());
    // With a width of 3000 and a button of 330, the combo gets 2660 and the button starts at 2670,
    // ending flush at 3000. A control narrower than the button gives 0 rather than a negative
    // width.
    const double comboWidth = std::max(0.0, Rounding::RoundHalfEven(ScaleWidth() - (buttonWidth + 10)));
    m_combo->setGeometry(0, 0, Twips::SizeToPixels(comboWidth), m_combo->height());
    if (Height() != comboHeight + 10)
        SetHeight(comboHeight + 10);
    // For a combo 315 high the control is 325 high, and the button, 285 high, runs from 10 to 295.
    const double buttonHeight = std::max(0.0, Rounding::RoundHalfEven(comboHeight - 30));
    m_newFolder->setGeometry(Twips::ToPixels(comboWidth + 10), Twips::ToPixels(10), Twips::SizeToPixels(buttonWidth),
                             Twips::SizeToPixels(buttonHeight));
}

void kvObjectsComboBox::FitHeightToCombo()
{
    m_combo->resize(m_combo->width(), m_combo->sizeHint().height());
    SetHeight(Twips::FromPixels(m_combo->height()));
    // Called even when SetHeight changed nothing, because the children still have to be placed;
    // for the box with the button it also adds the extra 10 twips.
    ArrangeControls();
}

void kvObjectsComboBox::CommandNewFolder_Click()
{
    DebugMod::Proc trace(12102003);
    if (!m_db || !m_db->DB())
        return;
    NewFolderDlg dialog(this);
    dialog.FolderName()->setText(Text());
    GlobalX::SelectAllText(dialog.FolderName());
    dialog.exec();
    const QString typed = dialog.FolderName()->text();
    const QString name = typed.trimmed();
    // An empty name, or the one already shown, leaves database and selection as they are.
    if (name.isEmpty() || name == Text())
        return;
    if (m_db->FolderExists(name)) {
        GlobalX::ShowWarning(kFolderExists);
        // A name already taken still leads somewhere: the existing folder is selected instead of a
        // new one being made.
        SetID(m_db->FolderIdFromName(name));
        return;
    }
    QString storedName;
    int32_t newId = 0;
    m_db->FolderAddNew(storedName, newId, typed, true);
    // SetID reloads the list before it searches, which brings the new folder in as an item.
    SetID(newId);
}
