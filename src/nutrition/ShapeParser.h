#pragma once
// Reads a portion recorded as a shape and its dimensions ("cylinder 7 3",
// "wedge 10 c 2", "cube 2.5", "5x4x1cm") and gives its volume in millilitres
// (cubic centimetres), with flags that say whether the parse was valid and
// which term failed. Dimensions are centimetres, or millimetres when written
// with "mm"; letters stand for the diameters of plates and bowls (a to i),
// codes for rings (r1 to r10) and letters for wedge angles (a to h).
//
// The document calculation turns a shape written as a quantity's unit into
// millilitres with it, which is why it lives here and not with the interview
// above this layer; the post-processing steps check recall portions with it.

#include <QString>

class ShapeParser
{
public:
    // Stores the description and parses it at once.
    void SetMeasure(const QString& text);
    const QString& measure() const { return m_measure; }
    // The volume in millilitres of the last parse, a coded value: -32 when
    // there is none or a dimension is unknown.
    float Volume() const { return m_volume; }
    // The last parse found a known shape and usable dimensions ("dk" for a
    // dimension leaves it valid with an unknown volume).
    bool IsValid() const { return m_isValid; }
    // After a failed parse the term that failed ("length", "width",
    // "height", "diameter", "length (radius)", or "name" for an unknown
    // shape word); empty otherwise.
    const QString& LasttTermParsed() const { return m_lastTermParsed; }
    bool IsLastTermMissing() const { return m_isLastTermMissing; }
    bool IsLastTermInValid() const { return m_isLastTermInValid; }
    // Whether the text begins with a shape word; neither parses nor changes
    // the results of the last parse.
    bool IsShape(const QString& text) const;
    // Study databases write more shape words ("slice", "can", "piece" ...):
    // IsShape knows them while this is set.
    void SetIsVollarnAdjust(bool value) { m_isVollarnAdjust = value; }
    // The first word of the last description after its clean-up, before it
    // is read as a grid, a wedge or a ring.
    const QString& ShapeName() const { return m_shapeName; }
    // The heights "thin" and "thick" stand for (and a third nothing reads);
    // nothing in the program sets them yet, so both words read as 0.
    void SetHeights(float height0, float thin, float thick);
    // A height letter: "a" 4.4, "b" to "h" 5.0, anything else -32; nothing
    // in the program reads heights by letter yet.
    static float ParseLetterValue(const QString& text);

private:
    void Parse();
    float ParseLength(const QString& text, const QString& term);
    float ParseDiameter(const QString& text, const QString& term);
    static float ParseWedgeAngle(const QString& text);
    float ParseHeight(const QString& text, const QString& term);
    void Fail(const QString& term, bool missing);

    QString m_measure;
    float m_volume = -32.0f;
    bool m_isValid = false;
    QString m_lastTermParsed;
    bool m_isLastTermInValid = false;
    bool m_isLastTermMissing = false;
    bool m_isVollarnAdjust = false;
    float m_height0 = 0.0f;
    float m_thinHeight = 0.0f;
    float m_thickHeight = 0.0f;
    QString m_shapeName;
};
