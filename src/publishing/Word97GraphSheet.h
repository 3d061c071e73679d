#pragma once
// The data sheet of a graph that the Word publisher puts into a Word
// document: the graph's kind ("RDIs", "PMS"...) and one category and value
// text per nutrient plotted. The graph itself is an inline picture; its
// sheet travels with it as the picture's alternative-text description, so
// that the update pass can find the publisher's graphs again, read each
// one's kind and redraw it. The description is text of this form, lines
// ended by a line feed:
//
//   Kalorvane graph data sheet 1
//   <kind> TAB <category 1> TAB <category 2> ...
//   <series name> TAB <value 1> TAB <value 2> ...
//
// The first line marks the picture as one of the publisher's graphs; the
// second and third are the sheet's first two rows, cell (1, 1) holding the
// kind and cell (2, 1) the name of the one series (empty). A value cell is
// empty where the value is unknown. A user may edit the description in a
// word processor, so reading it trusts nothing: a text without the mark is
// no graph of ours, and sizes are bounded.

#include <QString>
#include <QStringList>

#include <optional>

class Word97GraphSheet {
public:
    static const QString kMarker;            // "Kalorvane graph data sheet 1"
    // Longer descriptions, or more categories, are not read.
    static constexpr qsizetype kMaxText = 64 * 1024;
    static constexpr qsizetype kMaxCategories = 1000;

    QString kind;            // cell (1, 1)
    QString seriesName;      // cell (2, 1)
    QStringList categories;  // row 1 from column 2
    QStringList values;      // row 2 from column 2, as long as categories

    // The description of the picture.
    QString ToText() const;
    // The sheet of a description; none when the text is no graph sheet of
    // ours (no mark, too long, too many categories).
    static std::optional<Word97GraphSheet> FromText(const QString& text);
    // Whether the description marks a graph of ours.
    static bool IsGraphText(const QString& text);

    // Empties the sheet but for its kind, as a refill starts.
    void Clear();
    // Adds a category with its value text (empty for an unknown value).
    void Add(const QString& category, const QString& value);
};
