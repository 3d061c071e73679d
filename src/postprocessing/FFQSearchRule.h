#pragma once
// One search rule of a food frequency question of the Vollarn study, as the
// study's FFQ database holds it: the food keyword a food description must
// begin with, terms it must hold and terms it must not hold. The utilities
// window's "Vollarn FFQ Processing" links each question to the foods of the
// database that one of its rules matches.
//
// The keyword and terms come from a file made elsewhere and go into Access
// LIKE patterns as they stand (a wildcard in a term acts as one); the
// pattern matcher's work is bounded by the lengths of pattern and text.

#include <QString>
#include <QStringList>

#include <cstdint>

struct FFQSearchRule {
    // The question's id; several rules may share one.
    int32_t id = 0;
    QString keyword;
    // Term1 to Term4 and NOTTerm1 to NOTTerm4; empty ones test nothing.
    QStringList terms;
    QStringList notTerms;

    // The description as its terms are tested: a comma after its last
    // term, and the brand and the opening of its QL and bracket parts as
    // term breaks. A closing brace or bracket stays, so a term right
    // before one is not found.
    static QString TestText(const QString& description);
    // Whether the rule links the food whose description gives testText.
    // Unknown ("DK") and other ("Other") foods are never linked.
    bool Links(const QString& testText) const;
};
