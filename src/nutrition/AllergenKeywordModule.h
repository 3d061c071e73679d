#pragma once
// The emphasis marks of label text: the words a label must emphasise
// (allergen names, and the name of a food that holds an allergen) stand
// between "{" and "}". The ingredient statement puts them in; the report
// printer prints the marked words in bold; every reader that must not show
// emphasis takes them out. Marks do not nest and have no escape.

#include <QString>

namespace AllergenKeywordModule {

// Encloses the text, or with firstWordOnly its first blank-separated word
// (other spacing kept), in marks. A blank text, or one that holds "{"
// already, is left as it is: a text is never marked twice.
void MarkEmphasis(QString& text, bool firstWordOnly);
// Takes every "{" and "}" out of a text that holds both kinds; a text with
// only one kind, or none, is left as it is.
void RemoveEmphasisMarks(QString& text);

}  // namespace AllergenKeywordModule
