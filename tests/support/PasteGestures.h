#pragma once
// What the clipboard and the X selection may hold when a user pastes, and
// the three ways a user pastes into a text box, for the tests of every
// text box. On X11 a cleared clipboard is one no program owns: the text
// boxes are then handed data with no format at all. The offscreen platform
// has no selection, so there the middle click pastes nothing whatever it
// holds; the X server entries run the same cases with one.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeySequence>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <functional>
#include <ostream>
#include <string>

namespace TestSupport {

struct ClipboardState {
    const char* name;
    // Puts the state on the clipboard and on the selection where there is one.
    std::function<void(QClipboard::Mode)> fill;
    // Whether it holds text a text box inserts (the file list's addresses).
    bool holdsText;
};

inline void FillClipboards(const ClipboardState& state)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    state.fill(QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        state.fill(QClipboard::Selection);
}

inline const std::vector<ClipboardState>& ClipboardStates()
{
    static const std::vector<ClipboardState> states = {
        {"Cleared", [](QClipboard::Mode mode) { QGuiApplication::clipboard()->clear(mode); }, false},
        {"DataWithNoFormat",
         [](QClipboard::Mode mode) { QGuiApplication::clipboard()->setMimeData(new QMimeData, mode); }, false},
        {"AnImage",
         [](QClipboard::Mode mode) {
             QImage picture(8, 8, QImage::Format_RGB32);
             picture.fill(Qt::red);
             auto* data = new QMimeData;
             data->setImageData(picture);
             QGuiApplication::clipboard()->setMimeData(data, mode);
         },
         false},
        {"AFileList",
         [](QClipboard::Mode mode) {
             auto* data = new QMimeData;
             data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/Client notes.txt"))});
             QGuiApplication::clipboard()->setMimeData(data, mode);
         },
         true},
    };
    return states;
}

struct PasteGesture {
    const char* name;
    // Pastes into the box (the text edit, whose viewport takes the mouse).
    std::function<void(QAbstractScrollArea&)> paste;
    // Whether the platform makes it a paste at all: a key its key bindings
    // name, the middle button where there is a selection.
    std::function<bool()> pastesHere;
};

inline bool IsPasteKey(const QKeySequence& key)
{
    return QKeySequence::keyBindings(QKeySequence::Paste).contains(key);
}

inline const std::vector<PasteGesture>& PasteGestures()
{
    static const std::vector<PasteGesture> gestures = {
        {"CtrlV", [](QAbstractScrollArea& box) { QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); },
         [] { return IsPasteKey(QKeySequence(Qt::ControlModifier | Qt::Key_V)); }},
        {"ShiftInsert", [](QAbstractScrollArea& box) { QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier); },
         [] { return IsPasteKey(QKeySequence(Qt::ShiftModifier | Qt::Key_Insert)); }},
        {"CtrlShiftInsert",
         [](QAbstractScrollArea& box) {
             QTest::keyClick(&box, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
         },
         [] { return IsPasteKey(QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Insert)); }},
        {"MiddleClick",
         [](QAbstractScrollArea& box) {
             QTest::mouseClick(box.viewport(), Qt::MiddleButton, {}, box.viewport()->rect().center());
         },
         [] { return QGuiApplication::clipboard()->supportsSelection(); }},
    };
    return gestures;
}

inline std::string PasteCaseName(const ClipboardState& state, const PasteGesture& gesture)
{
    return std::string(state.name) + "_" + gesture.name;
}

}  // namespace TestSupport
