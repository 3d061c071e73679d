/*
 * Holds what the graph windows do alike when a key may close them, when they look for a place to
 * open, and when they decide whether suggested targets can be graphed. A window hands its key
 * event to CloseOnKey and keeps handling the key itself when that returns false. The opening place
 * comes from one shared settings section, with a fallback measured on the primary screen. Nothing
 * is remembered between calls.
 */
#include "reports/GraphWindow.h"

#include "core/Rounding.h"
#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/Nutrients.h"
#include "nutrition/ReferenceSource.h"
#include "panes/RDIS.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

namespace GraphWindow {

const QString kPlacementSection = QStringLiteral("Graphs\\Window");

namespace {

constexpr int32_t kSmallWindowWidth = 5760;
constexpr int32_t kSmallWindowHeight = 4320;

}  // namespace

bool IsCloseKey(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Escape)
        return true;
    // Other modifier flags, such as the keypad's, are masked out and do not stop F7. Escape has
    // already returned true, whatever is held.
    const Qt::KeyboardModifiers held = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return event.key() == Qt::Key_F7 && held == Qt::NoModifier;
}

bool CloseOnKey(QWidget& window, const QString& module, const QKeyEvent& event)
{
    if (!IsCloseKey(event))
        return false;
    HandlerGuard::Run(module, QStringLiteral("Form_KeyDown"), [&window] { window.close(); });
    return true;
}

QSizeF ScreenTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a size of 1024 by 768 pixels serves, so the fallback place can
    // still be worked out.
    const QSize pixels = screen ? screen->geometry().size() : QSize(1024, 768);
    return QSizeF(Twips::FromPixels(pixels.width()), Twips::FromPixels(pixels.height()));
}

void RestoreSmallWindowPlacement(QWidget* window)
{
    RestoreSmallWindowPlacement(window, QSizeF(kSmallWindowWidth, kSmallWindowHeight));
}

void RestoreSmallWindowPlacement(QWidget* window, const QSizeF& openingSize)
{
    const QSizeF screen = ScreenTwips();
    // On a screen of 15360 by 11520 twips the fallback is left 7680 and top 1152.
    const auto left = static_cast<int32_t>(Rounding::RoundHalfEven(0.5 * screen.width()));
    const auto top = static_cast<int32_t>(Rounding::RoundHalfEven(0.1 * screen.height()));
    Win32API::RestoreWindowPlacement(window, kPlacementSection, true, left, top,
                                     static_cast<int32_t>(Rounding::RoundHalfEven(openingSize.width())),
                                     static_cast<int32_t>(Rounding::RoundHalfEven(openingSize.height())), true);
}

bool OffersSuggestedTargets(KalorvaneCC1* doc)
{
    ::RDIS* references = doc ? doc->RDIS() : nullptr;
    if (!references)
        return true;
    // The targets of the energy ratios alone are drawn on their bars, not
    // graphed.
    const std::shared_ptr<Nutrients> catalogue = doc->GetNutrients();
    const auto graphed = [&catalogue](int32_t id) {
        // An id counts as graphed unless the catalogue knows it as an energy ratio. Item2 is
        // reached only after the checks for a catalogue and for the id.
        return !catalogue || !catalogue->exists2(id) || !catalogue->Item2(id)->IsEnergyRatio;
    };
    return references->HasValuesOfTypeFor(NRVType::SDTMin, graphed) ||
           references->HasValuesOfTypeFor(NRVType::SDTMax, graphed);
}

}  // namespace GraphWindow
